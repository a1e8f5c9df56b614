/*
 * Wires a yes and a no button to one stored callback, which Setup keeps and the yes button alone
 * runs.
 */
#include "app/dressup/CoordDeletePopup.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CoordDeletePopup);

void CoordDeletePopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(yesButton, noButton, thumb);
}

Task<> CoordDeletePopup::OnOpen()
{
    // The exchange leaves onSelect empty, so a second tap before the popup has gone finds nothing
    // to run.
    yesButton->OnClick(this, [this] {
        // Moved out first: the action may close what opened this popup.
        if (auto action = std::exchange(onSelect, {}))
            action();
        Close();
    });
    noButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void CoordDeletePopup::Setup(const std::string& thumbUrl, Callback<> action)
{
    onSelect = std::move(action);
    thumb->SetTextureAsync(thumbUrl, 0, true);
}

} // namespace Verant::Pomlet
