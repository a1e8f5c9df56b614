/*
 * Draws a player's shop, the viewer's own or another's, from a parameter model and sends taps back
 * through that model's callbacks. MyShopLayer::Setup gives the model to the two bars and the grid,
 * then has the grid build its cells; the callbacks must reach the grid first, because SetItem
 * hands them on to the cells. After that, remove mode, the closing period and the pause while
 * coins fly are switched in place, passed down from MyShopLayer to the parts they concern. Leaving
 * runs through the handler, whose close clip ends with the screen closing itself.
 */
#include "app/myshop/screens/MyShopLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/TrailEffector.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "app/ui/widgets/TranslationButton.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopTopLayer);
REGISTER_COMPONENT(MyShopBottomLayer);
REGISTER_COMPONENT(MyShopItemCell);
REGISTER_COMPONENT(MyShopListLayout);
REGISTER_COMPONENT(MyShopLayer);

namespace {

/// How long the close clip runs before the screen goes.
constexpr float CloseClipSeconds = 0.25f;
/// How long the gift box icon takes to slide.
constexpr float GiftBoxSlideSeconds = 0.3f;

// Sets only the button's own flag, the one UpdateSellButtonState reads back with IsActiveSelf.
void Show(const Ref<Q7Button>& button, bool shown)
{
    button->GetNode().SetActive(shown);
}

} // namespace

// The top bar

void MyShopTopLayer::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(closeButton, helpButton, favoriteButton, favoriteGraphic, profileButton, translationButton,
           shopNameTextOther, shopNameTextMine, shopMessageText, shopMessageParent, thumbParent, thumbnail1, thumbnail2,
           defaultTexture);
}

// The buttons are wired once here, and the callbacks are looked up at the moment of the tap. A
// later setup therefore takes effect without wiring again, and a callback left empty makes its
// button do nothing.
void MyShopTopLayer::OnCreate()
{
    closeButton->OnClick(this, [this] {
        if (onClose)
            onClose();
    });
    helpButton->OnClick(this, [this] {
        if (onHelpPage)
            onHelpPage();
    });
    favoriteButton->OnClick(this, [this] { ToggleFavorite().Forget(); });
    profileButton->OnClick(this, [this] {
        if (openProfile)
            openProfile();
    });
}

void MyShopTopLayer::SetupOwnMyShop(const MyShopParameterModel& model)
{
    other = false;
    onClose = model.OnClose;
    onHelpPage = model.OnHelpPage;
    // Cleared rather than left alone, so that a bar which showed another player's shop before
    // keeps none of that shop's callbacks.
    onFavorite = {};
    openProfile = {};
    onTranslation = {};
    // The player's own words too are shown as typed.
    shopNameTextMine->SetText(OthersText(model.MyShopInfo->shop_name()));
    ShowMessage(model.MyShopInfo->welcome_message());
    translationButton->GetNode().SetActive(false);
    ShowByOwner();
}

void MyShopTopLayer::SetupOtherMyShop(const OthersMyShopParameterModel& model)
{
    other = true;
    onClose = model.onClose;
    onHelpPage = model.onHelpPage;
    onFavorite = model.onFavorite;
    openProfile = model.openProfile;
    onTranslation = model.onMyShopCommentTranslation;
    shopNameTextOther->SetText(OthersText(model.myShopInfo->shop_name()));
    ShowByOwner();
    if (favoriteGraphic->Flag() != model.isFavorite)
        favoriteGraphic->Toggle();
    ShowThumbnail(*thumbnail1, model.homThumbUrl);
    ShowThumbnail(*thumbnail2, model.pomThumbUrl);
    // The first action asks for a translation, the second goes back to the original. The message
    // is read at the tap, so a text changed by UpdateShopInfo in the meantime is the one sent out.
    // The answer is shown through SetMyShopMessageTranslateText(true, text).
    translationButton->Setup({this,
                              [this] {
                                  if (onTranslation)
                                      onTranslation(defaultTranslationText);
                              }},
                             {this, [this] { SetMyShopMessageTranslateText(false); }});
    // This stores the new message in defaultTranslationText, which the next call reads to show the
    // original. In the other order that call would put up the message stored before.
    UpdateShopInfo(model.myShopInfo->shop_name(), model.myShopInfo->welcome_message());
    SetMyShopMessageTranslateText(false);
}

