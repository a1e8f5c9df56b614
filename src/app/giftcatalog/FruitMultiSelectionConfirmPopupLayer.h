#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "engine/core/Shared.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <vector>

namespace master {
class ClientItemMst;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class RewardItem;

/// One fruit of the picks: its item, how often it was picked, and the pieces that one pick gives.
struct FruitConfirmLayoutItemData {
    Ref<const ::master::ClientItemMst> itemMst;
    int qty = 0;
    int orderUnit = 1;
};

using FruitConfirmList = std::vector<FruitConfirmLayoutItemData>;

/// A row of the picks: the fruit's name with how often it was picked, beside its picture marked with the pieces.
class FruitMultiSelectionConfirmLayoutItem final : public UiComponent {
public:
    void Initialize(std::function<const FruitConfirmLayoutItemData*(int)> getElement,
                    Callback<void(const FruitConfirmLayoutItemData&)> onTap);
    bool UpdateData(int index);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> bgButton;
    Ref<Engine::Text> itemName;
    Ref<RewardItem> rewardItem;

    std::function<const FruitConfirmLayoutItemData*(int)> getElement;
    Callback<void(const FruitConfirmLayoutItemData&)> onTap;
    int currentIndex = -1;
};

/// The recycling list of the picks; a short list slides back to its top.
class FruitMultiSelectionConfirmLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(FruitConfirmList rows, Callback<void(const FruitConfirmLayoutItemData&)> onTap);
    void UpdateSource(FruitConfirmList rows);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool effective) override;

private:
    Ref<FruitMultiSelectionConfirmLayoutItem> cellTemplate;
    FruitConfirmList source;
    Callback<void(const FruitConfirmLayoutItemData&)> onTap;
};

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

    Ref<FruitMultiSelectionConfirmLayout> listLayout;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Callback<void(const FruitConfirmLayoutItemData&)> onTapItem;
    Callback<> onOk;
    Callback<> onCancel;
    bool answered = false;
};

} // namespace Verant::Pomlet
