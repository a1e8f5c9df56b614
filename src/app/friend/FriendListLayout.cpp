/*
 * Shows the rows of every kind of friend list, with one row template for each kind or pair of like
 * kinds. The layout keeps the rows and a context of callbacks, picks the template from its current
 * kind, and gives each new cell a copy of the context. A cell's UpdateData takes an index, fetches
 * its row back from the layout through that context, lets the base row fill the shared parts and
 * then sets what its own kind adds. Taps travel the other way, from a button through Send to the
 * context's buttonAction. The same cell can be filled again with another row, so each fill has to
 * set both the on and the off state of whatever it touches.
 */
#include "app/friend/FriendListLayout.h"

#include "app/friend/FriendFavoriteCategoryIcon.h"

#include "app/core/TimeExtention.h"
#include "app/core/TimeUtility.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

#include "enum/friend_enum.pb.h"
#include "enum/profile_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendListLayoutItemFriend);
REGISTER_COMPONENT(FriendListLayoutItemApplying);
REGISTER_COMPONENT(FriendListLayoutItemAccepting);
REGISTER_COMPONENT(FriendListLayoutItemSearch);
REGISTER_COMPONENT(FriendListLayoutItemBlock);
REGISTER_COMPONENT(FriendListLayoutItemVisitor);
REGISTER_COMPONENT(FriendListLayoutItemSelect);
REGISTER_COMPONENT(FriendListLayoutItemRecieveCoin);
REGISTER_COMPONENT(FriendListLayoutItemRecieveCoinHistory);
REGISTER_COMPONENT(FriendListLayoutItemOfficial);
REGISTER_COMPONENT(FriendListLayoutItemReturnCoin);
REGISTER_COMPONENT(FriendListLayoutItemMyShop);
REGISTER_COMPONENT(FriendListLayoutItemFavorite);
REGISTER_COMPONENT(FriendListLayout);

namespace {

using DataType = FriendListLayoutData::DataType;

// Gives null both for an empty reference and for a row that carries no present data; callers read
// null as "no present state" instead of failing.
CoinPresentLayoutData* PresentRow(const Ref<FriendListLayoutData>& row)
{
    return dynamic_cast<CoinPresentLayoutData*>(row.Get());
}

// Does nothing for a null node, so callers can pass optional fields without testing them first.
void Show(const Ref<Node>& node, bool active)
{
    if (node)
        node->SetActive(active);
}

// The same for components, which are switched through their node. A Ref<Node> argument still takes
// the plain overload above, since a non-template match wins over an equally good template.
void Show(const auto& component, bool active)
{
    if (component)
        component->GetNode().SetActive(active);
}

} // namespace

// The base row

void FriendListLayoutItem::Describe(Fields& fields)
{
    FIELDS(thumbnail1, thumbnail2, nickname, viziriv, dotline, friendRankSpriteHolder, verificationIcon,
           verificationIconSpriteHolder, defaultTexture);
    // A row template may leave these out, so code that uses them has to test for null or go
    // through Show or OfferProfile.
    OPTIONAL_FIELDS(othertext, profileButton, friendPointButton, favoriteCategoryIcon);
}

// The cell owns its copy of the context. Replacing the layout's context later does not change the
// copy in a cell that already has one.
void FriendListLayoutItem::Initilize(FriendListRowContext given)
{
    context = std::move(given);
}

// These buttons are wired once for the life of the cell. Their handlers look up friendInfoData at
// the moment of the tap, so they act on whichever row the cell holds by then.
void FriendListLayoutItem::OnStart()
{
    if (profileButton)
        profileButton->SetOnClick(this, [this] { Send(FriendListButtonType::Profile); });
    if (friendPointButton)
        friendPointButton->SetOnClick(this, [this] {
            if (friendInfoData && context.showFriendPoint)
                context.showFriendPoint(friendInfoData->mycode, context.screenSrcCode, friendInfoData);
        });
}

