/*
 * Turns many kinds of server reply into one vector of rows, friendInfoDatas, and hands it to
 * listLayout. Each Setup drops the old replies, keeps the new data with its list type and
 * callbacks, empties the rows, builds new ones with a Create method and ends in SetupList. AddList
 * and AddShops append a further page, which OnMore asks for through the callback that fits the
 * reply held. mycodeDictionary leads from a player to one of their rows, so code that adds or
 * removes rows must keep it in step and end in Refresh.
 */
#include "app/friend/FriendListLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/sound/Volume.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include "block/block.pb.h"
#include "friend/friend.pb.h"
#include "island/visitor.pb.h"
#include "master/item_master.pb.h"
#include "present/coin_present.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendListLayer);

namespace {

using DataType = FriendListLayoutData::DataType;
using Row = FriendListLayer::Row;
using Rows = FriendListLayer::Rows;

// OnOpen mutes these and OnClose unmutes them, so both must use the same list.
const std::vector<Volume::Type> MutedSounds{Volume::Type::CharacterSe, Volume::Type::Voice};

/// The name of the player's tree, or nothing when the items know no such tree.
std::string TreeName(const MasterHandler& master, const std::string& treeId)
{
    if (treeId.empty())
        return {};
    const auto row = master.Item().GetOrDefault(treeId);
    return row ? row->name() : std::string();
}

/// What every row of a player takes from their summary.
template<typename RowType>
Ref<RowType> UserRow(const ::common::SimpleUserInfo& user)
{
    // A builder fills in the rest afterwards, and some overwrite the rank or the tag set here.
    auto row = Make<RowType>();
    row->mycode = user.mycode();
    row->verificationIconType = user.verification_icon_type();
    row->homName = user.hom().name();
    row->homThumbUrl = user.hom().thumb_url();
    // The first entry stands for the player. The test is needed because index 0 of an empty
    // repeated field is out of range.
    row->pomletThumbUrl = user.pomlet_list().empty() ? std::string() : user.pomlet_list(0).thumb_url();
    row->isFriend = user.is_friend();
    row->friendPointRank = user.friend_point_rank();
    row->favoriteId = user.friend_tag_id();
    return row;
}

/// The local day of a server time.
DateTime LocalDay(std::int64_t time)
{
    // Cutting off the time of day makes two moments of one local day compare equal, which
    // DatedRows relies on.
    return DateTime::FromUnixMilliseconds(time).ToLocal().Date();
}

/// Adds rows under date headers: a header before the first row of each new day, and the row before a header loses
/// its separator. The days go on from the rows already shown.
class DatedRows {
public:
    // The member pointer names the field that holds a shown row's time: visitTime for visitors,
    // createTime for the history of presents.
    DatedRows(Rows& built, const Rows& shown, DataType headerType, std::int64_t FriendListLayoutData::* time)
        : built(built), shown(shown), headerType(headerType)
    {
        // Starting from the day of the last row shown keeps a page that goes on within that day
        // from opening with a second header for it.
        if (!shown.empty())
            day = LocalDay((*shown.back()).*time);
    }

    void Add(Row row, std::int64_t time)
    {
        const DateTime date = LocalDay(time);
        // Rows of 3 May, 3 May and 2 May come out as header, row, row, header, row, and the second
        // row loses its line. An unset day means nothing is shown yet, so the first row gets a
        // header as well.
        if (!day || date != *day) {
            // When a new day opens a further page, the row above its header is not in this page
            // but is the last one already on the list, so that one loses its line.
            if (!built.empty())
                built.back()->HideLine();
            else if (!shown.empty())
                shown.back()->HideLine();
            day = date;
            built.push_back(Make<FriendListLayoutData>(headerType, std::string(), time));
        }
        built.push_back(std::move(row));
    }

private:
    // Both vectors are held by reference and must outlive this object. The shown rows must not be
    // appended to until the page is built.
    Rows& built;
    const Rows& shown;
    DataType headerType;
    std::optional<DateTime> day;
};

} // namespace

void FriendListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(scroll, listLayout, nodata, noFilterdDataText, noApplyingDataButton, bg, scrollRefresh);
    // These two may be missing from a scene, so ShowSearchWords tests them before use.
    OPTIONAL_FIELDS(searchNotFoundText, requestSentText);
}

Task<> FriendListLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    scrollRefresh->onMore.Connect(this, [this] { OnMore(); });
    // The action is looked up in `kept` at the click, so a Setup that runs after opening can still
    // supply it.
    noApplyingDataButton->SetOnClick(this, [this] {
        if (kept.onRandomVisit)
            kept.onRandomVisit();
    });
    HideNoData();
    SetMute(true, MutedSounds);
    co_await AbstractSubLayer::OnOpen();
}

Task<> FriendListLayer::OnClose(CloseMode mode)
{
    SetMute(false, MutedSounds);
    co_await AbstractSubLayer::OnClose(mode);
}

// Set-ups

void FriendListLayer::ResetReply()
{
    // OnMore goes by which reply is set. One left over from an earlier list would make it ask for
    // pages of that list.
    listReply = nullptr;
    sentRequestListReply = nullptr;
    incomingRequestListReply = nullptr;
    returnListReply = nullptr;
    blockListReply = nullptr;
    receiveCoinPresentList = nullptr;
    receiveCoinPresentHistory = nullptr;
    officialIslandListReply = nullptr;
}

void FriendListLayer::Initialize()
{
    // Has to run before the rows are built: the builders take an empty friendInfoDatas to mean a
    // first page, and would otherwise leave out a header that the new list needs.
    ResetScroll();
    friendInfoDatas.clear();
    mycodeDictionary.clear();
    HideNoData();
}

void FriendListLayer::Keep(const Actions& actions)
{
    // An empty action leaves the one from an earlier Setup in place, so a caller need not pass
    // them all each time.
    if (actions.buttonAction)
        kept.buttonAction = actions.buttonAction;
    if (actions.onRandomVisit)
        kept.onRandomVisit = actions.onRandomVisit;
    if (actions.getSendList)
        kept.getSendList = actions.getSendList;
}

bool FriendListLayer::FirstPageHasMore() const
{
    // Only the friend-type lists can come back empty with pages still to follow.
    return listReply && listReply->next_offset() >= 0;
}

void FriendListLayer::SetupList(ListType kind, bool isFilterOn, const Actions& actions)
{
    // The callbacks come from `kept`, but showFriendPoint and screenSrcCode only from the
    // argument. A Setup that passes {} here therefore gets their defaults and still has its
    // callbacks.
    FriendListRowContext context{.buttonAction = kept.buttonAction,
                                 .getSendList = kept.getSendList,
                                 .canSendCount = canSendCount,
                                 .showFriendPoint = actions.showFriendPoint,
                                 .screenSrcCode = actions.screenSrcCode};
    listLayout->Setup({}, std::move(context));
    noFilterdDataText->SetActive(false);
    // A first page can be empty while the server has more to give; then no message is shown.
    if (friendInfoDatas.empty() && !FirstPageHasMore()) {
        // An empty list under a filter gets the filter's message instead of its own. A search
        // always gets its own, whatever the filter.
        const bool filtered = isFilterOn && kind != ListType::Search;
        // The messages are looked up by the number of the list type, so their order in the scene
        // must follow the enum. A type past the end has no message.
        if (const auto index = static_cast<std::size_t>(kind); index < nodata.size())
            nodata[index]->SetActive(!filtered);
        noFilterdDataText->SetActive(filtered);
    }
    // try_emplace keeps the first row of a player who appears more than once, such as a visitor
    // who came twice. Headers have no mycode and stay out.
    for (const Row& row : friendInfoDatas)
        if (!row->mycode.empty())
            mycodeDictionary.try_emplace(row->mycode, row);
    listLayout->UpdateSource(friendInfoDatas, kind);
}

