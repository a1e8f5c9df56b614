/*
 * Fetches the friends who can be joined page by page, keeps them in a list shared with the layer,
 * and takes the player to the room of the friend chosen. Search text, order and tag filters shape
 * each request, and a new search or a closed sort popup's choice loads again from offset 0. Public
 * and callback entry points start coroutines that nobody awaits, so the layer is held weakly and
 * looked up again after each wait. Rows changed or appended in place need UpdateLayer before they
 * show. What depends on the current room comes in through `links`.
 */
#include "app/park/social/ParkJoinUpHandler.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendDefine.h"
#include "app/friend/FriendSortSelectPopupLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/AbstractNetworkHandler.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkUtils.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Shared.h"

#include "chatgen1/roadmap/roadmap.client.h"
#include "enum/chat_gen1_enum.pb.h"
#include "enum/friend_enum.pb.h"
#include "friend/join.client.h"
#include "friend/tag.client.h"
#include "user/user_setting.client.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Verant::Pomlet::Park {

namespace {

/// The join list's own filters by the favourite tags, each under its key, in the order in which they are read and
/// sent. The friend screens keep filters of their own.
constexpr std::array<std::pair<LocalSaveKey, ::friend_enum::FriendFilterType>, 5> FriendFilterTypeDictionary{{
    {LocalSaveKey::JoinFriendFilterTypeTag0, ::friend_enum::TAG_0},
    {LocalSaveKey::JoinFriendFilterTypeTag1, ::friend_enum::TAG_1},
    {LocalSaveKey::JoinFriendFilterTypeTag2, ::friend_enum::TAG_2},
    {LocalSaveKey::JoinFriendFilterTypeTag3, ::friend_enum::TAG_3},
    {LocalSaveKey::JoinFriendFilterTypeTag4, ::friend_enum::TAG_4},
}};

/// The order that the list opens with on a device that has chosen none.
constexpr const char* DefaultOrderName = "FriendpointDesc";

} // namespace

ParkJoinUpFriendListData::ParkJoinUpFriendListData(const ::friend_::JoinFriendInfo& info, std::string areaName,
                                                   bool enable)
    : Mycode(info.friend_info().user_info().mycode()),
      HomThumbnail(info.friend_info().user_info().hom().thumb_url()),
      Name(info.friend_info().user_info().hom().name()),
      AreaId(info.area_id()),
      AreaName(std::move(areaName)),
      FriendPointRank(info.friend_info().user_info().friend_point_rank()),
      Enable(enable),
      RoomType(info.chat_room_type()),
      FriendTagId(info.friend_info().user_info().friend_tag_id())
{
    // Only the first creature counts: of three, `pomlets[0]` is taken. With none, both fields stay
    // empty, and the cell hides the creature's disc.
    if (const auto& pomlets = info.friend_info().user_info().pomlet_list(); !pomlets.empty()) {
        PomletThumbnail = pomlets[0].thumb_url();
        PomletId = pomlets[0].pomlet_id();
    }
}

// The sort setting is built here because requests, the layer's setup and the popup dereference it
// without a test.
ParkJoinUpHandler::ParkJoinUpHandler(IAppHandlers& appHandlers, RoomLinks roomLinks)
    : AbstractHandler(appHandlers), links(std::move(roomLinks))
{
    InitializeFriendSortSetting();
}

ParkJoinUpHandler::~ParkJoinUpHandler() = default;

// Rebuilds the setting from what ApplySortSetting stored. A tag key that was never written reads
// as false, so a new device starts with no tag filter.
void ParkJoinUpHandler::InitializeFriendSortSetting()
{
    const std::string stored = LocalData().GetString(LocalSaveKey::JoinFriendOrderType, DefaultOrderName);
    const auto order = FriendDefine::ParseOrderType(stored, ::friend_enum::FRIEND_DESC);
    std::vector<::friend_enum::FriendFilterType> filters;
    for (const auto& [key, filter] : FriendFilterTypeDictionary)
        if (LocalData().GetBool(key, false))
            filters.push_back(filter);
    friendSortSetting = Make<FriendSortSetting>(order, std::move(filters));
}