void MyShopTopLayer::ShowThumbnail(Q7RawImage& thumbnail, const std::string& url)
{
    // The default picture stands until the owner's comes, and for good when there is none or it cannot be fetched.
    thumbnail.SetErrorTexture(defaultTexture);
    thumbnail.SetTexture(defaultTexture);
    thumbnail.GetNode().SetActive(true);
    thumbnail.SetTextureAsync(url, false, {}, false);
}

// Works from the flag `other` alone, so both setups set it before they call this.
void MyShopTopLayer::ShowByOwner()
{
    favoriteButton->GetNode().SetActive(other);
    shopNameTextOther->GetNode().SetActive(other);
    thumbParent->SetActive(other);
    profileButton->GetNode().SetActive(other);
    shopNameTextMine->GetNode().SetActive(!other);
    helpButton->GetNode().SetActive(!other);
}

// Keeps the message exactly as given, since it is both the text sent for translation and the one
// to return to. An empty message hides the whole parent node, not just the label.
void MyShopTopLayer::ShowMessage(const std::string& message)
{
    defaultTranslationText = message;
    shopMessageText->SetText(OthersText(message));
    shopMessageParent->SetActive(!message.empty());
}

// `text` counts only when `isTranslation` is true; otherwise the stored original is shown. The
// stored original is never overwritten here, so switching back and forth loses nothing.
void MyShopTopLayer::SetMyShopMessageTranslateText(bool isTranslation, const std::string& text)
{
    shopMessageText->SetText(OthersText(isTranslation ? text : defaultTranslationText));
    translationButton->SetTranslationState(isTranslation);
}

// Writes the name to both labels, since ShowByOwner has already left just one of them visible. It
// puts up the original message but does not touch the translation button's state, which
// SetupOtherMyShop resets right after.
void MyShopTopLayer::UpdateShopInfo(const std::string& shopName, const std::string& shopMessage)
{
    shopNameTextMine->SetText(OthersText(shopName));
    shopNameTextOther->SetText(OthersText(shopName));
    ShowMessage(shopMessage);
    translationButton->GetNode().SetActive(other && LocalizeManager::Instance().CheckTextTranslation(shopMessage));
}

void MyShopTopLayer::SetButtonInteractionForCoinFlying(bool enable)
{
    SetSwitchedOn(*closeButton, enable);
}

Task<> MyShopTopLayer::ToggleFavorite()
{
    // A second tap while the server is asked would send the same wish twice.
    if (!onFavorite || favoriteBusy)
        co_return;
    favoriteBusy = true;
    // The wish is the opposite of the mark now shown. The mark itself stays as it is until the
    // answer comes, so a refusal needs nothing undone.
    const bool wanted = !favoriteGraphic->Flag();
    const bool accepted = co_await onFavorite(wanted);
    favoriteBusy = false;
    // The flag is read again because a setup may have changed it during the wait. If the wish was
    // true and the mark has become true meanwhile, toggling without this check would turn it off.
    if (accepted && favoriteGraphic->Flag() != wanted)
        favoriteGraphic->Toggle();
}

// The bottom bar

void MyShopBottomLayer::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(reloadButton, bbsButton, editMyShopButton, visitButton, sellButton, sellDisableButton, historyButton,
           removeAllButton, backButton, returnButton, randomButton, friendButton, favoriteButton, listButton,
           closeShopButton, ownFooterParent, otherFooterParent, soldInfoParent, sellCountTextArea, soldInfoText,
           sellCountText);
}