void FriendListLayer::Setup(const MasterHandler& master, Ref<const ::friend_::ListReply> reply, ListType kind,
                            bool visitableList, bool isOnFilter,
                            Callback<void(Ref<const ::friend_::ListReply>, ListType)> more,
                            FriendDefine::OpenSelectType openSelectType, const Actions& actions)
{
    ResetReply();
    listReply = std::move(reply);
    // Set before the rows are built, because CreateOtherFriendInfoDatas reads it to decide on the
    // header of the featured list.
    listType = kind;
    lastOpenTime = 0;
    onMore = std::move(more);
    Keep(actions);
    Initialize();
    // Kept with the select type below so that AddList builds later pages in the same form. A
    // Friend list gets rows with coin data, but the same kind with visitableList set gets plain
    // ones.
    otherFriendForm = visitableList || (kind != ListType::Friend && kind != ListType::SearchInFriend);
    pageSelectType = openSelectType;
    // The reply is dereferenced here, so it must not be null; a failed call has to be dealt with
    // before Setup.
    friendInfoDatas = otherFriendForm ? CreateOtherFriendInfoDatas(master, *listReply, openSelectType)
                                      : CreateFriendInfoDatas(master, *listReply);
    SetupList(kind, isOnFilter, actions);
}

void FriendListLayer::Setup(const MasterHandler& master, Ref<const ::friend_::GetSentRequestListReply> reply,
                            ListType kind, MoreAction<::friend_::GetSentRequestListReply> more, const Actions& actions)
{
    ResetReply();
    sentRequestListReply = std::move(reply);
    listType = kind;
    lastOpenTime = 0;
    onMoreSentRequest = std::move(more);
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateRequestDatas(master, sentRequestListReply->requests());
    // The actions were kept above, so the empty set here loses no callback.
    SetupList(kind, false, {});
}

void FriendListLayer::Setup(const MasterHandler& master, Ref<const ::friend_::GetIncomingRequestListReply> reply,
                            ListType kind, MoreAction<::friend_::GetIncomingRequestListReply> more,
                            const Actions& actions)
{
    ResetReply();
    incomingRequestListReply = std::move(reply);
    listType = kind;
    lastOpenTime = 0;
    onMoreIncomingRequest = std::move(more);
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateRequestDatas(master, incomingRequestListReply->requests());
    SetupList(kind, false, {});
}

void FriendListLayer::Setup(Ref<const ::island::ReturnListReply> reply, std::int64_t openTime,
                            MoreAction<::island::ReturnListReply> more, const Actions& actions)
{
    ResetReply();
    returnListReply = std::move(reply);
    listType = ListType::Visitor;
    // Must be set before the rows are built, since HasNewBadge compares each visit with it.
    lastOpenTime = openTime;
    onMoreVisitor = std::move(more);
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateVisitorDatas(*returnListReply);
    SetupList(ListType::Visitor, false, actions);
}

void FriendListLayer::Setup(Ref<const ::block::ListReply> reply, MoreAction<::block::ListReply> more,
                            const Actions& actions)
{
    ResetReply();
    blockListReply = std::move(reply);
    listType = ListType::Blocking;
    onMoreBlock = std::move(more);
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateBlockDatas(*blockListReply);
    SetupList(ListType::Blocking, false, {});
}

void FriendListLayer::Setup(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentList> reply,
                            MoreAction<::present::ReceiveCoinPresentList> more, const Actions& actions)
{
    ResetReply();
    receiveCoinPresentList = std::move(reply);
    listType = ListType::ReceiveCoin;
    onMoreReceiveCoin = std::move(more);
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateReceiveCoinDatas(master, *receiveCoinPresentList);
    SetupList(ListType::ReceiveCoin, false, actions);
}

void FriendListLayer::Setup(const MasterHandler& master,
                            const std::vector<Ref<const ::common::SimpleUserInfo>>& senders, int sendable,
                            Callback<void(int)> overPopup, const Actions& actions)
{
    // Must be set before SetupList, which copies it into the context given to the rows.
    canSendCount = sendable;
    ResetReply();
    listType = ListType::ReturnCoin;
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateReturnCoinInfoDatas(master, senders);
    // Gets the number of rows, not of senders: empty and repeated senders are already left out. It
    // runs before the list is shown.
    if (overPopup)
        overPopup(static_cast<int>(friendInfoDatas.size()));
    SetupList(ListType::ReturnCoin, false, actions);
}

