/*
 * Runs the hint screen: sliding tree pages, the list of players and the strip of sale banners.
 * Setup binds the player list first, then SetTree builds one page per fruit and keeps the
 * callbacks that later steps use. Each move between trees updates currentTreeIndex and reports the
 * fruit's itemId; players and sales come in from outside through SetRecommendUser and
 * SetShopDetailInfo, which work on the page current at that time. currentTreeIndex indexes both
 * recipeMaterialDatas and hintTreeLayoutItems, so the two must stay parallel. Wishes and resale
 * requests leave as callbacks, and the icons change only when the answer arrives.
 */
#include "app/recipe/RecipeHintLayer.h"

#include "app/core/TimeUtility.h"
#include "app/recipe/RecipeGesture.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ShopDetailInfo.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Shared.h"
#include "engine/core/Unicode.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "framework/list/LayoutGroup.h"

#include "enum/item_enum.pb.h"
#include "wishlist/wishlist.pb.h"

namespace Verant::Pomlet {

namespace {

/// Names longer than this many UTF-16 units are cut, to one fewer and an ellipsis.
constexpr int NicknameUnits = 7;

} // namespace

REGISTER_COMPONENT(HintTreeLayoutItem);
REGISTER_COMPONENT(RecipeHintGachaInfo);
REGISTER_COMPONENT(RecipeHintShopBunner);
REGISTER_COMPONENT(HintFriendLayoutItem);
REGISTER_COMPONENT(HintFriendLayout);
REGISTER_COMPONENT(RecipeHintLayer);

void HintTreeLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, thumbnail, wishlistButton, wishlistOnIcon);
}

// One banner

void RecipeHintGachaInfo::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(gachaBannerImage, gachaBannerImageRectTransform, gachaBannerDefaultImage, gachaBannerButton, resaleButton,
           resaleOn, resaleDisable, overBalloon, overBalloonText);
}

// Fills one banner copy. The index is the sale's position in the item's general list, from which
// the picture is taken, while the shop carries what a tap needs to go to the sale.
void RecipeHintGachaInfo::Setup(const ShopDetailInfo& shop, const GotoShop& onGotoShop, const ResaleRequest& onResale,
                                bool requested, Callback<> onRequested, int index)
{
    // The strip keeps its template inactive, so each copy has to be switched on here.
    GetNode().SetActive(true);
    gachaBannerDefaultImage->SetActive(false);
    detail = shop.ItemDetailInfo;
    requestedResale = requested;
    // A request made looks off, and a tap has the handler tell that one a day is all.
    SetSwitchedOn(*resaleButton, !requestedResale, OffTap::TellsWhy, resaleDisable.Get());
    if (!detail || detail->list().empty()) {
        gachaBannerImage->GetNode().SetActive(false);
        gachaBannerDefaultImage->SetActive(true);
    } else {
        gachaBannerImage->GetNode().SetActive(true);
        // The list is known not to be empty here, so the upper bound is at least 0 and the clamp
        // is valid. An index of 5 in a list of 3 takes the last entry, 2.
        const int at = std::clamp(index, 0, detail->list_size() - 1);
        gachaBannerImage->SetTextureAsync(detail->list(at).banner_url(), false,
                                          Callback<>{this,
                                                     [this] {
                                                         // The banner keeps its height and takes the picture's
                                                         // proportions.
                                                         const Ref<Texture> picture = gachaBannerImage->GetTexture();
                                                         // A load that gave no picture leaves the size alone,
                                                         // and a height of zero would divide by zero below.
                                                         if (!picture || picture->Height() <= 0)
                                                             return;
                                                         const float height = gachaBannerImageRectTransform->Size().y;
                                                         // With a banner 200 high and a picture of 600 by
                                                         // 300, the width becomes 200 * 600 / 300 = 400. The
                                                         // float comes first, so no step is an integer
                                                         // division.
                                                         gachaBannerImageRectTransform->SetSize(
                                                             {height * picture->Width() / picture->Height(), height});
                                                     }},
                                          false);
    }
    // The shop is captured by value because the parameter is only a reference and the tap comes
    // after Setup has returned. The receiver also gets a callback with which it can show a text in
    // this banner's balloon.
    gachaBannerButton->SetOnClick(this, [this, shop, onGotoShop] {
        if (onGotoShop)
            onGotoShop(shop, {this, [this](const std::string& text) { PlayBalloonAnimation(text); }});
    });
    resaleButton->SetOnClick(this, [this, onResale, onRequested] {
        if (!detail)
            return;
        // Read at the tap and not at Setup: after a request has been accepted, the next tap passes
        // true, and the receiver can tell a repeat from a first request.
        const bool before = requestedResale;
        if (onResale)
            onResale(*detail, before, {this, [this, onRequested](bool made) {
                                           // Only a request that the server took marks the banner.
                                           if (!made)
                                               return;
                                           requestedResale = true;
                                           ShowRequested();
                                           if (onRequested)
                                               onRequested();
                                       }});
    });
    resaleOn->SetActive(requestedResale);
    // The resale request is offered only on a sale whose term is not valid; with a valid term the
    // button is hidden.
    resaleButton->GetNode().SetActive(!shop.IsValidTerm());
}