// Opening

void ParkJoinUpHandler::OpenJoinUpLayer()
{
    OpenJoinUpLayerFlow().Forget();
}

// The thumbnail upload, the hidden setting and the first page are awaited in turn before the layer
// is added, so its Setup receives finished data in one go.
Task<> ParkJoinUpHandler::OpenJoinUpLayerFlow()
{
    if (links.uploadThumbnail)
        co_await links.uploadThumbnail();
    const bool hidden = co_await GetFriendJoinHiddenSetting();
    // Cleared before the request, which sends this text; otherwise the search of the last visit
    // would narrow the new list.
    searchText.clear();
    dataList = co_await GetJoinUpFriendList(LIMIT, 0);
    const auto layer = co_await LayerHandler().AddLayerAsync<ParkJoinUpFriendLayer>(
        LayerType::Middle, SubLayerType::ParkJoinUpFriendLayer);
    joinUpFriendLayer = layer;
    const IUserAccountModel& account = UserModel().Account();
    const Ref<PomletProperty> main = account.GetMainPomletProperty();
    // The server stores "hidden" while the switch means "visible", hence `!hidden`: a stored true
    // opens with the switch off. A player without a main creature passes empty strings.
    layer->Setup(account.HomThumbUrl(), main ? main->ImageUrl() : std::string(),
                 main ? main->PomletId() : std::string(), !hidden, dataList,
                 FriendDefine::GetOrderTypeName(friendSortSetting->OrderType()), friendSortSetting->IsOrderTypeAsc(),
                 friendSortSetting->IsOnFilter(),
                 {
                     .onJoinUp = {this, [this](const ParkJoinUpFriendListData& row) { OnJoinUp(row); }},
                     .onProfile = links.openProfile,
                     .onToggleValueChanged = {this, [this](bool visible) { SaveFriendJoinHiddenSetting(visible); }},
                     .onMore = {this, [this] { OnMore(); }},
                     .onSearch = {this, [this](const std::string& text) { Search(text); }},
                     .onSortTypeSelect = {this, [this] { OpenSortSelectLayer(); }},
                 });
}

// Both must hold: the layer handler still lists the layer, and the weak reference still leads to
// the one opened here.
bool ParkJoinUpHandler::IsLayerOpen() const
{
    return LayerHandler().Exists(LayerType::Middle, SubLayerType::ParkJoinUpFriendLayer) &&
           static_cast<bool>(joinUpFriendLayer.Lock());
}

void ParkJoinUpHandler::UpdateLayer()
{
    if (const auto layer = joinUpFriendLayer.Lock())
        layer->UpdateDataList(dataList);
}

// Recomputes which friends stand in the player's room, without asking the server again. `dataList`
// is set before the layer is, so an open layer means that it is not null. Without `existsPlayer`
// every row becomes joinable.
void ParkJoinUpHandler::Refresh()
{
    if (!IsLayerOpen())
        return;
    for (ParkJoinUpFriendListData& row : *dataList)
        row.Enable = !links.existsPlayer || !links.existsPlayer(row.Mycode);
    UpdateLayer();
}

// The hidden setting

Task<bool> ParkJoinUpHandler::GetFriendJoinHiddenSetting()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).GetUserSetting({}); });
    // A failed read counts as not hidden, so the switch then opens as on.
    co_return !result.Error && result.Result->friend_join_hidden();
}

void ParkJoinUpHandler::SaveFriendJoinHiddenSetting(bool visible)
{
    SaveFriendJoinHiddenSettingFlow(visible).Forget();
}