// Captures the button's type but not the row: Send reads the row at the tap, so the handler stays
// right after the cell is filled again.
void FriendListLayoutItem::Wire(Q7Button& button, FriendListButtonType type)
{
    button.SetOnClick(this, [this, type] { Send(type); });
}

// A tap is dropped while the cell has no row or the context has no buttonAction.
void FriendListLayoutItem::Send(FriendListButtonType type)
{
    if (friendInfoData && context.buttonAction)
        context.buttonAction(friendInfoData, type);
}

// Fills the parts all kinds share and returns false when the index has no row, in which case the
// derived versions return before touching their own widgets. Derived versions must call this
// first: it switches the shared parts on, and their header branches then switch some of them off
// again.
bool FriendListLayoutItem::UpdateData(int index)
{
    // A missing getElement, an index outside the list and a layout that is gone all end as null
    // here. The old row is dropped too, so later taps on the cell do nothing.
    friendInfoData = context.getElement ? context.getElement(index) : nullptr;
    if (!friendInfoData)
        return false;
    const FriendListLayoutData& row = *friendInfoData;
    nickname->SetText(OthersText(row.homName));
    // The tree's name, or a shop's name that its owner typed; a row without one centres the name alone.
    if (othertext) {
        othertext->SetText(OthersText(row.otherText));
        Show(othertext, !row.otherText.empty());
    }
    if (favoriteCategoryIcon)
        favoriteCategoryIcon->SetIcon(row.favoriteId);
    Show(defaultTexture, true);
    thumbnail1->SetTextureAsync(row.homThumbUrl, false, {}, false);
    thumbnail2->SetTextureAsync(row.pomletThumbUrl, false, {}, false);
    // A player whose creature has no picture yet shows no empty disc beside the avatar.
    if (const auto disc = thumbnail2->GetNode().Parent())
        disc->SetActive(!row.pomletThumbUrl.empty());
    // Turned on again at every fill, because a header row shown earlier in this same cell may have
    // switched them off.
    Show(nickname, true);
    Show(viziriv, true);
    Show(dotline, true);
    OfferProfile(true, true);
    // A type without a sprite hides the icon; without that, the mark of the player shown before
    // would stay on this one.
    const Ref<Sprite> mark = verificationIconSpriteHolder->Get(row.verificationIconType);
    Show(verificationIcon, static_cast<bool>(mark));
    if (mark)
        verificationIcon->SetSprite(mark);
    return true;
}

// A rank without a sprite hides the image and leaves its old sprite in place unseen; the next rank
// that has one replaces it before it matters.
void FriendListLayoutItem::SetFriendRankIcon(Q7Image& image, ::friend_enum::FriendPointRank rank) const
{
    const Ref<Sprite> sprite = friendRankSpriteHolder->Get(rank);
    image.GetNode().SetActive(static_cast<bool>(sprite));
    if (sprite)
        image.SetSprite(sprite);
}

// Visibility and response to taps are set apart, so a profile button can stay in view while
// switched off. A template without the button is accepted.
void FriendListLayoutItem::OfferProfile(bool shown, bool interactable)
{
    Show(profileButton, shown);
    if (profileButton)
        SetSwitchedOn(*profileButton, interactable);
}

void FriendListLayoutItem::SetRowHeight(float height)
{
    Rectangle().SetHeight(height);
}

float FriendListLayoutItem::HeightOf(Node& node)
{
    return RectTransform::Of(node)->Height();
}

// Takes both times in Unix milliseconds and compares local calendar days, not spans of 24 hours. A
// visit at 23:50 seen at 00:10 reads "Yesterday" though only 20 minutes have passed, while one at
// 00:10 seen at 23:50 the same day reads "Today". Other days, later ones included, get the month,
// the day and the English weekday, without the year.
std::string FriendListLayoutItem::DateFormatVisitorHeader(std::int64_t time, std::int64_t now)
{
    const DateTime day = DateTime::FromUnixMilliseconds(time).ToLocal().Date();
    const DateTime today = DateTime::FromUnixMilliseconds(now).ToLocal().Date();
    if (day == today)
        return "Today";
    if (day == today.AddDays(-1))
        return "Yesterday";
    return day.Format("M.d (ddd)", DateLanguage::English);
}