// Brings a banner already on screen to the look that Setup gives when a request was made earlier.
void RecipeHintGachaInfo::ShowRequested()
{
    resaleOn->SetActive(true);
    SetSwitchedOn(*resaleButton, false, OffTap::TellsWhy, resaleDisable.Get());
}

void RecipeHintGachaInfo::PlayBalloonAnimation(const std::string& text)
{
    overBalloonText->SetText(text);
    overBalloon->GetNode().SetActive(true);
    overBalloon->Play("Open", 0);
}

// The strip

void RecipeHintShopBunner::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollSnap, paginationToggle, recipeHintGachaInfo, shopContents, defaultGachaImage);
}

// Builds the strip from scratch. The dots' area is moved relative to where it stands, so this is
// meant to run once per instance; RecipeHintLayer makes a new strip for each set of sales.
void RecipeHintShopBunner::Setup(Ref<const ::wishlist::ItemDetailInfo> detail, const std::string& hiddenShopId,
                                 const GotoShop& onGotoShop, const ResaleRequest& onResale, bool requested,
                                 Callback<> onRequested)
{
    toggleWidth = paginationToggle->Get<RectTransform>()->Size().x;
    bunnerCount = 0;
    recipeHintGachaInfo->GetNode().SetActive(false);
    const ShopDetailInfo all(detail, hiddenShopId);
    const std::vector<ShopDetailInfo> shops = all.GetAllGachaList(detail, hiddenShopId);
    // In milliseconds, to be compared with start_time. A sale starting at exactly this moment
    // still counts as not begun.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (int index = 0; index < static_cast<int>(shops.size()); ++index) {
        // The general list holds the same sales in the same order; a sale that has not begun shows no banner.
        if (index >= detail->list_size() || detail->list(index).start_time() >= now)
            continue;
        const Ref<RecipeHintGachaInfo> banner = Instantiate(recipeHintGachaInfo, shopContents);
        // Passes the position in the list, not the number of banners made. If sales 0 and 2 have
        // begun and 1 has not, two banners are made with indexes 0 and 2, and each keeps its own
        // picture.
        banner->Setup(shops[index], onGotoShop, onResale, requested, onRequested, index);
        scrollSnap->AddPanel(banner->GetNode());
        ++bunnerCount;
    }
    // One banner leaves nothing to swipe to, so swiping and the pagination toggle need at least
    // two.
    const bool several = bunnerCount >= 2;
    paginationToggle->SetActive(several);
    scrollSnap->SetSwipeEnabled(several);
    defaultGachaImage->SetActive(bunnerCount == 0);
    scrollSnap->GetNode().SetActive(true);
    if (const Ref<Node> dots = scrollSnap->Pagination()) {
        for (int dot = 1; dot <= bunnerCount; ++dot) {
            const Ref<Node> toggle = Instantiate(paginationToggle, dots);
            // Dots count from 1, so with a width of 20 and three banners they stand at 20, 40 and
            // 60.
            toggle->Get<RectTransform>()->SetAnchoredPosition({toggleWidth * static_cast<float>(dot), 0});
        }
        const Ref<RectTransform> area = dots->Get<RectTransform>();
        // Moves the whole row left by half of the banners' total dot width: 30 for three dots of
        // 20. With no banners the shift is zero.
        area->SetAnchoredPosition(area->AnchoredPosition() - Vec2(toggleWidth / 2 * bunnerCount, 0));
    }
    GetNode().SetActive(true);
}