void MyShopBottomLayer::SetupOwnMyShop(const MyShopParameterModel& model)
{
    reloadButton->SetOnClick(model.ReloadAll);
    bbsButton->SetOnClick(model.OpenBbs);
    editMyShopButton->SetOnClick(model.OpenMyShopEditor);
    visitButton->SetOnClick(model.OpenVisitList);
    sellButton->SetOnClick(model.SellItem);
    sellDisableButton->SetOnClick(model.ShowWarnPopup);
    historyButton->SetOnClick(model.OpenShopHistory);
    removeAllButton->SetOnClick(model.RemoveAll);
    backButton->SetOnClick(model.RemoveToHomeMode);
    closeShopButton->SetOnClick(model.OnTapCloseShop);
    ownFooterParent->SetActive(true);
    otherFooterParent->SetActive(false);
    soldInfoParent->SetActive(false);
    sellCountTextArea->SetActive(true);
    // The two calls with false at the end of this setup leave the disabled sell button alone, so
    // what is decided here stands.
    UpdateSellButtonState(model.GetSellState());
    const auto& shop = *model.MyShopInfo;
    int unsold = 0;
    for (const auto& product : shop.product_list())
        unsold += product.is_sold() ? 0 : 1;
    // Unsold products use up the day's allowance just like those sold today. With a limit of 5, 1
    // sold today and 2 still unsold, 5 - 1 - 2 gives "2/5".
    ReloadSellCountText(shop.max_sell_count_day() - shop.sold_count_today() - unsold, shop.max_sell_count_day());
    ToRemoveMode(false);
    SetClosingState(false);
}

void MyShopBottomLayer::SetupOthersMyShop(const OthersMyShopParameterModel& model)
{
    reloadButton->SetOnClick(model.reloadAll);
    returnButton->SetOnClick(model.returnHome);
    shopVisit = model.shopVisit;
    // Makes one tap action per kind of visit around the single shopVisit handler. The type is
    // captured by value, so the action stays valid after this setup returns, and the handler is
    // looked up at the tap.
    const auto visit = [this](Pot::VisitType type) {
        return Callback<>(this, [this, type] {
            if (shopVisit)
                shopVisit(type);
        });
    };
    randomButton->SetOnClick(visit(Pot::VisitType::MyShopRandom));
    friendButton->SetOnClick(visit(Pot::VisitType::MyShopFriend));
    favoriteButton->SetOnClick(visit(Pot::VisitType::MyShopFavorite));
    listButton->SetOnClick(model.openFriendList);
    // The full length of the list, sold products included, unlike the owner's count above, which
    // separates the unsold ones.
    ReloadSoldInfoText(model.myShopInfo->product_list_size());
    for (const auto& hidden : {bbsButton, editMyShopButton, visitButton, sellButton, sellDisableButton, historyButton,
                               removeAllButton, backButton, closeShopButton})
        Show(hidden, false);
    ownFooterParent->SetActive(false);
    otherFooterParent->SetActive(true);
    soldInfoParent->SetActive(true);
    ReorderButtons(model.visitType);
    sellCountTextArea->SetActive(false);
}

void MyShopBottomLayer::UpdateSellButtonState(MyShopDefines::SellState state)
{
    // The second condition keeps the disabled button hidden while the sell button itself is
    // hidden, as in remove mode or the closing period. Otherwise it would appear with nothing
    // beneath it.
    Show(sellDisableButton, state != MyShopDefines::SellState::Active && sellButton->GetNode().IsActiveSelf());
}

void MyShopBottomLayer::ReloadSellCountText(int count, int countMax)
{
    // The count can fall below zero: a limit of 5 with 3 sold today and 3 unsold gives -1. That
    // too is shown as a red 0, never as a negative number.
    if (count < 1)
        sellCountText->SetText("<color=red>0</color>/" + std::to_string(countMax));
    else
        sellCountText->SetText(std::to_string(count) + "/" + std::to_string(countMax));
}

