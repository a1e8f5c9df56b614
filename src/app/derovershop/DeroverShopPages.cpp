/*
 * Slides a fixed page up from the bottom; on opening it stretches the background over the bottom
 * safe area and arms the close button before the base opening runs, so the page can be closed from
 * the start.
 */
#include "app/derovershop/DeroverShopPages.h"

#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopBioRecordLayer);
REGISTER_COMPONENT(DeroverShopMiniProfileLayer);

void DeroverShopPageLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, background, seasonalManager);
}

void DeroverShopPageLayer::ApplySeasonal(const SeasonalCommands& commands)
{
    seasonalManager->Apply(commands);
}

Task<> DeroverShopPageLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