// The players

void HintFriendLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, thumbnail, nickname, mycode, friendIcon, waterIcon, fruitIcon);
}

// Counts UTF-16 units but cuts at a byte offset in the UTF-8 text, moved back to the start of a
// grapheme so that no character is split. "abcdefg" has seven units and stays whole; "abcdefgh"
// becomes "abcdef...". Moving back can leave fewer than six units before the dots.
std::string HintFriendLayoutItem::ShortName(std::string_view name)
{
    if (Utf16Length(name) <= NicknameUnits)
        return std::string(name);
    return std::string(name.substr(0, GraphemeStartAtOrBefore(name, Utf16IndexToOffset(name, NicknameUnits - 1)))) +
           "...";
}

// Runs each time the list binds a cell. The callback is replaced every time, but the click is
// connected once; without the flag, a recycled cell would connect it again at every bind.
void HintFriendLayoutItem::Initialize(Callback<void(const HintFriendLayoutData&)> select)
{
    onSelect = std::move(select);
    if (wired)
        return;
    wired = true;
    button->OnClick(this, [this] {
        // Reads the members at the tap, so a recycled cell reports the player it shows now. Before
        // the first UpdateData there is no player and the tap does nothing.
        if (currentData && onSelect)
            onSelect(*currentData);
    });
}

void HintFriendLayoutItem::UpdateData(const HintFriendLayoutData& player)
{
    // Kept as a copy, so the cell does not depend on the list's source, which UpdateList replaces.
    currentData = player;
    // A row shown again for a player without a picture drops the one it held: the placeholder under it shows.
    if (player.thumbUrl.empty())
        thumbnail->SetTexture(nullptr);
    thumbnail->SetTextureAsync(player.thumbUrl);
    // Another player's words: shown as typed.
    nickname->SetText(OthersText(ShortName(player.nickname)));
    mycode->SetText(OthersText(player.mycode));
    friendIcon->SetActive(player.isFriend);
    waterIcon->SetActive(player.waterable);
    fruitIcon->SetActive(player.harvestable);
}

void HintFriendLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void HintFriendLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

// Has to come before UpdateList, since only this binds the cells. The binding reads source and
// onSelect through the members, so later data needs no new binding.
void HintFriendLayout::Setup(std::vector<HintFriendLayoutData> players,
                             Callback<void(const HintFriendLayoutData&)> select)
{
    source = std::move(players);
    onSelect = std::move(select);
    List().Bind(cellTemplate, this, [this](HintFriendLayoutItem& cell, int index) {
        cell.Initialize(onSelect);
        // An index outside the current players leaves the cell's content untouched instead of
        // reading past the vector.
        if (index >= 0 && index < Count())
            cell.UpdateData(source[index]);
    });
    List().ForceUpdate(Count());
}

// Swaps the players and redraws; the binding and the select callback from Setup stay in force.
void HintFriendLayout::UpdateList(std::vector<HintFriendLayoutData> players)
{
    source = std::move(players);
    List().ForceUpdate(Count());
}

// The screen

void RecipeHintLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, leftButton, rightButton, treeName, treeView, treeTemplate, treeGester, friendLayout,
           friendView, noRecommendData, shopBunner, bunnerContents);
}

void RecipeHintLayer::Setup(Callback<void(const HintFriendLayoutData&)> onSelect)
{
    // Starts with no players: this call is for the binding and the callback, and the rows come
    // later.
    friendLayout->Setup({}, std::move(onSelect));
}

// Makes the pages and shows the one at index. This first selection does not call selectTree; only
// MoveForward and MoveBack do.
void RecipeHintLayer::SetTree(std::vector<RecipeMaterialData> fruits, int index,
                              Callback<void(const std::string&)> selectTree, GotoShop gotoShop)
{
    recipeMaterialDatas = std::move(fruits);
    onSelectTree = std::move(selectTree);
    onGotoShop = std::move(gotoShop);
    treeTemplate->GetNode().SetActive(false);
    for (int page = 0; page < static_cast<int>(recipeMaterialDatas.size()); ++page) {
        const Ref<HintTreeLayoutItem> item = Instantiate(treeTemplate, treeView);
        item->GetNode().SetActive(true);
        item->thumbnail->SetItemThumbnailAsync(::item_enum::island, IconSize::L, recipeMaterialDatas[page].treeId);
        // Pages other than the chosen one wait one page width to the side. The selection below
        // only centres its own page and relies on this to keep the others out of view.
        if (page != index)
            item->Rectangle().SetAnchoredPosition({PageOffset, 0});
        hintTreeLayoutItems.push_back(item);
    }
    SelectTree(index, false);
    const bool single = recipeMaterialDatas.size() == 1;
    leftButton->GetNode().SetActive(!single);
    rightButton->GetNode().SetActive(!single);
}

// Makes a tree current, wrapping at both ends, and returns false only when there are no trees.
// Without animation it centres the new page but does not move the old one away, which suits only
// the first selection in SetTree.
bool RecipeHintLayer::SelectTree(int next, bool animate)
{
    const int count = static_cast<int>(recipeMaterialDatas.size());
    if (count == 0) {
        treeName->SetText("");
        return false;
    }
    // With three trees, -1 gives 2 and 3 gives 0.
    const int wrapped = next < 0 ? count - 1 : next >= count ? 0 : next;
    if (animate && wrapped != currentTreeIndex) {
        // The direction comes from next before wrapping. Going forward from the last of three,
        // next is 3, so the old page leaves to -750 and page 0 comes in from 750; judged by the
        // wrapped 0, it would slide backwards.
        const float away = next < currentTreeIndex ? PageOffset : -PageOffset;
        Node& leaving = hintTreeLayoutItems[currentTreeIndex]->GetNode();
        Node& coming = hintTreeLayoutItems[wrapped]->GetNode();
        // Quick moves can start while a slide is running. The old tweens must end first, or they
        // would go on pulling the pages to their former targets.
        Tweens::Kill(leaving);
        Tweens::Kill(coming);
        hintTreeLayoutItems[wrapped]->Rectangle().SetAnchoredPosition({-away, 0});
        Tweens::SlideX(leaving, away, SlideSeconds);
        Tweens::SlideX(coming, 0, SlideSeconds);
        treeName->SetAlpha(0);
        Tweens::Fade(treeName, 1, NameFadeSeconds);
    } else if (wrapped < static_cast<int>(hintTreeLayoutItems.size()))
        hintTreeLayoutItems[wrapped]->Rectangle().SetAnchoredPosition({0, 0});
    treeName->SetText(recipeMaterialDatas[wrapped].treeName);
    // Set only after the slide is prepared, because the direction and the leaving page are taken
    // from the old index.
    currentTreeIndex = wrapped;
    return true;
}