void MyShopBottomLayer::ReloadSoldInfoText(int count)
{
    soldInfoText->SetText(std::to_string(count) + "/" + std::to_string(MyShopDefines::MAX_SLOT_NUM));
}

void MyShopBottomLayer::ReorderButtons(Pot::VisitType type)
{
    // Any type other than favourite or random takes the last order, with the friend button third,
    // so MyShopFriend needs no branch of its own.
    std::vector<Ref<Q7Button>> order;
    if (type == Pot::VisitType::MyShopFavorite)
        order = {returnButton, randomButton, favoriteButton, friendButton};
    else if (type == Pot::VisitType::MyShopRandom)
        order = {returnButton, friendButton, randomButton, favoriteButton};
    else
        order = {returnButton, randomButton, friendButton, favoriteButton};
    // Each to the front, the last first, leaves them in this order ahead of the rest.
    for (auto button = order.rbegin(); button != order.rend(); ++button)
        (*button)->GetNode().SetAsFirstSibling();
}

// Leaving the mode does not bring the disabled sell button back; UpdateSellButtonState has to run
// afterwards for that. The sell button is also set by SetClosingState, and the later of the two
// calls wins, which is why the setup runs this one first.
void MyShopBottomLayer::ToRemoveMode(bool removeMode)
{
    for (const auto& shown : {visitButton, sellButton, historyButton, editMyShopButton, bbsButton})
        Show(shown, !removeMode);
    Show(removeAllButton, removeMode);
    Show(backButton, removeMode);
    if (removeMode)
        Show(sellDisableButton, false);
}

// Hides the selling buttons but only switches off the other four, which stay in view. As with
// remove mode, ending it leaves the disabled sell button hidden until UpdateSellButtonState
// decides again.
void MyShopBottomLayer::SetClosingState(bool close)
{
    Show(sellButton, !close);
    if (close)
        Show(sellDisableButton, false);
    Show(closeShopButton, close);
    for (const auto& button : {editMyShopButton, reloadButton, bbsButton, visitButton})
        SetSwitchedOn(*button, !close);
}

// These two buttons are not among those SetClosingState switches, so the end of a coin flight
// cannot turn on something the closing period holds off.
void MyShopBottomLayer::SetButtonInteractionForCoinFlying(bool enable)
{
    SetSwitchedOn(*historyButton, enable);
    SetSwitchedOn(*closeShopButton, enable);
}

// One slot

void MyShopItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(soldOutParent, priceParent, priceLabel, removeButton, emptySlot, itemSlot, grayOut, getFrame, wishMark);
}

void MyShopItemCell::OnCreate()
{
    ItemCell::OnCreate();
    // Wired once, with the callback and the product read at the tap, so SetDelegate and SetupItem
    // may come later. The slot check keeps an empty cell from reporting a product.
    removeButton->OnClick(this, [this] {
        if (onRemoveButton && slotState == ItemSlotState::Item)
            onRemoveButton(sellItemInfo);
    });
}

void MyShopItemCell::SetDelegate(Callback<void(const ::myshop::ProductInfo&)> select,
                                 Callback<void(const ::myshop::ProductInfo&)> remove, Callback<> sell)
{
    onSelect = std::move(select);
    onRemoveButton = std::move(remove);
    sellItem = std::move(sell);
}