// The friend row

void FriendListLayoutItemFriend::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(visitButton, sendButton, returnButton, grayoutObject, grayoutCheckObject, friendHarvest, friendWater,
           friendIcon);
}

bool FriendListLayoutItemFriend::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    const FriendListLayoutData& row = *friendInfoData;
    Wire(*visitButton, FriendListButtonType::FriendVisit);
    friendHarvest->SetActive(row.harvest);
    friendWater->SetActive(row.water);
    SetFriendRankIcon(*friendIcon, row.friendPointRank);
    // Both handlers are emptied before anything is decided, and one is wired below only when the
    // row can send. A handler from an earlier fill would otherwise remain on a row that must not
    // send.
    sendButton->SetOnClick(this, [] {});
    returnButton->SetOnClick(this, [] {});
    const CoinPresentLayoutData* present = PresentRow(friendInfoData);
    // A row without present data offers neither button, and both covers are cleared in case the
    // cell last showed a row that had them.
    if (!present) {
        Show(sendButton, false);
        Show(returnButton, false);
        grayoutObject->SetActive(false);
        grayoutCheckObject->SetActive(false);
        return true;
    }
    // receivedCoin decides which of the two buttons is seen, and canSend whether it works. With
    // receivedCoin and canSend both true, the send button is hidden and the return button is
    // shown, switched on and wired.
    Show(sendButton, !present->receivedCoin);
    Show(returnButton, present->receivedCoin);
    SetSwitchedOn(*sendButton, present->canSend, OffTap::Refused, grayoutObject.Get());
    SetSwitchedOn(*returnButton, present->canSend);
    // The check follows coinPresentSent, not canSend, so a row that cannot send for some other
    // reason does not claim a present was sent.
    grayoutCheckObject->SetActive(present->coinPresentSent);
    // Both buttons report SendCoin, so the type alone does not tell the receiver of the tap
    // whether this was a first present or one in return.
    if (present->canSend)
        Wire(present->receivedCoin ? *returnButton : *sendButton, FriendListButtonType::SendCoin);
    return true;
}

// Requests

void FriendListLayoutItemApplying::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(cancelButton);
}

bool FriendListLayoutItemApplying::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    Wire(*cancelButton, FriendListButtonType::RequestCancel);
    return true;
}

void FriendListLayoutItemAccepting::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(acceptingButton, requestTime);
}

bool FriendListLayoutItemAccepting::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    Wire(*acceptingButton, FriendListButtonType::Accepting);
    // Requests carry no time of their own; an unknown time says nothing rather than decades.
    const std::int64_t time = friendInfoData->createTime;
    requestTime->GetNode().SetActive(time > 0);
    if (time > 0)
        requestTime->SetText(TimeExtention::FormatTimeAgo(time));
    return true;
}

// Search

void FriendListLayoutItemSearch::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(searchLayout, requestButton, headerLayout, headerText);
    OPTIONAL_FIELDS(searchItemHeight);
}

bool FriendListLayoutItemSearch::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    const FriendListLayoutData& row = *friendInfoData;
    // Headers and players share this template, so each branch switches its own layout on and the
    // other off. The header also hides the name, viziriv and dotline, which the base fill has just
    // shown.
    if (row.friendDataType == DataType::FeaturedHeader) {
        headerText->SetText(row.header);
        viziriv->SetActive(false);
        dotline->SetActive(false);
        nickname->GetNode().SetActive(false);
        searchLayout->SetActive(false);
        headerLayout->SetActive(true);
        SetRowHeight(HeightOf(*headerLayout));
        return true;
    }
    Wire(*requestButton, FriendListButtonType::Request);
    // Someone who is already a friend still appears in the results, but without the button to send
    // a request.
    requestButton->GetNode().SetActive(!row.isFriend);
    searchLayout->SetActive(true);
    headerLayout->SetActive(false);
    // Player rows take the height set on the template, while headers are measured from their own
    // layout. The height has to be set in both branches, or a reused cell would keep the other's.
    SetRowHeight(searchItemHeight);
    return true;
}

