/*
 * Sets up the lottery creature's record page: its background is stretched at the bottom, its close
 * button wired, and the given skin handed to the skin controller.
 */
#include "app/care/LotoBioRecordLayer.h"

#include "app/profile/LotoMiniProfileLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LotoBioRecordLayer);

void LotoBioRecordLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, background, skinController);
}

Task<> LotoBioRecordLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    // Wired before the base's opening is awaited, so the button is in place while that runs.
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void LotoBioRecordLayer::Setup(const PomletSkinSetting* skin)
{
    skinController->ApplySeasonal(skin);
}

} // namespace Verant::Pomlet