void FriendListLayer::Setup(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentHistory> reply,
                            MoreAction<::present::ReceiveCoinPresentHistory> more, const Actions& actions)
{
    ResetReply();
    receiveCoinPresentHistory = std::move(reply);
    listType = ListType::ReceiveCoinHistory;
    onMoreReceiveCoinHistory = std::move(more);
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateReceiveCoinHistoryDatas(master, *receiveCoinPresentHistory);
    SetupList(ListType::ReceiveCoinHistory, false, actions);
}

void FriendListLayer::Setup(Ref<const ::friend_::OfficialIslandListReply> reply, const Actions& actions)
{
    ResetReply();
    // This list has no further pages: OnMore does not look at this reply.
    officialIslandListReply = std::move(reply);
    listType = ListType::Official;
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateOfficialIslandDatas(*officialIslandListReply);
    SetupList(ListType::Official, false, {});
}

void FriendListLayer::SetupMyShops(Ref<const ::friend_::ListReply> reply, bool isOnFilter,
                                   Callback<void(Ref<const ::friend_::ListReply>, ListType)> more,
                                   const Actions& actions)
{
    ResetReply();
    listReply = std::move(reply);
    listType = ListType::MyShopOpenFriend;
    // Shares listReply and onMore with the friend lists; the list type that OnMore passes along
    // tells the callback which list is asking. Further pages must go to AddShops, as AddList would
    // build friend rows from the same kind of reply.
    onMore = std::move(more);
    Keep(actions);
    Initialize();
    friendInfoDatas = CreateMyShopInfoDatas(*listReply);
    SetupList(ListType::MyShopOpenFriend, isOnFilter, {});
}

// Further pages

void FriendListLayer::UpdateAdditionalList(Rows rows)
{
    for (Row& row : rows) {
        // The dictionary takes its reference before the row is moved into the list, because the
        // move leaves `row` empty.
        if (!row->mycode.empty())
            mycodeDictionary.try_emplace(row->mycode, row);
        friendInfoDatas.push_back(std::move(row));
    }
    Refresh();
}

void FriendListLayer::Refresh()
{
    listLayout->UpdateSource(friendInfoDatas, listType);
}

void FriendListLayer::AddList(const MasterHandler& master, Ref<const ::friend_::ListReply> reply)
{
    // Replacing the reply is what moves paging on: OnMore reads next_offset from the newest page,
    // while the rows of earlier pages stay in friendInfoDatas.
    listReply = std::move(reply);
    UpdateAdditionalList(otherFriendForm ? CreateOtherFriendInfoDatas(master, *listReply, pageSelectType)
                                         : CreateFriendInfoDatas(master, *listReply));
}

void FriendListLayer::AddList(const MasterHandler& master, Ref<const ::friend_::GetSentRequestListReply> reply)
{
    sentRequestListReply = std::move(reply);
    UpdateAdditionalList(CreateRequestDatas(master, sentRequestListReply->requests()));
}

void FriendListLayer::AddList(const MasterHandler& master, Ref<const ::friend_::GetIncomingRequestListReply> reply)
{
    incomingRequestListReply = std::move(reply);
    UpdateAdditionalList(CreateRequestDatas(master, incomingRequestListReply->requests()));
}

void FriendListLayer::AddList(Ref<const ::island::ReturnListReply> reply)
{
    returnListReply = std::move(reply);
    // The page is built in full before any of it is appended, so the builder still sees the last
    // row of the previous page and can go on with its day.
    UpdateAdditionalList(CreateVisitorDatas(*returnListReply));
}

void FriendListLayer::AddList(Ref<const ::block::ListReply> reply)
{
    blockListReply = std::move(reply);
    UpdateAdditionalList(CreateBlockDatas(*blockListReply));
}

void FriendListLayer::AddList(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentList> reply)
{
    receiveCoinPresentList = std::move(reply);
    UpdateAdditionalList(CreateReceiveCoinDatas(master, *receiveCoinPresentList));
}

