/*
 * Turns the three buttons of the update question into callbacks: two of them report a choice and
 * close the layer, the third leaves it open.
 */
#include "app/title/UpdateConfirmLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(UpdateConfirmLayer);

void UpdateConfirmLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, confirmButton, helpButton);
}

void UpdateConfirmLayer::Setup(Callback<void(bool)> select, Callback<> help)
{
    onSelect = std::move(select);
    onHelpButton = std::move(help);
}

void UpdateConfirmLayer::Select(bool update)
{
    // The callback is optional; without one the layer still closes.
    if (onSelect)
        onSelect(update);
    Close();
}

Task<> UpdateConfirmLayer::OnOpen()
{
    // Closing counts as declining the update.
    closeButton->OnClick(this, [this] { Select(false); });
    confirmButton->OnClick(this, [this] { Select(true); });
    helpButton->OnClick(this, [this] { onHelpButton ? onHelpButton() : void(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