Task<> ParkJoinUpHandler::SaveFriendJoinHiddenSettingFlow(bool visible)
{
    ::user::SetUserSettingBoolsRequest request;
    auto& entry = *request.add_settings();
    entry.set_key(::user_setting_enum::FRIEND_JOIN_HIDDEN);
    // Inverted, since the key says hidden: switching visibility on writes false.
    entry.set_value(!visible);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).SetUserSettingsBool(request); });
    // The switch shows what the server keeps: a write that failed puts it back.
    if (result.Error)
        if (const auto layer = joinUpFriendLayer.Lock())
            layer->SetToggle(!visible);
}

// Pages

bool ParkJoinUpHandler::IsDisplayFriendList(const ::friend_::JoinFriendInfo& info) const
{
    // An area that the master data does not know is left out, just like a secret room.
    const auto area = ParkUtils::GetAreaData(ChatMaster(), info.area_id());
    return area && area->RoomEventType() != ::chat_gen1_enum::SECRET_ROOM;
}

// Returns one page and never null: a negative offset or a failed call gives an empty list. A
// failure leaves `nextOffset` as it was, so the next request for more asks for the same page
// again.
Task<std::shared_ptr<JoinUpRows>> ParkJoinUpHandler::GetJoinUpFriendList(int limit, int offset)
{
    auto rows = std::make_shared<JoinUpRows>();
    if (offset < 0)
        co_return rows;
    ::friend_::JoinListParam request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(limit);
    request.set_search_type(::friend_enum::NICKNAME);
    request.set_search_text(searchText);
    request.set_order(friendSortSetting->OrderType());
    // With no filter on, FFT_NONE is sent explicitly instead of leaving the inclusion list empty.
    if (friendSortSetting->IsOnFilter())
        for (const auto filter : *friendSortSetting->FilterSetting())
            request.add_inclusion_list(filter);
    else
        request.add_inclusion_list(::friend_enum::FFT_NONE);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::JoinClient(invoker).GetJoinList(request); });
    if (result.Error)
        co_return rows;
    // Paging follows the server's offset, not the number of rows, because the loop below drops
    // some entries. If 10 come back and 2 are dropped, 8 rows are added, and counting rows would
    // ask for the last 2 again.
    nextOffset = result.Result->next_offset();
    for (const ::friend_::JoinFriendInfo& info : result.Result->join_friend_info_list()) {
        if (!IsDisplayFriendList(info))
            continue;
        const std::string& mycode = info.friend_info().user_info().mycode();
        rows->emplace_back(info, links.getRoomName ? links.getRoomName(info.area_id()) : std::string(),
                           !links.existsPlayer || !links.existsPlayer(mycode));
    }
    co_return rows;
}

void ParkJoinUpHandler::OnMore()
{
    OnMoreFlow().Forget();
}

Task<> ParkJoinUpHandler::OnMoreFlow()
{
    // A search or a new order may replace the list meanwhile: the page still goes to the list it was asked for.
    const std::shared_ptr<JoinUpRows> target = dataList;
    const auto page = co_await GetJoinUpFriendList(LIMIT, nextOffset);
    // If `dataList` was replaced during the wait, the page goes into the old list, which `target`
    // keeps alive, and UpdateLayer simply redraws the new one.
    target->insert(target->end(), page->begin(), page->end());
    UpdateLayer();
}

void ParkJoinUpHandler::Search(const std::string& text)
{
    SearchFlow(text).Forget();
}

// Takes the text by value, since a reference from the caller could be dead once the coroutine
// resumes.
Task<> ParkJoinUpHandler::SearchFlow(std::string text)
{
    searchText = std::move(text);
    co_await ReloadFirstPage();
}

// Puts a new list in place of the old one instead of clearing it, which is what lets OnMoreFlow
// tell the two apart.
Task<> ParkJoinUpHandler::ReloadFirstPage()
{
    dataList = co_await GetJoinUpFriendList(LIMIT, 0);
    UpdateLayer();
}

// Sorting

