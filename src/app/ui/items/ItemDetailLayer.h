#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/ui/items/ItemDetailViewParam.h"
#include "app/ui/items/ItemPriceEntry.h"
#include "app/ui/items/MyShopItemDetailViewParam.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <vector>

namespace item_enum {
enum ItemCategory : int;
}
namespace Engine {
class Image;
class ScrollSnap;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ItemCategorySpriteHolder;
class ItemCell;
class ItemDetailShopInfo;
class ItemRaritySpriteHolder;
class Q7Button;
class TextBalloon;

/// Everything about one item, wherever the player taps one: its picture, name, marks and description, how many the
/// player holds, how many players wish for it, the wish and lock toggles, the shops that sell it, and the buttons to
/// buy food, present, trade or go to a shop. It also serves the player's own shop: listing an item for sale, editing
/// or clearing a listing, and buying from another player's shop. The service that opens it makes every server call
/// and calls back to refresh it.
///
///     const auto popup = co_await LayerHandler().AddLayerAsync<ItemDetailLayer>(LayerType::Middle,
///                                                                               SubLayerType::ItemDetail);
///     popup->Setup(std::move(param), false, false, {this, [this](const std::string& id) { AskUnlock(id); }}, false);
class ItemDetailLayer : public BottomSheetLayer {
public:
    /// `notFriend`: the item is a stranger's, so present and trade explain themselves instead. `fromShop`: opened from
    /// a shop, so without the row of buttons. A second call on the open popup keeps its shop pages.
    void Setup(ItemDetailViewParam param, bool notFriend, bool fromShop,
               Callback<void(const std::string&)> onConfirmationItemLockUnset, bool isHideItemLockButton);
    /// For an item of a player's shop. `confirmationItemLockUnset` asks to release the item's lock and then runs the
    /// continuation it is given.
    void SetupMyShop(ItemDetailViewParam param, MyShopItemDetailViewParam myShopParam, Callback<> showQuitConfirmPopup,
                     bool isHideItemLockButton, Callback<void(Callback<>)> confirmationItemLockUnset);

    /// The wish mark, and the server's count moved by the player's own change since the popup opened.
    void UpdateWishCount(bool isWish, bool isChange);
    void UpdateItemLock(bool isLock);
    /// The owned and in-use counts, and whether present and trade can be used.
    void UpdateStock(int stock);
    /// The lock cannot be changed now: a tap on it only calls `onDisableToast`.
    void ItemLockButtonDisable(Callback<> onDisableToast);
    /// Opened from the board's comment editor: `revertText` runs when the popup closes.
    void FromCreatComment(Callback<> revertText);
    void PlayShopBalloon();
    void PlayPresentBalloon();
    void PlayTradeBalloon();
    /// Destroys every shop page.
    void GachaInfoRemove();
    /// Sizes the shop frames to the tallest page, keeping their widths.
    void ResizeSopInfo();
    /// Between the listing view (`back`) and price editing, for a listed item.
    void EditModeToPriceMode(bool back);
    void ActivateConfirmChangePriceButton(bool active);
    /// Closes it, unless the player's shop first wants to go back to its listing or to ask.
    void OnClose();

    const ItemDetailViewParam& ViewParam() const { return viewParam; }
    /// The price entry of a player's shop.
    /// The price block, as the shop that fills it made it.
    template<typename Entry>
    Entry& PriceInfoView() const
    {
        return dynamic_cast<Entry&>(*myShopPriceInfoView);
    }
    int ShopPageCount() const;

    void Describe(Fields& fields) override;

protected:
    using BottomSheetLayer::OnClose;
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    void OnEnterTransition() override;

private:
    void ShowLockDisabled();
    void LayoutFull(bool isHideItemLockButton, bool fromShop);
    void LayoutFood(bool fromShop, bool isFood);
    void LayoutOther();
    void BuildShopPages(bool fromShop);
    void UpdateArrows();
    bool ShopFrameShown() const;
    Task<> ResizeSoon();
    void SetLockButtonShown(bool shown);
    void ShowCount(::item_enum::ItemCategory category, const std::string& countText, int inUse);
    void SetPresentAndTrade(bool enablePresent, bool enableTrade);
    void PresentOrTrade(const Callback<>& action);
    void ShowPriceBlock(const MyShopItemDetailViewParam& myShopParam);
    Task<> MoveToTop();

