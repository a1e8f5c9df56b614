#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/ui/items/ItemCountList.h"

namespace Verant::Pomlet {

class Q7Button;

/// One fruit of the picks: its item, how often it was picked, and the pieces that one pick gives.
using FruitConfirmLayoutItemData = ItemCountRow;
using FruitConfirmList = ItemCountRows;

/// Asks to confirm the fruits picked for several orders before the exchange goes. OK hands the decision back; cancel
/// and the back key only close it.
class FruitMultiSelectionConfirmPopupLayer final : public ScalePopupLayer {
public:
    void Setup(Callback<void(const FruitConfirmLayoutItemData&)> onTapItem, Callback<> onOk, Callback<> onCancel);
    void UpdateList(FruitConfirmList rows) { listLayout->UpdateSource(std::move(rows)); }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void OnClickOk();
    void OnClickCancel();

    Ref<ItemCountList> listLayout;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Callback<void(const FruitConfirmLayoutItemData&)> onTapItem;
    Callback<> onOk;
    Callback<> onCancel;
    bool answered = false;
};

} // namespace Verant::Pomlet
