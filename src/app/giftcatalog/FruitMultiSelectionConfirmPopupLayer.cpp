/*
 * Shows the picked fruits in a list and hands back one answer, OK or cancel. Setup stores the
 * callbacks and wires the taps on the rows, and OnOpen wires the two buttons once the base has
 * opened. Both answers share the answered flag, so the first one wins and later ones do nothing.
 */
#include "app/giftcatalog/FruitMultiSelectionConfirmPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FruitMultiSelectionConfirmPopupLayer);

void FruitMultiSelectionConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(listLayout, cancelButton, okButton);
}

void FruitMultiSelectionConfirmPopupLayer::Setup(Callback<void(const FruitConfirmLayoutItemData&)> tapItem,
                                                 Callback<> ok, Callback<> cancel)
{
    onTapItem = std::move(tapItem);
    onOk = std::move(ok);
    onCancel = std::move(cancel);
    listLayout->Setup({}, {this, [this](const FruitConfirmLayoutItemData& row) {
                               if (onTapItem)
                                   onTapItem(row);
                           }});
}

Task<> FruitMultiSelectionConfirmPopupLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    cancelButton->SetOnClick(this, [this] { OnClickCancel(); });
    okButton->SetOnClick(this, [this] { OnClickOk(); });
}

void FruitMultiSelectionConfirmPopupLayer::OnBack(BackReason)
{
    // At once, also while the popup still opens.
    OnClickCancel();
}

void FruitMultiSelectionConfirmPopupLayer::OnClickOk()
{
    // std::exchange sets the flag and returns its former value, so a second tap, or the back key
    // after OK, finds true and leaves before the callback.
    if (std::exchange(answered, true))
        return;
    if (onOk)
        onOk();
    Close();
}

void FruitMultiSelectionConfirmPopupLayer::OnClickCancel()
{
    if (std::exchange(answered, true))
        return;
    if (onCancel)
        onCancel();
    Close();
}

} // namespace Verant::Pomlet