    Ref<Q7Button> backButton;
    Ref<ItemCell> itemCell;
    Ref<Node> iconGroup;
    Ref<Image> rareIcon;
    Ref<Image> categoryIcon;
    Ref<Text> itemTypeText;
    Ref<Q7Button> wishlistButton;
    Ref<Node> wishButtonIcon;
    Ref<Text> wishlistCount;
    Ref<Node> releasedDateText;
    Ref<Image> rareIconInItemName;
    Ref<Text> nameText;
    Ref<Q7Button> itemNameCopy;
    Ref<Text> itemStockText;
    Ref<Text> itemUseText;
    Ref<Q7Button> itemLockButton;
    Ref<Node> itemLockIcon;
    Ref<Node> itemUnLockIcon;
    Ref<Node> itemLockIconDisable;
    Ref<Node> itemUnLockIconDisable;
    Ref<Text> descriptionText;
    Ref<ItemDetailShopInfo> itemDetailShopInfo;
    Ref<ScrollSnap> shopPages;
    Ref<RectTransform> scrollContent;
    Ref<RectTransform> shopInfoParent;
    Ref<RectTransform> shopInfo;
    Ref<Node> paginationToggle;
    Ref<Q7Button> leftArrowButton;
    Ref<Q7Button> rightArrowButton;
    Ref<Q7Button> purchaseButton;
    Ref<Node> feedParent;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Ref<Node> buttonsParent;
    Ref<Q7Button> shopDisableButton;
    Ref<TextBalloon> shopBalloon;
    Ref<Q7Button> presentButton;
    Ref<Q7Button> presentDisableButton;
    Ref<TextBalloon> presentBalloon;
    Ref<Text> presentBalloonText;
    Ref<Q7Button> tradeButton;
    Ref<Q7Button> tradeDisableButton;
    Ref<TextBalloon> tradeBalloon;
    Ref<Text> tradeBalloonText;

    Ref<Node> myShopGroup;
    Ref<Node> myShopPriceInfoGroup;
    Ref<Node> pagenationBlock;
    Ref<Q7Button> backToEditButton;
    Ref<Q7Button> moveToTopButton;
    Ref<Q7Button> removeSellingItemButton;
    Ref<Q7Button> removeSoldItemButton;
    Ref<Q7Button> changePriceButton;
    Ref<Q7Button> confirmChangePriceButton;
    Ref<Q7Button> confirmPriceButton;
    Ref<Q7Button> confirmSellButton;
    Ref<Q7Button> buyButton;
    Ref<Text> sellPriceText;
    Ref<Text> minPriceText;
    Ref<Text> averagePriceText;
    Ref<Text> profitPriceText;
    Ref<Text> noteText;
    Ref<Text> buyPriceText;
    Ref<Node> currentPriceParent;
    Ref<Node> inputPriceParent;
    Ref<Node> hideButton;
    Ref<Node> buyInfoParent;
    Ref<ItemPriceEntry> myShopPriceInfoView;

    ItemDetailViewParam viewParam;
    bool currentWished = false;
    bool firstWished = false;
    bool notFriend = false;
    bool currentItemLock = false;
    /// Set once the lock cannot be changed: its greyed look then follows the state shown.
    bool itemLockDisabled = false;
    MyShopDefines::ItemDetailViewType myShopViewType = MyShopDefines::ItemDetailViewType::None;
    bool fromCreatComment = false;
    Callback<> revertText;
    std::vector<ShopDetailInfo> shopList;
    Callback<void(const std::string&)> onConfirmationItemLockUnset;

    MyShopItemDetailViewParam myShopParam;
    Callback<> showQuitConfirmPopup;
    Callback<void(Callback<>)> onBackToEdit;
    bool moved = false;

    ScopedSubscription arrowTimer;
    bool resizeScheduled = false;
};

} // namespace Verant::Pomlet
