/*
 * Fills the item popup for the item it is given and keeps it in step while open. Setup stores the
 * view parameters, picks one of three layouts by category, then sets the stock, the texts and the
 * give buttons. The Update methods change wish, lock and stock afterwards, and the button handlers
 * read the stored state at the tap. Items with the full layout also get shop pages, built once,
 * whose frame is measured shortly after. Setup has to come before taps and updates, because they
 * work on viewParam.
 */
#include "app/ui/items/ItemDetailLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/items/InventoryDefine.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterExtention.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/ItemDetailShopInfo.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.pb.h"

namespace Verant::Pomlet {

namespace {

// The arrows are polled at this interval, so after a swipe they follow within about half a second.
constexpr double ArrowSeconds = 0.5;
constexpr double ResizeSeconds = 0.1;
/// Present and trade need a copy to keep.
constexpr int LeastStockToGive = 2;

// Accepts an empty reference, so that parts listed in OPTIONAL_FIELDS can be absent from a screen.
void ShowIf(const Ref<Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

void ShowIf(const Component* component, bool shown)
{
    if (component)
        component->GetNode().SetActive(shown);
}

// Rarities below RARE clear the sprite and hide the mark, so no earlier item's rarity remains.
void ShowRarity(Image& image, const ItemRaritySpriteHolder& sprites, ::item_enum::ItemRarity rarity)
{
    const bool shown = rarity >= ::item_enum::RARE;
    image.SetSprite(shown ? sprites.Get(rarity) : nullptr);
    image.GetNode().SetActive(shown);
}

} // namespace

REGISTER_COMPONENT(ItemDetailLayer);

void ItemDetailLayer::Describe(Fields& fields)
{
    BottomSheetLayer::Describe(fields);
    FIELDS(itemCell, iconGroup, rareIcon, categoryIcon, itemTypeText, wishlistButton, wishButtonIcon, wishlistCount,
           releasedDateText, rareIconInItemName, nameText, itemNameCopy, itemStockText, itemUseText, itemLockIcon,
           itemUnLockIcon, descriptionText, itemDetailShopInfo, shopPages, scrollContent, shopInfoParent, shopInfo,
           purchaseButton, feedParent, rarityIcons, categoryIcons, shopDisableButton, shopBalloon, presentButton,
           presentDisableButton, presentBalloon, presentBalloonText, tradeButton, tradeDisableButton, tradeBalloon,
           tradeBalloonText);
    FIELDS(myShopGroup, myShopPriceInfoGroup, pagenationBlock, backToEditButton, moveToTopButton,
           removeSellingItemButton, removeSoldItemButton, changePriceButton, confirmChangePriceButton,
           confirmPriceButton, confirmSellButton, buyButton, sellPriceText, minPriceText, averagePriceText,
           profitPriceText, noteText, buyPriceText, currentPriceParent, inputPriceParent, hideButton, buyInfoParent,
           myShopPriceInfoView);
    OPTIONAL_FIELDS(backButton, itemLockButton, itemLockIconDisable, itemUnLockIconDisable, paginationToggle,
                    leftArrowButton, rightArrowButton, buttonsParent);
}

// The handlers call through viewParam at the tap, so a later Setup changes what they do without
// wiring them again. Without buttonsParent the buttons of that group are left unwired, while the
// name copy and the arrows are handled on their own.
Task<> ItemDetailLayer::OnOpen()
{
    itemNameCopy->SetOnClick(this, [this] { viewParam.OnClipboard(nameText->GetText()); });
    if (buttonsParent) {
        if (backButton)
            backButton->SetOnClick(this, [this] { OnClose(); });
        purchaseButton->SetOnClick(this, [this] { viewParam.OnPurchase(); });
        presentButton->SetOnClick(this, [this] { PresentOrTrade(viewParam.OnPresent); });
        // "プレゼント" alone names the present box; on this button it is the act of giving, with a row of its own.
        if (const Ref<Text> label = presentButton->GetNode().GetInChildren<Text>())
            label->SetText(Localize("プレゼント"));
        tradeButton->SetOnClick(this, [this] { PresentOrTrade(viewParam.OnTrade); });
        shopDisableButton->SetOnClick(this, [this] { PlayShopBalloon(); });
        presentDisableButton->SetOnClick(this, [this] { PlayPresentBalloon(); });
        tradeDisableButton->SetOnClick(this, [this] { PlayTradeBalloon(); });
    }
    if (rightArrowButton)
        rightArrowButton->SetOnClick(this, [this] { shopPages->GoToNextPanel(); });
    if (leftArrowButton)
        leftArrowButton->SetOnClick(this, [this] { shopPages->GoToPreviousPanel(); });
    co_await BottomSheetLayer::OnOpen();
}

// Goes through OnClose instead of Close, so a back request meets the same steps for an open price
// edit as the back button does.
void ItemDetailLayer::OnBack(BackReason /*reason*/)
{
    // Also while it is still rising: the player wants it gone.
    OnClose();
}

void ItemDetailLayer::OnEnterTransition()
{
    // The contents take their final size before they slide in.
    Rectangle().UpdateLayout();
}

// For a locked item the action does not run: the lock callback gets the item's id instead. Without
// that callback or without ItemDetail the tap does nothing.
void ItemDetailLayer::PresentOrTrade(const Callback<>& action)
{
    if (viewParam.IsLocked) {
        if (onConfirmationItemLockUnset && viewParam.ItemDetail)
            onConfirmationItemLockUnset(viewParam.ItemDetail->id());
        return;
    }
    action();
}

void ItemDetailLayer::Setup(ItemDetailViewParam param, bool notFriendItem, bool fromShop,
                            Callback<void(const std::string&)> onLockUnset, bool isHideItemLockButton)
{
    viewParam = std::move(param);
    notFriend = notFriendItem;
    onConfirmationItemLockUnset = std::move(onLockUnset);
    ShowIf(buttonsParent, !fromShop);

    const ::master::ClientItemMst* master = viewParam.ItemMaster.Get();
    // A null master takes the default branch, so LayoutFull and LayoutFood can use ItemMaster
    // without a check.
    switch (master ? master->category() : ::item_enum::item_category_none) {
    case ::item_enum::fashion:
    case ::item_enum::island:
    case ::item_enum::pomlet_fashion:
        LayoutFull(isHideItemLockButton, fromShop);
        break;
    case ::item_enum::fruit:
        LayoutFood(fromShop, false);
        break;
    case ::item_enum::food:
        LayoutFood(fromShop, true);
        break;
    default:
        LayoutOther();
        break;
    }
    releasedDateText->SetActive(false);

    if (master) {
        // The popup shows the rarity in a mark of its own.
        itemCell->Setup(master->id(), master->type(), master->category(), ::item_enum::ITEM_RARITY_NONE,
                        master->attribute(), {}, {.setNativeSize = true, .thumbnailSize = IconSize::M});
    }
    nameText->SetText(master ? master->name() : std::string());
    UpdateStock(std::max(viewParam.Stock, 0));
    descriptionText->SetText(master ? StringExtentions::WithLineBreaks(master->description()) : std::string());

    if (buttonsParent) {
        // UpdateStock has just set these two buttons by stock alone; this call adds the friend
        // condition and so must follow it. With notFriend false, a stock of 2 enables both if
        // their callbacks are set, and a stock of 1 enables neither.
        const bool canGive = viewParam.Stock >= LeastStockToGive && !notFriend;
        SetPresentAndTrade(viewParam.OnPresent && canGive, viewParam.OnTrade && canGive);
    }
    // BuildShopPages shows this template while copying it for two or more pages; here the template
    // itself goes out of sight.
    ShowIf(paginationToggle, false);
}

void ItemDetailLayer::LayoutFull(bool isHideItemLockButton, bool fromShop)
{
    const ::master::ClientItemMst& master = *viewParam.ItemMaster;
    iconGroup->SetActive(true);
    rareIconInItemName->GetNode().SetActive(false);
    itemStockText->GetNode().SetActive(true);
    ShowRarity(*rareIcon, *rarityIcons, master.rarity());
    itemTypeText->SetText(InventoryDefine::GetItemTypeName(static_cast<InventoryDefine::ItemType>(master.type())));
    categoryIcon->SetSprite(categoryIcons->Get(master.category()));

    // The wish state at this Setup is the baseline that UpdateWishCount counts from; it is false
    // when there is no property.
    firstWished = viewParam.WishedProperty && viewParam.WishedProperty->Value();
    UpdateItemLock(viewParam.IsLocked);
    UpdateWishCount(firstWished, false);
    wishlistButton->SetOnClick(this, [this] { viewParam.OnToggleWish(!currentWished); });
    if (itemLockButton) {
        itemLockButton->GetNode().SetActive(!isHideItemLockButton);
        itemLockButton->SetOnClick(this, [this] { viewParam.OnToggleItemLock(!currentItemLock); });
    }
    if (buttonsParent)
        BuildShopPages(fromShop);
}

// Shared by fruit and food: isFood adds the rarity beside the name and takes the give buttons
// away. The purchase block shows only when there is an OnPurchase to run.
void ItemDetailLayer::LayoutFood(bool fromShop, bool isFood)
{
    iconGroup->SetActive(false);
    if (isFood)
        ShowRarity(*rareIconInItemName, *rarityIcons, viewParam.ItemMaster->rarity());
    else
        rareIconInItemName->GetNode().SetActive(false);
    itemStockText->GetNode().SetActive(true);
    feedParent->SetActive(static_cast<bool>(viewParam.OnPurchase));
    if (buttonsParent) {
        // Food comes with its buy button and nothing to give away.
        buttonsParent->SetActive(!isFood && !fromShop);
        shopInfoParent->GetNode().SetActive(false);
    }
    SetLockButtonShown(false);
}

void ItemDetailLayer::LayoutOther()
{
    iconGroup->SetActive(false);
    rareIconInItemName->GetNode().SetActive(false);
    itemStockText->GetNode().SetActive(false);
    feedParent->SetActive(false);
    ShowIf(buttonsParent, false);
    shopInfoParent->GetNode().SetActive(false);
    SetLockButtonShown(false);
}

void ItemDetailLayer::SetLockButtonShown(bool shown)
{
    ShowIf(itemLockButton.Get(), shown);
}

// Pairs shopList with the server's detail list by index, so both must be in the same order. A page
// is given the index of its sale, even when earlier sales were skipped.
void ItemDetailLayer::BuildShopPages(bool fromShop)
{
    feedParent->SetActive(false);
    shopList = viewParam.ShopDetail.GetAllGachaList(viewParam.ItemDetail, viewParam.ShopDetail.YamishopId);
    // Pages are built once; the service sets an open popup up again.
    if (shopPages->PanelCount() > 0)
        return;

    const ::wishlist::ItemDetailInfo* detail = viewParam.ItemDetail.Get();
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // With three shops, two server entries and the second of these starting later than now, only
    // index 0 gets a page.
    for (int index = 0; index < std::ssize(shopList); ++index) {
        // A sale that has not begun, or that the server's list lacks, gets no page.
        if (!detail || index >= detail->list_size() || detail->list(index).start_time() >= now)
            continue;
        const Ref<ItemDetailShopInfo> page = Instantiate(itemDetailShopInfo, Ref<Node>(shopPages->GetNode()));
        shopPages->AddPanel(page->GetNode());
        page->Setup(shopList[index], viewParam.OnGotoShop, viewParam.OnClipboard, fromShop, index);
    }

    const int pages = shopPages->PanelCount();
    ShowIf(paginationToggle, pages >= 2);
    shopPages->SetSwipeEnabled(pages >= 2);
    if (paginationToggle && shopPages->Pagination()) {
        for (int page = 0; page < pages; ++page)
            Instantiate(paginationToggle, shopPages->Pagination());
    }
    shopInfoParent->GetNode().SetActive(pages >= 1);
    shopInfo->GetNode().SetActive(ShopFrameShown());
    if (pages >= 2) {
        UpdateArrows();
        arrowTimer = Streams::Interval(ArrowSeconds).Subscribe(this, [this] { UpdateArrows(); });
    }
    // exchange returns the former flag, so ResizeSoon is started by the first build and not again.
    if (!std::exchange(resizeScheduled, true))
        ResizeSoon().Forget();
}

int ItemDetailLayer::ShopPageCount() const
{
    return shopPages->PanelCount();
}

// Of three pages the first shows only the right arrow, the middle one both and the last only the
// left.
void ItemDetailLayer::UpdateArrows()
{
    const int current = shopPages->CurrentPanel();
    ShowIf(rightArrowButton.Get(), current < shopPages->PanelCount() - 1);
    ShowIf(leftArrowButton.Get(), current > 0);
}

// Waits so that the new pages can be laid out before their heights are read, then hides the frame
// while its height changes and shows it again by the rule in ShopFrameShown.
Task<> ItemDetailLayer::ResizeSoon()
{
    co_await Delay(ResizeSeconds, Lifetime());
    shopInfo->GetNode().SetActive(false);
    ResizeSopInfo();
    shopInfo->GetNode().SetActive(ShopFrameShown());
}

bool ItemDetailLayer::ShopFrameShown() const
{
    // While a price is set, the price block takes the place of the shops.
    return shopPages->PanelCount() >= 1 && myShopViewType != MyShopDefines::ItemDetailViewType::Sell &&
           myShopViewType != MyShopDefines::ItemDetailViewType::Edit;
}

// The frame takes the height of the tallest page, so that paging does not change it: pages of 300
// and 420 give 420. Each page is measured at its own width.
void ItemDetailLayer::ResizeSopInfo()
{
    float tallest = 0;
    for (const Ref<Node>& page : shopPages->Panels()) {
        const auto frame = RectTransform::Of(*page);
        tallest = std::max(tallest, frame->PreferredHeight(frame->Width()));
    }
    shopInfo->SetHeight(tallest);
    // The area closes up where the frame is left out.
    shopInfoParent->SetHeight(ShopFrameShown() ? tallest : 0);
}

// BuildShopPages returns early while panels exist, so they have to go before a Setup can build new
// ones.
void ItemDetailLayer::GachaInfoRemove()
{
    shopPages->RemoveAllPanels();
}

// Shows the server's count corrected by the player's own change since Setup, without adding up
// taps. With 10 from the server, a wish that began set and is cleared gives 9, one newly made
// gives 11, and a return to the starting state gives 10. With isChange false the server's count
// stands as it is.
void ItemDetailLayer::UpdateWishCount(bool isWish, bool isChange)
{
    currentWished = isWish;
    int change = 0;
    if (isChange)
        change = firstWished ? (isWish ? 0 : -1) : (isWish ? 1 : 0);
    const int serverCount = viewParam.ItemDetail ? viewParam.ItemDetail->wish_count() : 0;
    wishlistCount->SetText(std::to_string(serverCount + change));
    wishButtonIcon->SetActive(currentWished);
}

void ItemDetailLayer::UpdateItemLock(bool isLock)
{
    currentItemLock = isLock;
    if (itemLockIcon && itemUnLockIcon) {
        itemLockIcon->SetActive(isLock);
        itemUnLockIcon->SetActive(!isLock);
    }
    // Comes after the icons are switched, because it picks the grey cover by whichever icon is
    // active.
    ShowLockDisabled();
    // PresentOrTrade and the shop's sell button read the lock from here.
    viewParam.IsLocked = isLock;
}

void ItemDetailLayer::UpdateStock(int stock)
{
    const ::master::ClientItemMst* master = viewParam.ItemMaster.Get();
    const std::string countText = master ? ItemMasterExtention::ToDetailCountString(*master, stock) : "";
    const int inUse = master ? viewParam.GetPomletUsingCount(master->id()) : 0;
    if (stock == 0)
        SetLockButtonShown(false);
    ShowCount(master ? master->category() : ::item_enum::item_category_none, countText, inUse);
    if (buttonsParent) {
        const bool canGive = stock >= LeastStockToGive;
        SetPresentAndTrade(viewParam.OnPresent && canGive, viewParam.OnTrade && canGive);
    }
}

// Only pomlet_fashion shows a second number, how many are in use; the stock is then aligned right
// and the use count left, instead of a centred stock alone.
void ItemDetailLayer::ShowCount(::item_enum::ItemCategory category, const std::string& countText, int inUse)
{
    const bool creatureFashion = category == ::item_enum::pomlet_fashion;
    itemStockText->SetAlign(creatureFashion ? TextAlign::Right : TextAlign::Center);
    itemStockText->SetText(Localize("所持数 : {0}", countText));
    itemUseText->GetNode().SetActive(creatureFashion);
    if (creatureFashion) {
        itemUseText->SetAlign(TextAlign::Left);
        itemUseText->SetText(Localize("使用中 : {0}", inUse));
    }
}

void ItemDetailLayer::SetPresentAndTrade(bool enablePresent, bool enableTrade)
{
    // A disabled button lets its cover explain why.
    SetSwitchedOn(*presentButton, enablePresent, OffTap::Refused, &presentDisableButton->GetNode());
    SetSwitchedOn(*tradeButton, enableTrade, OffTap::Refused, &tradeDisableButton->GetNode());
}

// Replaces the toggle handler that LayoutFull puts on the button, so it has to be called after
// Setup. Does nothing when the screen has no lock button.
void ItemDetailLayer::ItemLockButtonDisable(Callback<> onDisableToast)
{
    if (!itemLockButton)
        return;
    // Its greyed look lies over whichever state shows, and a tap says why.
    itemLockButton->SetOnClick(this, [onDisableToast] { onDisableToast(); });
    itemLockDisabled = true;
    ShowLockDisabled();
}

// Returns at once until ItemLockButtonDisable has set the flag, so UpdateItemLock can call it
// every time. Both covers are set, so the one for the former state goes away.
void ItemDetailLayer::ShowLockDisabled()
{
    if (!itemLockDisabled || !itemLockIcon || !itemUnLockIcon)
        return;
    ShowIf(itemLockIconDisable, itemLockIcon->IsActiveSelf());
    ShowIf(itemUnLockIconDisable, itemUnLockIcon->IsActiveSelf());
}

// The callback is kept until OnClose really closes the popup, and runs just before Close.
void ItemDetailLayer::FromCreatComment(Callback<> revert)
{
    fromCreatComment = true;
    revertText = std::move(revert);
}

void ItemDetailLayer::PlayShopBalloon()
{
    shopBalloon->Play();
}

// The reason is chosen at the tap: not being friends is named first, since it rules out giving
// whatever the item is.
void ItemDetailLayer::PlayPresentBalloon()
{
    presentBalloonText->SetText(notFriend ? Localize("フレンドになることで利用が可能です")
                                          : Localize("このアイテムはプレゼントできません"));
    presentBalloon->Play();
}

void ItemDetailLayer::PlayTradeBalloon()
{
    tradeBalloonText->SetText(notFriend ? Localize("フレンドになることで利用が可能です")
                                        : Localize("このアイテムは交換できません"));
    tradeBalloon->Play();
}

} // namespace Verant::Pomlet