void FriendListLayer::AddList(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentHistory> reply)
{
    receiveCoinPresentHistory = std::move(reply);
    // As with visitors, the rows already shown decide whether this page opens with a date header.
    UpdateAdditionalList(CreateReceiveCoinHistoryDatas(master, *receiveCoinPresentHistory));
}

void FriendListLayer::AddShops(Ref<const ::friend_::ListReply> reply)
{
    listReply = std::move(reply);
    UpdateAdditionalList(CreateMyShopInfoDatas(*listReply));
}

// Paging

template<typename Reply>
bool FriendListLayer::More(const Ref<const Reply>& reply, const MoreAction<Reply>& callback)
{
    // The result tells whether a page was asked for, and OnMore stops at the first reply that
    // gives true. A negative next_offset marks the last page, and an empty callback switches
    // paging off.
    if (!reply || reply->next_offset() < 0 || !callback)
        return false;
    callback(reply);
    return true;
}

void FriendListLayer::OnMore()
{
    // Makes the same tests as More, but is written out because this callback also takes the list
    // type.
    if (listReply && listReply->next_offset() >= 0 && onMore) {
        onMore(listReply, listType);
        return;
    }
    if (More(sentRequestListReply, onMoreSentRequest) || More(incomingRequestListReply, onMoreIncomingRequest) ||
        More(returnListReply, onMoreVisitor) || More(blockListReply, onMoreBlock) ||
        More(receiveCoinPresentList, onMoreReceiveCoin))
        return;
    More(receiveCoinPresentHistory, onMoreReceiveCoinHistory);
}

void FriendListLayer::Reloaded()
{
    scrollRefresh->Reset();
}

// Changes to the rows shown

void FriendListLayer::HideNoData()
{
    for (const Ref<Node>& message : nodata)
        message->SetActive(false);
    noFilterdDataText->SetActive(false);
    // Puts the usual words for a search without result back, in case a sent request had changed
    // them.
    ShowSearchWords(false);
}

void FriendListLayer::ShowSearchWords(bool requestSent)
{
    // Where a scene has both texts, just one of them is on at a time.
    if (searchNotFoundText)
        searchNotFoundText->SetActive(!requestSent);
    if (requestSentText)
        requestSentText->SetActive(requestSent);
}

void FriendListLayer::ShowNoData()
{
    // Called after a removal: the message may appear only once the last row has gone.
    if (!friendInfoDatas.empty())
        return;
    if (const auto index = static_cast<std::size_t>(listType); index < nodata.size())
        nodata[index]->SetActive(true);
    noFilterdDataText->SetActive(false);
}

void FriendListLayer::RemoveItem(const Row& given)
{
    // The row may be one of those held here, which goes below.
    const Row row = given; // NOLINT(performance-unnecessary-copy-initialization)
    const auto found = std::ranges::find(friendInfoDatas, row);
    if (found == friendInfoDatas.end())
        return;
    friendInfoDatas.erase(found);
    ShowNoData();
    // The entry may lead to another row of the same player. With two rows of one player it leads
    // to the first, so removing the second must leave it alone.
    if (const auto entry = mycodeDictionary.find(row->mycode); entry != mycodeDictionary.end() && entry->second == row)
        mycodeDictionary.erase(entry);
    Refresh();
}

bool FriendListLayer::RemoveItem(const std::string& mycode, ListType kind, bool requestSent)
{
    const auto entry = mycodeDictionary.find(mycode);
    // The caller names the list it means, so a change meant for another list than the one shown
    // leaves this one untouched and returns false.
    if (kind != listType || entry == mycodeDictionary.end())
        return false;
    // Taken out before the entry is erased, since the erase ends the life of `entry->second`, and
    // the row is still needed to find it in the list.
    const Row row = entry->second;
    mycodeDictionary.erase(entry);
    if (const auto found = std::ranges::find(friendInfoDatas, row); found != friendInfoDatas.end())
        friendInfoDatas.erase(found);
    // A player leaves the search's answer because the request went: the search did find them, and its empty-list
    // message says where the request waits.
    ShowSearchWords(kind == ListType::Search && requestSent);
    ShowNoData();
    Refresh();
    return true;
}