void RecipeHintLayer::MoveForward()
{
    // SelectTree has already changed currentTreeIndex when the callback runs, so the fruit
    // reported is the new one. With no trees it returns false and the vector is not read.
    if (SelectTree(currentTreeIndex + 1, true) && onSelectTree)
        onSelectTree(recipeMaterialDatas[currentTreeIndex].itemId);
}

void RecipeHintLayer::MoveBack()
{
    if (SelectTree(currentTreeIndex - 1, true) && onSelectTree)
        onSelectTree(recipeMaterialDatas[currentTreeIndex].itemId);
}

// Shows either the list or the notice that there is nobody to recommend, never both.
void RecipeHintLayer::SetRecommendUser(std::vector<HintFriendLayoutData> players)
{
    const bool none = players.empty();
    noRecommendData->SetActive(none);
    friendView->SetActive(!none);
    friendLayout->UpdateList(std::move(players));
}

// Replaces the rows only; which of the list and the empty notice is visible stays as
// SetRecommendUser left it.
void RecipeHintLayer::UpdateFriend(std::vector<HintFriendLayoutData> players)
{
    friendLayout->UpdateList(std::move(players));
}

void RecipeHintLayer::ShowWish()
{
    // The check covers a screen without trees, where index 0 has no page.
    if (currentTreeIndex < static_cast<int>(hintTreeLayoutItems.size()))
        hintTreeLayoutItems[currentTreeIndex]->wishlistOnIcon->SetActive(registeredWishlist);
}

// Applies to the tree that is current at the call. SetTree must have run before, as the pages and
// the onGotoShop handed to the strip come from it.
void RecipeHintLayer::SetShopDetailInfo(Ref<const ::wishlist::ItemDetailInfo> detail, const ShopActions& actions, bool,
                                        bool wished, bool requested, const std::string& hiddenShopId)
{
    registeredWishlist = wished;
    requestedResale = requested;
    if (currentTreeIndex < static_cast<int>(hintTreeLayoutItems.size())) {
        // Copied now, so the heart on this page keeps asking for this page's tree after the player
        // moves on.
        const std::string treeId = recipeMaterialDatas[currentTreeIndex].treeId;
        hintTreeLayoutItems[currentTreeIndex]->wishlistButton->SetOnClick(
            this, [this, treeId, onWish = actions.onWish] {
                if (onWish)
                    onWish(treeId, !registeredWishlist, {this, [this](bool now) {
                                                             // The answer decides the heart, not the wish that
                                                             // was sent: asking to add and getting false leaves
                                                             // it off.
                                                             registeredWishlist = now;
                                                             ShowWish();
                                                         }});
            });
    }
    ShowWish();
    // The previous tree's strip goes first, otherwise its banners would stay beside the new ones.
    bunnerContents->DestroyChildren();
    const Ref<RecipeHintShopBunner> strip = Instantiate(shopBunner, bunnerContents);
    strip->Setup(std::move(detail), hiddenShopId, onGotoShop, actions.onResale, requestedResale,
                 {this, [this] { requestedResale = true; }});
}

Task<> RecipeHintLayer::OnOpen()
{
    SafeAreaExpansion(*bg->Get<RectTransform>());
    shopBunner->GetNode().SetActive(false);
    // The buttons and the flick are connected only once the base class has finished opening.
    co_await AbstractSubLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
    leftButton->SetOnClick(this, [this] { MoveBack(); });
    rightButton->SetOnClick(this, [this] { MoveForward(); });
    // A flick to the right brings the previous tree and one to the left the next, matching the way
    // the pages slide. A purely vertical flick does nothing.
    gestures.Add(treeGester->OnFlicked.Connect(this, [this](Vec2, Vec2 vector) {
        if (vector.x > 0)
            MoveBack();
        else if (vector.x < 0)
            MoveForward();
    }));
}

Task<> RecipeHintLayer::OnClose(CloseMode mode)
{
    // Dropped before the wait, so a flick during the closing transition can no longer change the
    // tree or report a new one.
    gestures.Clear();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
