#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/BottomSheetLayer.h"
#include "app/core/scene/VisitType.h"

namespace Engine {
class Text;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class ItemCell;
class Q7Button;

/// Asks once more before an item of a shop is listed, withdrawn, cleared away or bought, with the item and its price.
/// A purchase keeps it open while the server is asked, and a price that changed meanwhile turns it into a question
/// about the new price.
class MyShopItemConfirmLayer final : public AbstractSubLayer {
public:
    enum class ConfirmType { None = 0, Sell = 1, RemoveSelling = 2, RemoveSoldOut = 3, Buy = 4, PriceChange = 5 };

    /// `onSelect` hears yes for every kind but a purchase, whose yes goes to `onBuy` with the price asked.
    void Setup(const ::master::ClientItemMst& master, Callback<void(bool)> onSelect, ConfirmType type, int sellPrice,
               int profitPrice, Callback<void(int)> onBuy);
    /// The price changed before the purchase: shows both, and a yes buys at the new one.
    void ToPriceChangeConfirm(int beforePrice, int afterPrice);
    ConfirmType CurrentType() const { return currentConfirmType; }

    void Describe(Fields& fields) override;
    bool UseCurtain() const override { return true; }

private:
    void OnYes();

    Ref<Text> sellConfirmText;
    Ref<Text> removeSellingItemConfirmText;
    Ref<Text> removeSoldOutItemConfirmText;
    Ref<Text> buyConfirmText;
    Ref<Text> priceChangedConfirmText;
    Ref<Node> sellingPriceInfoParent;
    Ref<Text> sellPriceText;
    Ref<Text> profitPriceText;
    Ref<Node> buyInfoParent;
    Ref<Text> buyPriceText;
    Ref<Node> priceChangedInfoParent;
    Ref<Text> priceChangedBeforeText;
    Ref<Text> priceChangedAfterText;
    Ref<Text> itemNameText;
    Ref<ItemCell> itemCell;
    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;

    ConfirmType currentConfirmType = ConfirmType::None;
    int sellPrice = 0;
    Callback<void(bool)> onSelect;
    Callback<void(int)> onBuy;
};

/// The own shop's way to other shops: a random one, a friend's, a favourite, or the list of friends whose shop is open.
/// Its first visit tap blocks the rest until the handler lifts the block, as it does when no shop was found.
class MyShopVisitMenuLayer final : public BottomSheetLayer {
public:
    void Setup(Callback<void(Pot::VisitType)> onVisit, Callback<> onOpenFriendList);
    void SwitchTapBlock(bool enable);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void OnButtonTapped(Pot::VisitType type);

    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> visitRandomButton;
    Ref<Q7Button> visitFriendButton;
    Ref<Q7Button> visitFavoriteButton;
    Ref<Q7Button> openFriendListButton;
    Ref<Node> tapBlockObject;
    Callback<void(Pot::VisitType)> onVisit;
    Callback<> onOpenFriendList;
};

/// Asks before every product of the shop is withdrawn at once. Yes stays open until its caller closes it.
class MyShopCancelPopupLayer final : public AbstractSubLayer {
public:
    void Setup(Callback<void(bool)> select);

    void Describe(Fields& fields) override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;
    Callback<void(bool)> onSelect;
};

} // namespace Verant::Pomlet