void MyShopItemCell::SetupItem(const MyShopItemData& item, bool isOther, bool deleteMode)
{
    slotState = ItemSlotState::Item;
    itemSlot->SetActive(true);
    emptySlot->SetActive(false);
    // The cell keeps its own copy of the product, so taps and Product() do not depend on the item
    // passed in staying alive.
    sellItemInfo = item.SellItemInfo;
    other = isOther;
    soldOutParent->SetActive(sellItemInfo.is_sold());
    priceParent->SetActive(!sellItemInfo.is_sold());
    if (!sellItemInfo.is_sold())
        priceLabel->SetText(FormatGrouped(sellItemInfo.price()));
    getFrame->SetActive(item.Stock > 0 && other);
    // The old subscription goes first, so that the previous product's wish can no longer change
    // this cell's mark. The mark is hidden before subscribing, not after, so a value that arrives
    // during Subscribe would stand.
    wishObserver = {};
    wishMark->SetActive(false);
    if (item.Wished)
        wishObserver = item.Wished->Subscribe(this, [this](bool wished) { wishMark->SetActive(other && wished); });
    removeButton->GetNode().SetActive(deleteMode && !other);
    grayOut->SetActive(false);
    Setup(sellItemInfo.item_id(), item.ItemType, item.Category, item.Rarity, item.Attribute, {},
          {.setNativeSize = true, .thumbnailSize = IconSize::S});
}

// The product held by the cell is not cleared, so Product() tells nothing about an empty slot; ask
// IsFilled() first, as FlyingCoinInfo does.
void MyShopItemCell::SetupEmpty(bool isOther)
{
    slotState = ItemSlotState::Empty;
    other = isOther;
    itemSlot->SetActive(false);
    emptySlot->SetActive(true);
    removeButton->GetNode().SetActive(false);
    grayOut->SetActive(false);
    wishMark->SetActive(false);
    getFrame->SetActive(false);
    // In another's shop a free place leads nowhere.
    cellOff.Set(*button, FreeInOthers, other);
}

// An empty slot in the player's own shop is a shortcut to selling. A filled one reports its
// product whether or not it is sold, so the handler has to tell the two apart.
void MyShopItemCell::OnSelect()
{
    if (slotState == ItemSlotState::Empty) {
        if (!other && sellItem)
            sellItem();
        return;
    }
    if (onSelect)
        onSelect(sellItemInfo);
}

void MyShopItemCell::ToRemoveMode(bool removeMode)
{
    removeButton->GetNode().SetActive(removeMode && !other && slotState == ItemSlotState::Item);
}

void MyShopItemCell::SetClosing(bool closing)
{
    // Worked out when the closing period ends as well as when it starts, so both calls name the
    // same cover for an unchanged slot. Sold and empty cells pass none and are only switched off.
    const bool forSale = slotState == ItemSlotState::Item && !sellItemInfo.is_sold();
    cellOff.Set(*button, Closing, closing, OffTap::Refused, forSale ? grayOut.Get() : nullptr);
}

// The grid

void MyShopListLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollRect, contentRoot, itemPrefab);
}

void MyShopListLayout::OnCreate()
{
    // The prefab is a template that must not show in the grid itself, so SetItem switches its
    // copies on one by one.
    itemPrefab->GetNode().SetActive(false);
}

// The callbacks reach the cells only when SetItem builds them. Cells that already exist keep their
// old ones until the next build.
void MyShopListLayout::SetupOwnMyShop(const MyShopParameterModel& model)
{
    onSelect = model.OnSelectItem;
    onRemove = model.OnRemoveItem;
    sellItem = model.SellItem;
}

void MyShopListLayout::SetupOthersMyShop(const OthersMyShopParameterModel& model)
{
    onSelect = model.onSelectItem;
    onRemove = {};
    sellItem = {};
}

// The rectangles given out by FlyingCoinInfo belong to these cells, so they have to be fetched
// again after a rebuild.
void MyShopListLayout::ClearItems()
{
    for (const Ref<MyShopItemCell>& cell : cells)
        cell->GetNode().Destroy();
    cells.clear();
}