// Blocks

void FriendListLayoutItemBlock::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(unBlockButton);
}

bool FriendListLayoutItemBlock::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    Wire(*unBlockButton, FriendListButtonType::UnBlock);
    return true;
}

// Visitors

void FriendListLayoutItemVisitor::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(visitorLayout, visitorIcon, visitTime, visitButton, visitorHarvest, visitorWater, visitorFood, newBadge,
           noProfileToasterButton, visitorHeaderLayout, visitorHeaderText);
}

void FriendListLayoutItemVisitor::OnStart()
{
    // The base wires the profile and friend point buttons; leaving this call out would leave both
    // without a handler.
    FriendListLayoutItem::OnStart();
    noProfileToasterButton->SetOnClick(this, [this] { Send(FriendListButtonType::ReturnVisitNpc); });
}

bool FriendListLayoutItemVisitor::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    const FriendListLayoutData& row = *friendInfoData;
    if (row.friendDataType == DataType::VisitorHeader) {
        // The header's day comes from its visitTime and is worked out at each fill, so a header
        // filled again after midnight turns from "Today" into "Yesterday".
        visitorHeaderText->SetText(
            DateFormatVisitorHeader(row.visitTime, TimeUtility::GetCurrentUnixTimestampMillis()));
        SetRowHeight(HeightOf(*visitorHeaderLayout));
        viziriv->SetActive(false);
        dotline->SetActive(false);
        nickname->GetNode().SetActive(false);
        visitorLayout->SetActive(false);
        visitorHeaderLayout->SetActive(true);
        newBadge->SetActive(false);
        return true;
    }
    visitTime->SetText(TimeExtention::FormatTimeAgo(row.visitTime));
    Wire(*visitButton, FriendListButtonType::ReturnVisit);
    visitorHarvest->SetActive(row.harvest);
    visitorWater->SetActive(row.water);
    visitorFood->SetActive(row.food);
    // Replaces the base fill's unconditional line, so the row's own flag has the last word.
    dotline->SetActive(row.line);
    visitorLayout->SetActive(true);
    visitorHeaderLayout->SetActive(false);
    SetFriendRankIcon(*visitorIcon, row.friendPointRank);
    SetRowHeight(HeightOf(*visitorLayout));
    newBadge->SetActive(row.newBadge);
    // A researcher or an official account has no profile to show and no island to return to.
    const bool person = row.verificationIconType == ::profile_enum::NONE;
    // Exactly one of the visit button and the toaster button is shown. For type NONE, person is
    // true: visit and profile appear and the toaster button is hidden. For other types it is the
    // reverse, and the friend point button, where there is one, is switched off.
    visitButton->GetNode().SetActive(person);
    OfferProfile(person, true);
    noProfileToasterButton->GetNode().SetActive(!person);
    if (friendPointButton)
        SetSwitchedOn(*friendPointButton, person);
    return true;
}

// Picking a friend

void FriendListLayoutItemSelect::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(friendIcon, selectButton, presentIcon, tradeIcon);
}

bool FriendListLayoutItemSelect::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    const FriendListLayoutData& row = *friendInfoData;
    SetFriendRankIcon(*friendIcon, row.friendPointRank);
    Wire(*selectButton, FriendListButtonType::FriendSelect);
    const bool trade = row.openSelectType == FriendDefine::OpenSelectType::Trade;
    // The profile can be opened only when the select type is None. For other types the button
    // stays visible but off, and a Trade row swaps the present icon for the trade one.
    OfferProfile(true, row.openSelectType == FriendDefine::OpenSelectType::None);
    presentIcon->SetActive(!trade);
    tradeIcon->SetActive(trade);
    return true;
}

// Received presents