void FriendListLayer::Clear()
{
    // With no reply left, OnMore has nothing to page from until the next Setup or added page.
    ResetReply();
    friendInfoDatas.clear();
    mycodeDictionary.clear();
    Refresh();
}

void FriendListLayer::SendCoin(const Row& row)
{
    if (std::ranges::find(friendInfoDatas, row) == friendInfoDatas.end())
        return;
    // One player may have several presents in the list, so every row of theirs is marked as sent,
    // not just the one pressed. The cast skips headers and rows without coin data.
    for (const Row& shown : friendInfoDatas)
        if (auto* present = dynamic_cast<CoinPresentLayoutData*>(shown.Get());
            present && shown->mycode == row->mycode) {
            present->canReturn = false;
            present->canSend = false;
            present->coinPresentSent = true;
        }
    Refresh();
}

void FriendListLayer::ReceiveCoin(const Row& row)
{
    if (std::ranges::find(friendInfoDatas, row) == friendInfoDatas.end())
        return;
    // Unlike SendCoin, this changes only the given row, as each present is received by itself. The
    // list refers to the same object, so the change shows after Refresh.
    if (auto* present = dynamic_cast<CoinPresentLayoutData*>(row.Get())) {
        present->recieved = true;
        present->canRecieve = false;
    }
    Refresh();
}

void FriendListLayer::ReceiveCoinBulk()
{
    // More tests the callback, so emptying it ends paging for this list until a Setup supplies a
    // new one.
    onMoreReceiveCoin = {};
    for (const Row& row : friendInfoDatas)
        if (auto* present = dynamic_cast<CoinPresentLayoutData*>(row.Get())) {
            present->recieved = true;
            present->canRecieve = false;
        }
    Refresh();
}

void FriendListLayer::SetCanRecieveAll(bool value)
{
    // Rows start with canRecieve true from their builder; this switches them together. Rows
    // without coin data are passed over.
    for (const Row& row : friendInfoDatas)
        if (auto* present = dynamic_cast<CoinPresentLayoutData*>(row.Get()))
            present->canRecieve = value;
    Refresh();
}

void FriendListLayer::SetCanSendAll(bool value)
{
    for (const Row& row : friendInfoDatas)
        if (auto* present = dynamic_cast<CoinPresentLayoutData*>(row.Get()))
            present->canSend = value;
    Refresh();
}

Rows FriendListLayer::SelectDefaultSendList(int count)
{
    // The order is turned round in the list itself, so what is shown matches what is returned, and
    // a second call would turn it back. With A, B, C, D and a count of 2 the list shows D, C, B, A
    // and the result is D, C.
    std::ranges::reverse(friendInfoDatas);
    Refresh();
    // The count is raised to 0 before the cast, because a negative number would become a huge
    // unsigned one and select every row. A count above the number of rows takes them all.
    const auto taken = std::min(static_cast<std::size_t>(std::max(count, 0)), friendInfoDatas.size());
    return {friendInfoDatas.begin(), friendInfoDatas.begin() + static_cast<std::ptrdiff_t>(taken)};
}

void FriendListLayer::SetPaddingTop(int value)
{
    topInset = static_cast<float>(value);
    const Ref<RectTransform> view = scroll->Rectangle();
    // The top offset counts downwards as negative, and the safe area is cut to a whole number: a
    // padding of 120 with a safe area of 44.7 gives -(120 + 44) = -164.
    view->SetOffsetMax(
        {view->OffsetMax().x, -(topInset + static_cast<float>(static_cast<int>(GetSafeAreaSize().top)))});
}

void FriendListLayer::SetPaddingBottom(int value)
{
    bottomInset = static_cast<float>(value);
    const Ref<RectTransform> view = scroll->Rectangle();
    // At the bottom the offset is positive: a padding of 80 with a safe area of 34 gives 114.
    view->SetOffsetMin(
        {view->OffsetMin().x, bottomInset + static_cast<float>(static_cast<int>(GetSafeAreaSize().bottom))});
}

void FriendListLayer::ResetScroll()
{
    scroll->ScrollToTop();
}