// New cells know nothing of an earlier SetClosingState, so during the closing period it has to be
// called again after this. Remove mode is different: it comes in through `isDeleteMode`.
void MyShopListLayout::SetItem(const MyShopDisplayItems& items, bool isOther, bool isDeleteMode)
{
    ClearItems();
    scrollRect->Content()->SetAnchoredPosition({0, 0});
    // Counts the cells made, not the entries read: four entries with one unknown give 3, and the
    // empty slots start from there. A list longer than MAX_SLOT_NUM is still shown whole, with no
    // empty slots after it.
    int filled = 0;
    for (const auto& item : items) {
        // An item that the master does not know takes no slot; the rest still show.
        if (!item)
            continue;
        const Ref<MyShopItemCell> cell = Instantiate(itemPrefab, contentRoot);
        cell->GetNode().SetActive(true);
        cell->SetDelegate(onSelect, onRemove, {});
        cell->SetupItem(*item, isOther, isDeleteMode);
        // Found by the item it shows, as the belongings' cells are.
        cell->GetNode().SetName(item->SellItemInfo.item_id());
        cells.push_back(cell);
        ++filled;
    }
    for (int slot = filled; slot < MyShopDefines::MAX_SLOT_NUM; ++slot) {
        const Ref<MyShopItemCell> cell = Instantiate(itemPrefab, contentRoot);
        cell->GetNode().SetActive(true);
        cell->SetDelegate({}, {}, sellItem);
        cell->SetupEmpty(isOther);
        cells.push_back(cell);
    }
}

void MyShopListLayout::ToRemoveMode(bool removeMode)
{
    for (const Ref<MyShopItemCell>& cell : cells)
        cell->ToRemoveMode(removeMode);
}

void MyShopListLayout::SetClosingState(bool close)
{
    for (const Ref<MyShopItemCell>& cell : cells)
        cell->SetClosing(close);
}

// Sold products are included, since only empty slots are passed over. The pairs carry the product
// index, not the slot number, and follow the order of the grid.
std::vector<std::pair<int, Ref<RectTransform>>> MyShopListLayout::FlyingCoinInfo() const
{
    std::vector<std::pair<int, Ref<RectTransform>>> info;
    for (const Ref<MyShopItemCell>& cell : cells)
        if (cell->IsFilled())
            info.emplace_back(cell->Product().product_idx(), Ref<RectTransform>(&cell->Rectangle()));
    return info;
}

// The screen

void MyShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(animator, topLayer, bottomLayer, layout, header, tapBlockObject);
    // The code tests these before use and goes on without them, while the fields listed above are
    // used unchecked. Moving a field to this list means adding such a test wherever it is used.
    OPTIONAL_FIELDS(effector, flyCoinsFinishAnimation, giftBoxIconObject, giftBoxIconHidePos, giftBoxIconShowPos,
                    giftBoxParentIconObject);
}

Task<> MyShopLayer::OnOpen()
{
    SafeAreaExpansionTop(*RectTransform::Of(*header));
    co_await AbstractSubLayer::OnOpen();
}

// Back does not close the screen by itself; it only tells the handler. Without a handler it does
// nothing.
void MyShopLayer::OnBack(BackReason)
{
    if (onBackKey)
        onBackKey();
}

void MyShopLayer::Setup(const MyShopParameterModel& model)
{
    onBackKey = model.OnBackKey;
    topLayer->SetupOwnMyShop(model);
    bottomLayer->SetupOwnMyShop(model);
    // Has to come before SetItem, which passes the callbacks stored here to the cells it builds.
    layout->SetupOwnMyShop(model);
    const MyShopProducts products(model.MyShopInfo->product_list().begin(), model.MyShopInfo->product_list().end());
    layout->SetItem(model.GetDisplayItems(products), false, model.IsDelete());
}

void MyShopLayer::Setup(const OthersMyShopParameterModel& model)
{
    onBackKey = model.onBackKey;
    topLayer->SetupOtherMyShop(model);
    bottomLayer->SetupOthersMyShop(model);
    layout->SetupOthersMyShop(model);
    const MyShopProducts products(model.myShopInfo->product_list().begin(), model.myShopInfo->product_list().end());
    layout->SetItem(model.getDisplayItems(products), true, model.isDelete());
}