void FriendListLayoutItemRecieveCoin::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(recieveButton, sendButton, recieveGrayoutObject, sendGrayoutObject, friendIcon);
}

bool FriendListLayoutItemRecieveCoin::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    SetFriendRankIcon(*friendIcon, friendInfoData->friendPointRank);
    const CoinPresentLayoutData* present = PresentRow(friendInfoData);
    // Without present data all three flags are false, which shows the receive button switched off.
    // With recieved true and canReturn false, the send button is shown and off, while the hidden
    // receive button counts as on (false || true), so its cover does not lie over the row.
    const bool recieved = present && present->recieved;
    const bool canRecieve = present && present->canRecieve;
    const bool canReturn = present && present->canReturn;
    Wire(*recieveButton, FriendListButtonType::ReciveCoin);
    recieveButton->GetNode().SetActive(!recieved);
    Wire(*sendButton, FriendListButtonType::SendCoin);
    sendButton->GetNode().SetActive(recieved);
    // Only the button shown lies under its cover while it is off.
    SetSwitchedOn(*recieveButton, canRecieve || recieved, OffTap::Refused, recieveGrayoutObject.Get());
    SetSwitchedOn(*sendButton, canReturn || !recieved, OffTap::Refused, sendGrayoutObject.Get());
    return true;
}

void FriendListLayoutItemRecieveCoinHistory::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(contentLayout, friendRankIcon, headerLayout, headerText);
}

bool FriendListLayoutItemRecieveCoinHistory::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    const FriendListLayoutData& row = *friendInfoData;
    // Day headers reuse visitTime for their date and the same wording as the visitor list.
    if (row.friendDataType == DataType::ReceiveCoinHistoryHeader) {
        headerText->SetText(DateFormatVisitorHeader(row.visitTime, TimeUtility::GetCurrentUnixTimestampMillis()));
        contentLayout->SetActive(false);
        headerLayout->SetActive(true);
        viziriv->SetActive(false);
        dotline->SetActive(false);
        nickname->GetNode().SetActive(false);
        SetRowHeight(HeightOf(*headerLayout));
        return true;
    }
    dotline->SetActive(row.line);
    contentLayout->SetActive(true);
    headerLayout->SetActive(false);
    SetFriendRankIcon(*friendRankIcon, row.friendPointRank);
    SetRowHeight(HeightOf(*contentLayout));
    return true;
}

// Official islands

void FriendListLayoutItemOfficial::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(layout, officialButton, headerLayout);
}

bool FriendListLayoutItemOfficial::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    const FriendListLayoutData& row = *friendInfoData;
    if (row.friendDataType == DataType::OfficialHeader) {
        // The row takes the height of whichever layout it shows, so headers and islands can differ
        // in size within one list.
        SetRowHeight(HeightOf(*headerLayout));
        viziriv->SetActive(false);
        dotline->SetActive(false);
        nickname->GetNode().SetActive(false);
        layout->SetActive(false);
        headerLayout->SetActive(true);
        return true;
    }
    SetRowHeight(HeightOf(*layout));
    Wire(*officialButton, FriendListButtonType::OfficialVisit);
    dotline->SetActive(row.line);
    layout->SetActive(true);
    headerLayout->SetActive(false);
    return true;
}

// Returning presents

void FriendListLayoutItemReturnCoin::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(friendRankIcon, returnCheck, returnButton);
}

// Compares by mycode and not by row object, so a player stays picked even if the list was rebuilt
// with new row objects. Without a getSendList, or when it returns null, nothing counts as picked.
bool FriendListLayoutItemReturnCoin::IsPicked() const
{
    const auto* picked = context.getSendList ? context.getSendList() : nullptr;
    return picked && std::ranges::any_of(*picked, [this](const Row& row) {
               return row && friendInfoData && row->mycode == friendInfoData->mycode;
           });
}

