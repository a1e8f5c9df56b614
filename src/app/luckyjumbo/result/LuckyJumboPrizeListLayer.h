#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "luckyjumbo/luckyjumbo.pb.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class Panel;
class Text;
} // namespace Engine
namespace item_enum {
enum ItemCategory : int;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class ItemCell;
class ItemMasterRepository;
class Q7Button;

/// One prize received: its rank, or the mark for taking part, the item with its count, and a shine for the top three.
class LuckyJumboPrizeListItem final : public UiComponent {
public:
    void Setup(const ::luckyjumbo::GetPrizeInfo& prize, const ::master::ClientItemMst& item);
    /// The text under the item's cell: a currency's sum, else "×" and the count once there is more than one.
    static std::string GetItemCellText(int quantity, int count, ::item_enum::ItemCategory category);

    void Describe(Fields& fields) override;

private:
    Ref<Panel> bg;
    Ref<Node> joinLabelObj;
    Ref<Node> prizeNumObj;
    Ref<Node> prizeCountObj;
    Ref<Text> prizeNumText;
    Ref<Text> prizeOrdinalText;
    Ref<Text> itemNumText;
    Ref<Text> prizeNameText;
    Ref<ItemCell> itemCell;
    Ref<Text> itemCellText;
    Ref<Animator> shineAnimator;
};

/// The prizes that the player's tickets won, in the order given; its OK button reports, and the caller closes it.
class LuckyJumboPrizeListLayer final : public AbstractSubLayer {
public:
    void Setup(const std::vector<::luckyjumbo::GetPrizeInfo>& prizes, ItemMasterRepository& items, Callback<> onClose);
    /// The prizes as the list shows them: those with a rank from the first, then those for taking part, each by
    /// item id; the sort is stable.
    static std::vector<::luckyjumbo::GetPrizeInfo> Ordered(std::vector<::luckyjumbo::GetPrizeInfo> prizes);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> okButton;
    Ref<Node> listParent;
    Ref<LuckyJumboPrizeListItem> rowTemplate;
    Callback<> onClose;
};

/// Ends the receipt of prizes: the way to the gift box, where they arrived, or back to the lottery.
class LuckyJumboReceiveConfirmPopupLayer final : public AbstractSubLayer {
public:
    void Setup(Callback<> onOpenPresentBox, Callback<> onClose);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void CloseByPlayer();

    Ref<Q7Button> okButton;
    Ref<Q7Button> closeButton;
    Callback<> onOpenPresentBox;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