void MyShopLayer::PlayAnimation(std::string_view clip)
{
    animator->SetEnabled(true);
    animator->Play(clip, 0);
    // The wait is a fixed time, not the clip's real length, so CloseClipSeconds must follow when
    // the clip is made longer or shorter. Other clip names just play.
    if (clip == "myshop_anime_close")
        CloseAfterClip(CloseClipSeconds).Forget();
}

// Once started, this is not called off by playing another clip: the screen still closes when the
// time is up. The wait is bound to the screen's lifetime, so that Close is not reached on a screen
// already gone.
Task<> MyShopLayer::CloseAfterClip(float seconds)
{
    co_await Delay(seconds, Lifetime());
    Close();
}

void MyShopLayer::ToRemoveMode(bool removeMode)
{
    bottomLayer->ToRemoveMode(removeMode);
    layout->ToRemoveMode(removeMode);
}

void MyShopLayer::SetClosingState(bool close)
{
    bottomLayer->SetClosingState(close);
    layout->SetClosingState(close);
}

void MyShopLayer::SetButtonInteractionForCoinFlying(bool enable)
{
    topLayer->SetButtonInteractionForCoinFlying(enable);
    bottomLayer->SetButtonInteractionForCoinFlying(enable);
}

// A plain switch without a count: two calls with true are undone by a single call with false.
void MyShopLayer::SwitchTapBlock(bool enable)
{
    tapBlockObject->SetActive(enable);
}

bool MyShopLayer::IsTapBlocked() const
{
    return tapBlockObject->IsActiveSelf();
}

void MyShopLayer::PlayFlyCoins(int amount, Vec2 startPos, ISoundHandler& sound, Callback<> onComplete, int count)
{
    // `count` is an index into the effectors, not a number of coins. With three of them, 0 to 2
    // fly, while -1 or 3 finish at once. The list may be empty, and then even the default 0 ends
    // here, so `onComplete` can run before this function returns.
    if (count < 0 || count >= static_cast<int>(effector.size())) {
        // No trail to fly on: the coins count as arrived.
        if (onComplete)
            onComplete();
        return;
    }
    effector[count]->EmitTreasureHunt(amount, startPos, &sound, std::move(onComplete));
}

void MyShopLayer::ShowFlyCoinsFinishAnimation()
{
    if (flyCoinsFinishAnimation)
        flyCoinsFinishAnimation->SetActive(true);
}

Task<> MyShopLayer::ShowGiftBoxIcon(float waitTime, bool show)
{
    // The wait is the player's own time, also while the game is slowed.
    co_await DelayRealTime(waitTime, Lifetime());
    // Tested after the wait, so a caller awaiting this gets the same pause even when the icon is
    // missing. All four nodes are needed, whichever way the icon slides.
    if (!giftBoxIconObject || !giftBoxIconShowPos || !giftBoxIconHidePos || !giftBoxParentIconObject)
        co_return;
    if (show) {
        // The parent is switched on before the slide and, when hiding, off only after it, so the
        // icon is in view for the whole movement. Only the x position changes.
        giftBoxParentIconObject->SetActive(true);
        if (flyCoinsFinishAnimation)
            flyCoinsFinishAnimation->SetActive(false);
        co_await Tweens::MoveLocalX(giftBoxIconObject, giftBoxIconShowPos->LocalPosition().x, GiftBoxSlideSeconds);
        co_return;
    }
    co_await Tweens::MoveLocalX(giftBoxIconObject, giftBoxIconHidePos->LocalPosition().x, GiftBoxSlideSeconds);
    giftBoxParentIconObject->SetActive(false);
    // Switched off in both directions, so that the next ShowFlyCoinsFinishAnimation turns it on
    // anew.
    if (flyCoinsFinishAnimation)
        flyCoinsFinishAnimation->SetActive(false);
}

} // namespace Verant::Pomlet