bool FriendListLayoutItemReturnCoin::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    // The check only mirrors the send list, so it is set without notifying; a fill must not look
    // like the player toggling it.
    returnCheck->SetIsOnWithoutNotify(IsPicked());
    returnButton->SetOnClick(this, [this] {
        // The tap is sent first and the check read again afterwards, so it shows what the handler
        // made of the tap, including a refusal. A change the handler makes to the list only later
        // is not seen until the next fill.
        Send(FriendListButtonType::AllReturnCoin);
        returnCheck->SetIsOnWithoutNotify(IsPicked());
    });
    SetFriendRankIcon(*friendRankIcon, friendInfoData->friendPointRank);
    return true;
}

// Open shops

void FriendListLayoutItemMyShop::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(visitButton, friendIcon, shopName);
}

bool FriendListLayoutItemMyShop::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    Wire(*visitButton, FriendListButtonType::MyShopVisit);
    SetFriendRankIcon(*friendIcon, friendInfoData->friendPointRank);
    shopName->SetText(OthersText(friendInfoData->otherText));
    // The shop's name stands beside the player's, once.
    Show(othertext, false);
    return true;
}

// The favourite-tag editor's row

void FriendListLayoutItemFavorite::Describe(Fields& fields)
{
    FriendListLayoutItem::Describe(fields);
    FIELDS(friendIcon, checkButton, checkMark);
}

bool FriendListLayoutItemFavorite::UpdateData(int index)
{
    if (!FriendListLayoutItem::UpdateData(index))
        return false;
    SetFriendRankIcon(*friendIcon, friendInfoData->friendPointRank);
    Wire(*checkButton, FriendListButtonType::Favorite);
    // A row that is not a FavoriteLayoutData is shown unchecked.
    const auto* favorite = dynamic_cast<const FavoriteLayoutData*>(friendInfoData.Get());
    checkMark->SetActive(favorite && favorite->IsFavorite);
    return true;
}

// The list

void FriendListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    // A layout needs templates only for the kinds it will show. Setup skips those missing, and
    // Create throws if the current kind turns out to have none.
    OPTIONAL_FIELDS(friendTemplate, applyingTemplate, acceptingTemplate, searchTemplate, blockTemplate, visitorTemplate,
                    selectTemplate, recieveCoinTemplate, historyTemplate, officialTemplate, returnCoinTemplate,
                    myShopTemplate, favoriteTemplate);
}

// Depends on friendDataType alone, so the kind must be stored before cells are sized or made. The
// result is null when the matching template is not set.
Ref<FriendListLayoutItem> FriendListLayout::GetPrefab() const
{
    switch (friendDataType) {
    case ListType::Applying:
        return applyingTemplate;
    case ListType::Accepting:
        return acceptingTemplate;
    case ListType::Search:
    case ListType::Featured:
        return searchTemplate;
    case ListType::Blocking:
        return blockTemplate;
    case ListType::Visitor:
        return visitorTemplate;
    case ListType::FriendSelect:
    case ListType::SearchInFriendSelect:
        return selectTemplate;
    case ListType::ReceiveCoin:
        return recieveCoinTemplate;
    case ListType::ReceiveCoinHistory:
        return historyTemplate;
    case ListType::Official:
        return officialTemplate;
    case ListType::ReturnCoin:
        return returnCoinTemplate;
    case ListType::MyShopOpenFriend:
        return myShopTemplate;
    case ListType::FriendFavorite:
        // The favourite-tag editor gives its own row in the friend row's place.
        return favoriteTemplate ? Ref<FriendListLayoutItem>(favoriteTemplate)
                                : Ref<FriendListLayoutItem>(friendTemplate);
    // Here the favourite template only stands in for a missing friend template. With both set,
    // FriendFavorite gets the favourite row and Friend the friend row; with only the favourite one
    // set, both get it.
    default:
        return favoriteTemplate && !friendTemplate ? Ref<FriendListLayoutItem>(favoriteTemplate)
                                                   : Ref<FriendListLayoutItem>(friendTemplate);
    }
}

// Cells may ask for an index the list no longer has after it shrank; they get null and their fill
// returns false. With 3 rows, indexes 0 to 2 are valid.
FriendListLayout::Row FriendListLayout::Element(int index) const
{
    return index >= 0 && index < static_cast<int>(source.size()) ? source[index] : nullptr;
}