void FriendListLayer::SetBgColor(Color color)
{
    bg->SetColor(color);
}

bool FriendListLayer::HasNewBadge(std::int64_t lastVisitTime) const
{
    // With a last opening at 1000, a visit at 1500 is new and one at 1000 is not. A time of 0
    // never gets a badge.
    return lastVisitTime >= 1 && lastVisitTime > lastOpenTime;
}

// Builders

Rows FriendListLayer::CreateFriendInfoDatas(const MasterHandler& master, const ::friend_::ListReply& reply) const
{
    Rows rows;
    for (const ::friend_::FriendInfo& info : reply.friend_infos()) {
        // Uses the row type with coin data, which SendCoin and the methods that switch all rows
        // look for with their cast.
        auto row = UserRow<CoinPresentLayoutData>(info.user_info());
        row->listNo = info.list_no();
        row->harvest = info.can_harvest();
        row->water = info.can_water();
        row->canSend = info.can_send_coin_present();
        // Not taken from the reply: rows start out receivable, and SetCanRecieveAll can change
        // that later.
        row->canRecieve = true;
        row->receivedCoin = info.received_coin_present();
        row->coinPresentSent = info.coin_present_sent();
        row->otherText = TreeName(master, info.user_info().tree_item_id());
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows FriendListLayer::CreateOtherFriendInfoDatas(const MasterHandler& master, const ::friend_::ListReply& reply,
                                                 FriendDefine::OpenSelectType openSelectType) const
{
    Rows rows;
    // Only the first page gets this header: on later ones friendInfoDatas already holds rows.
    if (listType == ListType::Featured && friendInfoDatas.empty())
        rows.push_back(Make<FriendListLayoutData>(DataType::FeaturedHeader, Localize("おすすめ"), 0));
    for (const ::friend_::FriendInfo& info : reply.friend_infos()) {
        auto row = UserRow<FriendListLayoutData>(info.user_info());
        row->listNo = info.list_no();
        row->createTime = info.create_time();
        row->harvest = info.can_harvest();
        row->water = info.can_water();
        row->otherText = TreeName(master, info.user_info().tree_item_id());
        row->openSelectType = openSelectType;
        rows.push_back(std::move(row));
    }
    return rows;
}

// One builder serves sent and incoming requests, since it uses only members that both kinds of
// entry have.
Rows FriendListLayer::CreateRequestDatas(const MasterHandler& master, const auto& requests) const
{
    Rows rows;
    for (const auto& request : requests) {
        auto row = UserRow<CoinPresentLayoutData>(request.user_info());
        row->listNo = request.list_no();
        // Replaces the rank that UserRow copied, so it has to come after that call.
        row->friendPointRank = ::friend_enum::NONE_RANK;
        row->canRecieve = true;
        row->otherText = TreeName(master, request.user_info().tree_item_id());
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows FriendListLayer::CreateVisitorDatas(const ::island::ReturnListReply& reply) const
{
    Rows rows;
    DatedRows dated(rows, friendInfoDatas, DataType::VisitorHeader, &FriendListLayoutData::visitTime);
    int index = 0;
    for (const ::island::VisitorInfo& visitor : reply.visitors()) {
        auto row = UserRow<FriendListLayoutData>(visitor.user_info());
        // Counts the visitors of this page only; the date headers that DatedRows puts between them
        // take no number.
        row->listNo = index++;
        row->visitTime = visitor.visit_time();
        // A visit has one action type, so at most one of these four flags is set. Another type
        // leaves them all false.
        row->water = visitor.visitor_action_type() == ::visitor_enum::VAT_WATER;
        row->harvest = visitor.visitor_action_type() == ::visitor_enum::VAT_HARVEST;
        row->food = visitor.visitor_action_type() == ::visitor_enum::VAT_FEED;
        row->patrol = visitor.visitor_action_type() == ::visitor_enum::VAT_PATROL;
        row->newBadge = HasNewBadge(visitor.visit_time());
        dated.Add(std::move(row), visitor.visit_time());
    }
    return rows;
}

Rows FriendListLayer::CreateBlockDatas(const ::block::ListReply& reply) const
{
    Rows rows;
    int index = 0;
    for (const ::block::BlockUserInfo& blocked : reply.block_user_infos()) {
        auto row = UserRow<FriendListLayoutData>(blocked.user_info());
        row->listNo = index++;
        // A blocked player's row shows neither rank nor tag, whatever their summary holds.
        row->friendPointRank = ::friend_enum::NONE_RANK;
        row->favoriteId = ::friend_enum::TAGID_NONE;
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows FriendListLayer::CreateReceiveCoinDatas(const MasterHandler& master,
                                             const ::present::ReceiveCoinPresentList& reply) const
{
    Rows rows;
    int index = 0;
    for (const ::present::ReceiveCoinPresentInfo& present : reply.receive_info_list()) {
        auto row = UserRow<CoinPresentLayoutData>(present.user());
        row->listNo = index++;
        row->coinPresentId = present.coin_present_id();
        row->canReturn = present.can_return();
        // Comes from the reply, so a present taken earlier is marked as such from the start, while
        // canRecieve begins as true for every row.
        row->recieved = present.received();
        row->canRecieve = true;
        row->receiveCoinCount = present.receive_coin();
        row->otherText = TreeName(master, present.user().tree_item_id());
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows FriendListLayer::CreateReturnCoinInfoDatas(const MasterHandler& master,
                                                const std::vector<Ref<const ::common::SimpleUserInfo>>& senders) const
{
    Rows rows;
    int index = 0;
    for (const Ref<const ::common::SimpleUserInfo>& sender : senders) {
        // The number is the place among the senders, so those left out leave gaps: for A, nothing,
        // A, B the rows are A with 0 and B with 3.
        const int listNo = index++;
        // A player who sent several presents gets one row, as the return goes to the player and
        // not to a present.
        if (!sender || std::ranges::any_of(rows, [&](const Row& row) { return row->mycode == sender->mycode(); }))
            continue;
        auto row = UserRow<CoinPresentLayoutData>(*sender);
        row->listNo = listNo;
        row->canRecieve = true;
        row->otherText = TreeName(master, sender->tree_item_id());
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows FriendListLayer::CreateReceiveCoinHistoryDatas(const MasterHandler& master,
                                                    const ::present::ReceiveCoinPresentHistory& reply) const
{
    Rows rows;
    // Groups by the time of receipt, which is also stored as createTime so that the next page can
    // read the last day from it.
    DatedRows dated(rows, friendInfoDatas, DataType::ReceiveCoinHistoryHeader, &FriendListLayoutData::createTime);
    int index = 0;
    for (const ::present::ReceiveCoinPresentInfo& present : reply.receive_history_list()) {
        auto row = UserRow<FriendListLayoutData>(present.user());
        row->listNo = index++;
        row->createTime = present.receive_time();
        row->otherText = TreeName(master, present.user().tree_item_id());
        dated.Add(std::move(row), present.receive_time());
    }
    return rows;
}

Rows FriendListLayer::CreateOfficialIslandDatas(const ::friend_::OfficialIslandListReply& reply) const
{
    // The header is added before any island, so this list has a row even when the reply holds
    // none.
    Rows rows{Make<FriendListLayoutData>(DataType::OfficialHeader, "List", 0)};
    for (const ::friend_::FriendInfo& info : reply.list()) {
        auto row = UserRow<FriendListLayoutData>(info.user_info());
        row->listNo = info.list_no();
        row->createTime = info.create_time();
        row->harvest = info.can_harvest();
        row->water = info.can_water();
        // Clears the tag that UserRow copied, as official islands are shown without one.
        row->favoriteId = ::friend_enum::TAGID_NONE;
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows FriendListLayer::CreateMyShopInfoDatas(const ::friend_::ListReply& reply) const
{
    Rows rows;
    int index = 0;
    for (const ::friend_::FriendInfo& info : reply.friend_infos()) {
        auto row = UserRow<FriendListLayoutData>(info.user_info());
        row->listNo = index++;
        // The shop's name takes the place where other lists put the name of the player's tree.
        row->otherText = info.my_shop_name();
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Verant::Pomlet
