/*
 * Presets one switch in Setup and reads it again in OnClose, so the choice is reported as the
 * sheet closes and not while the player is still toggling it.
 */
#include "app/settings/NewBadgeSettingLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(NewBadgeSettingLayer);

void NewBadgeSettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(newItems, closeButton);
}

void NewBadgeSettingLayer::Setup(bool showNewItemBadge, Callback<void(bool)> close)
{
    onClose = std::move(close);
    newItems->SetIsOnWithoutNotify(showNewItemBadge, false);
}

Task<> NewBadgeSettingLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> NewBadgeSettingLayer::OnClose(CloseMode mode)
{
    // Reported before the base class closes the layer; without a callback the choice is dropped.
    if (onClose)
        onClose(newItems->IsOn());
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