// Replaces rows and context and rebuilds the cells. It does not set friendDataType, which must
// already name the right kind, because the template is chosen from it.
void FriendListLayout::Setup(std::vector<Row> rows, FriendListRowContext given)
{
    source = std::move(rows);
    context = std::move(given);
    // Overwrites any getElement the caller gave. The reference to the layout is weak because the
    // layout stores this function in its own context and copies it to its cells; a strong one
    // would make the layout keep itself alive.
    context.getElement = [layout = Weak(this)](int index) { return layout ? layout->Element(index) : nullptr; };
    // The templates are nodes themselves, so they are switched off to keep them from showing next
    // to the rows copied from them.
    for (const Ref<FriendListLayoutItem>& prefab :
         {Ref<FriendListLayoutItem>(friendTemplate), Ref<FriendListLayoutItem>(applyingTemplate),
          Ref<FriendListLayoutItem>(acceptingTemplate), Ref<FriendListLayoutItem>(searchTemplate),
          Ref<FriendListLayoutItem>(blockTemplate), Ref<FriendListLayoutItem>(visitorTemplate),
          Ref<FriendListLayoutItem>(selectTemplate), Ref<FriendListLayoutItem>(recieveCoinTemplate),
          Ref<FriendListLayoutItem>(historyTemplate), Ref<FriendListLayoutItem>(officialTemplate),
          Ref<FriendListLayoutItem>(returnCoinTemplate), Ref<FriendListLayoutItem>(myShopTemplate),
          Ref<FriendListLayoutItem>(favoriteTemplate)})
        if (prefab)
            prefab->GetNode().SetActive(false);
    InitializeLayout(true);
}

void FriendListLayout::InitializeLayout(bool clear)
{
    const Ref<FriendListLayoutItem> prefab = GetPrefab();
    // Without a template the size is zero and no error is raised here; that waits until a cell is
    // asked for.
    const Vec2 size = prefab ? prefab->Rectangle().Size() : Vec2(0);
    ScrollView& view = ScrollRect();
    const auto direction =
        view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal : Trellis::LayoutGroup::Scroll::Vertical;
    const int count = static_cast<int>(source.size());
    if (clear)
        List().InitializeToClear(direction, Ref<RectTransform>(view.Rectangle()), count, size,
                                 {this, [this] { return Create(); }});
    else
        List().Initialize(direction, Ref<RectTransform>(view.Rectangle()), count, size,
                          {this, [this] { return Create(); }});
    initialized = true;
}

// Swaps the rows but keeps the callbacks of the last Setup. Going from 20 to 40 rows of the same
// kind only updates the list to the new count, while going from Friend to Applying, or a call
// before any layout was built, rebuilds it.
void FriendListLayout::UpdateSource(std::vector<Row> rows, ListType kind)
{
    source = std::move(rows);
    if (!initialized || kind != friendDataType) {
        // Rows made from another kind's template cannot show this one.
        friendDataType = kind;
        // friendDataType has to be stored before this call, since both the row size and the cells
        // come from the template it selects.
        InitializeLayout(true);
        return;
    }
    // The new rows are already in source by now, so cells filled during the update read them and
    // not the old ones.
    List().ForceUpdate(static_cast<int>(source.size()));
}

// Called back by the list whenever it needs another cell. A missing template is an error here, as
// there is nothing to copy.
Ref<UiComponent> FriendListLayout::Create()
{
    const Ref<FriendListLayoutItem> prefab = GetPrefab();
    if (!prefab)
        throw Error("The friend list has no row for the kind of list it shows.");
    const auto cell = Instantiate(prefab, Ref<Node>(List().GetNode()));
    // Has to come before the cell's first UpdateData: with an empty context it would find no row
    // and its buttons would have nobody to tell.
    cell->Initilize(context);
    return cell;
}

} // namespace Verant::Pomlet