Task<Ref<const ::friend_::GetTagStateListReply>> ParkJoinUpHandler::GetTagStateListRequest()
{
    // The first successful reply is kept for as long as the handler lives. A failure is not kept,
    // so opening the popup again asks the server again.
    if (tagStateListReplyCache)
        co_return tagStateListReplyCache;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::friend_::TagClient(invoker).GetTagStateList({}); });
    if (result.Error)
        co_return nullptr;
    // Copied because NameUnnamedTags changes the reply, which must happen before it is cached as
    // const.
    auto reply = MakeShared<::friend_::GetTagStateListReply>(*result.Result);
    FriendDefine::NameUnnamedTags(*reply);
    tagStateListReplyCache = reply;
    co_return tagStateListReplyCache;
}

void ParkJoinUpHandler::OpenSortSelectLayer()
{
    OpenSortSelectLayerFlow().Forget();
}

Task<> ParkJoinUpHandler::OpenSortSelectLayerFlow()
{
    const auto tags = co_await GetTagStateListRequest();
    if (!tags)
        co_return;
    const auto popup = co_await LayerHandler().AddLayerAsync<FriendSortSelectPopupLayer>(
        LayerType::Middle, SubLayerType::FriendSortSelectPopupLayer);
    // The popup receives a pointer into the reply; the cache keeps that reply alive after this
    // coroutine has ended.
    popup->Setup({this, [this](Ref<FriendSortSetting> chosen,
                               const std::vector<std::string>&) { ApplySortSetting(std::move(chosen)); }},
                 &tags->tag_state_list(), *friendSortSetting);
    popup->SetActiveHelp(false);
    popup->HideTreeContent();
}

// A null or unchanged setting stores nothing, yet the first page is loaded again in either case. A
// changed one must replace `friendSortSetting` before that load, because the request reads its
// order and filters from there.
void ParkJoinUpHandler::ApplySortSetting(Ref<FriendSortSetting> setting)
{
    if (setting && !setting->IsEqual(*friendSortSetting)) {
        friendSortSetting = setting;
        if (const auto layer = joinUpFriendLayer.Lock())
            layer->SetSortType(FriendDefine::GetOrderTypeName(setting->OrderType()), setting->IsOrderTypeAsc(),
                               setting->IsOnFilter());
        LocalData().SetString(LocalSaveKey::JoinFriendOrderType,
                              FriendDefine::OrderTypeStoredName(setting->OrderType()));
        const auto& filters = setting->FilterSetting();
        // Writes all the keys, not just the chosen ones, so that a tag switched off is cleared.
        // Going from tags 0 and 2 to tag 2 alone stores false for 0 and true for 2.
        for (const auto& [key, filter] : FriendFilterTypeDictionary)
            LocalData().SetBool(key, filters && std::ranges::find(*filters, filter) != filters->end());
        LocalData().Save();
    }
    ReloadFirstPage().Forget();
}

// Joining

void ParkJoinUpHandler::OnJoinUp(const ParkJoinUpFriendListData& row)
{
    OnJoinUpFlow(row).Forget();
}

// Takes the row by value, because the reference handed to OnJoinUp points into a cell, whose copy
// may be replaced or dropped during the waits.
Task<> ParkJoinUpHandler::OnJoinUpFlow(ParkJoinUpFriendListData row)
{
    // Held in a local so that it lasts across every wait below and is released on each way out,
    // whether the join succeeds or not.
    const Hold joining = links.holdRoomWhileJoining ? links.holdRoomWhileJoining() : Hold();
    std::optional<RoomData> room;
    // A gate is joined before any look at membership, so the club rules below concern areas only.
    if (row.RoomType == ParkDefines::RoomTypeGate) {
        room = co_await JoinGate(row);
    } else if (UserModel().Account().IsVoxMember().Value()) {
        room = co_await JoinArea(row);
    } else {
        const RoomData& current = links.roomData();
        const auto& clubMap = ChatMaster().ParkVoxMap();
        // Counts as inside when the current area is on the club's map or the current room has no
        // gate. A player without membership at a normal area with a gate is outside: a friend in
        // the club brings up the notice, and a friend elsewhere is joined directly.
        const bool inside = clubMap.GetVoxAreaInfo(current.AreaId) || current.GateId.empty();
        if (clubMap.GetVoxAreaInfo(row.AreaId)) {
            if (inside) {
                // The membership ran out inside the club: the player is sent out of it.
                if (links.openExpiredVoxPopup)
                    links.openExpiredVoxPopup(std::string(current.AreaId == ParkDefines::ParkHotelLobbyAreaId
                                                              ? ParkDefines::ParkHotelFrontSquareAreaId
                                                              : ParkDefines::ParkEntranceGateAreaId));
                co_return;
            }
            const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
            popup->SetupNotify(Localize("/join先のフレンドがV.O.X.内にいるため/joinできません"), {});
            co_return;
        }
        // Reached only when the friend is outside the club, so the player is about to leave it;
        // the check-out comes before the join request.
        if (inside && links.hotelCheckOutIfNeeded)
            links.hotelCheckOutIfNeeded(true);
        room = co_await JoinArea(row);
    }
    // The join functions have already shown the refusal, if there was one to show.
    if (!room)
        co_return;
    // An empty name means that the lookup did not know the room, so the master data is loaded
    // afresh and asked once more. A room without an area id, such as a gate, is looked up by its
    // gate id.
    if (room->Name.empty()) {
        ChatMaster().Clear();
        co_await ChatMaster().ReloadAllAsync();
        if (links.getRoomName)
            room->Name = links.getRoomName(room->AreaId.empty() ? room->GateId : room->AreaId);
    }
    // The layer closes before the room change is announced. `room` and `row` are moved out last,
    // as nothing reads them afterwards.
    if (const auto layer = joinUpFriendLayer.Lock())
        layer->Close();
    if (links.onJoinUp)
        links.onJoinUp(std::move(*room), std::move(row));
}

// Asks the server for the friend's area, naming the friend as well. Returns nothing when the call
// fails, which tells OnJoinUpFlow to stop there.
Task<std::optional<RoomData>> ParkJoinUpHandler::JoinArea(ParkJoinUpFriendListData row)
{
    ::roadmap::ChangeChatRoomReq request;
    request.set_ar_id(row.AreaId);
    request.set_mv_ty("");
    request.set_fr_myc(row.Mycode);
    // Needs a name: an unnamed temporary would be destroyed at the end of this line, before the
    // call is made.
    const auto unchecked = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).DirectJoinChatRoom(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error) {
        // A call that the room cut short, as it looks for its chat again, says nothing: only a refusal has words.
        if (!result.Error->IsCancel())
            LayerHandler().AddToast(result.Error->Message());
        co_return std::nullopt;
    }
    const ::roadmap::WalkRes& reply = *result.Result;
    // Area id and name come from the reply, not from the row, which may be older. The reply's room
    // keeps the gate of the player's current room, read after the wait.
    RoomData room = RoomDataOf(reply, links.roomData().GateId,
                               links.getRoomName ? links.getRoomName(reply.ar_id()) : std::string());
    co_return room;
}

// The counterpart of JoinArea for gates: the request names only the friend, not the gate, so the
// gate comes from the reply. Without a main creature its id is left unset.
Task<std::optional<RoomData>> ParkJoinUpHandler::JoinGate(ParkJoinUpFriendListData row)
{
    ::roadmap::GateInfoReq request;
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        request.set_pomlet_id(main->PomletId());
    request.set_fr_myc(row.Mycode);
    // Named for the same reason as in JoinArea: it has to last until the call is over.
    const auto unchecked = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GetJoinGateInfo(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error) {
        // A call that the room cut short, as it looks for its chat again, says nothing: only a refusal has words.
        if (!result.Error->IsCancel())
            LayerHandler().AddToast(result.Error->Message());
        co_return std::nullopt;
    }
    RoomData room =
        RoomDataOf(*result.Result, links.getRoomName ? links.getRoomName(result.Result->gt_id()) : std::string());
    // Set after the conversion, so it overrides whatever RoomDataOf chose.
    room.HideKey = false;
    co_return room;
}

} // namespace Verant::Pomlet::Park
