/*
 * Keeps the local picture of the player's hotel stay in step with the server. Each successful
 * reply, whether to a load, a change, a check-in or a check-out, passes through UpdateRoomData,
 * which rebuilds the whole state from it; a failed call leaves that state as it was. The single
 * changes and the replacement of expired choices share UpdateRoom, which sends the complete stay
 * each time. Alongside, the creatures' own properties are marked as staying or not, and that has
 * to respect when the list of guests is replaced.
 */
#include "app/park/hotel/ParkVoxHotelDetail.h"

#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/hotel/VoxHotelBgmMasterRepository.h"
#include "app/master/hotel/VoxHotelRoomTypeMasterRepository.h"
#include "app/master/hotel/VoxHotelServiceFoodMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Shared.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "master/setting_master.pb.h"
#include "master/vox_hotel_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "voxhotel/voxhotel.client.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

// The list of creatures is created once and later refilled in place, so it is never null, even
// before the first load.
ParkVoxHotelDetail::ParkVoxHotelDetail(IAppHandlers& appHandlers, Callback<> openExpiredVoxPopup)
    : AbstractHandler(appHandlers),
      selectPomletItemData(std::make_shared<PomletItemDataList>()),
      openExpiredVoxPopup(std::move(openExpiredVoxPopup))
{}

Task<bool> ParkVoxHotelDetail::Load()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::voxhotel::VoxHotelClient(invoker).GetRoom(::common::Empty()); });
    if (result.Error)
        co_return false;
    UpdateRoomData(*result.Result);
    co_return true;
}

void ParkVoxHotelDetail::UpdateRoomData(const ::voxhotel::VoxHotelRoomResponse& reply)
{
    // The infos are filled first because the two lists below are built from them; all three
    // therefore share the reply's order.
    selectPomletInfos.clear();
    for (const ::pomlet::PomletInfo& info : reply.pomlet_info_list())
        selectPomletInfos.push_back(Share(info));
    selectPomletItemData->clear();
    for (const auto& info : selectPomletInfos)
        selectPomletItemData->push_back(
            Make<ParkVoxHotelPomletItemData>(*info, Master().Pomlet().GetOrDefault(info->pomlet_id()).Get(), true));
    selectPomletIds.clear();
    for (const auto& info : selectPomletInfos)
        selectPomletIds.push_back(info->pomlet_uid());

    // The id is kept even when the master has no such room. The item is reset first, so that an
    // unknown id leaves it empty and does not show the former room.
    SelectRoomId = reply.room_type_id();
    SelectRoomData = Master().VoxHotelRoomType().GetOrDefault(SelectRoomId);
    SelectRoomItemData.reset();
    if (SelectRoomData)
        SelectRoomItemData.emplace(SelectRoomData.Get(), Master().VoxHotelRoomType().GetRoomNo(SelectRoomId), false,
                                   true, true);

    SelectFoodId = reply.service_food_id();
    SelectFoodData = Master().VoxHotelServiceFood().GetOrDefault(SelectFoodId);
    SelectFoodItemData.reset();
    // The item table is searched by the food row's item id, so an unknown food has no item at all.
    if (SelectFoodData)
        SelectFoodItemData.emplace(SelectFoodData.Get(), Master().Item().GetOrDefault(SelectFoodData->item_id()).Get(),
                                   Master().VoxHotelServiceFood().GetFoodNo(SelectFoodId), false, true, true);

    SelectBgmId = reply.bgm_id();
    SelectBgmData = Master().VoxHotelBgm().GetOrDefault(SelectBgmId);
    SelectBgmItemData.reset();
    // Unlike room and food, the music depends on its id and not on its master row: a track without
    // a row still gets a record. The id is itself an item id, which is why it goes straight into
    // the item table.
    if (!SelectBgmId.empty()) {
        const auto item = Master().Item().GetOrDefault(SelectBgmId);
        ParkVoxHotelBgmItemData record(SelectBgmData.Get(), item.Get(), Master().VoxHotelBgm().GetBgmNo(SelectBgmId),
                                       false, true, true, true);
        // A track that the item table does not know still keeps its id.
        record.ItemId = SelectBgmId;
        SelectBgmItemData = std::move(record);
    }

    CheckInDateTime = TimeUtility::ServerTimeToUtcDateTime(reply.last_checked_in_at());
    // A stay is recognised by its guests: a reply without creatures means that nobody is checked
    // in, whatever room it names.
    CheckedIn = !selectPomletInfos.empty();
}

template<typename Row>
bool ParkVoxHotelDetail::Expired(const Ref<const Row>& row)
{
    // A missing row does not count as expired, and an end of 0 means no end. The end itself still
    // belongs to the valid time: with an end of 1000 ms, a clock at 1000 is in time and one at
    // 1001 is too late.
    return row && row->end_at() != 0 && row->end_at() < TimeUtility::GetCurrentUnixTimestampMillis();
}

bool ParkVoxHotelDetail::IsRoomExpired() const
{
    return Expired(SelectRoomData);
}

bool ParkVoxHotelDetail::IsFoodExpired() const
{
    return Expired(SelectFoodData);
}

bool ParkVoxHotelDetail::IsBgmExpired() const
{
    return Expired(SelectBgmData);
}

std::string ParkVoxHotelDetail::GetNewRoomId() const
{
    const auto valid = Master().VoxHotelRoomType().GetValidRoomTypeMasters();
    // The first valid room replaces an expired one. If none is valid, or the room has not expired,
    // the present id is returned, which RoomDataExpirationCheck reads as no change.
    return IsRoomExpired() && !valid.empty() ? valid.front()->id() : SelectRoomId;
}

std::string ParkVoxHotelDetail::GetNewFoodId() const
{
    const auto valid = Master().VoxHotelServiceFood().GetValidServiceFoodMasters();
    return IsFoodExpired() && !valid.empty() ? valid.front()->id() : SelectFoodId;
}

std::string ParkVoxHotelDetail::GetNewBgmId() const
{
    const auto valid = Master().VoxHotelBgm().GetValidBgmMasters();
    // Takes item_id, where room and food take id, because the music of a stay is identified by its
    // item.
    return IsBgmExpired() && !valid.empty() ? valid.front()->item_id() : SelectBgmId;
}

Task<bool> ParkVoxHotelDetail::RoomDataExpirationCheck()
{
    if (!CheckedIn)
        co_return false;
    std::string room = GetNewRoomId();
    std::string food = GetNewFoodId();
    std::string bgm = GetNewBgmId();
    // Without a difference no request is sent. If just the room has expired, the request carries
    // the new room with the present food and music.
    if (room == SelectRoomId && food == SelectFoodId && bgm == SelectBgmId)
        co_return false;
    // Only a switch that the server took is told.
    co_return co_await UpdateRoom(selectPomletIds, std::move(room), std::move(food), std::move(bgm));
}

Task<bool> ParkVoxHotelDetail::ChangePomlet(std::vector<std::string> uids)
{
    // The request describes the whole stay, so each of these four changes repeats the present
    // values for the parts it leaves alone.
    co_return co_await UpdateRoom(std::move(uids), SelectRoomId, SelectFoodId, SelectBgmId);
}

Task<bool> ParkVoxHotelDetail::ChangeRoom(std::string roomId)
{
    co_return co_await UpdateRoom(selectPomletIds, std::move(roomId), SelectFoodId, SelectBgmId);
}

Task<bool> ParkVoxHotelDetail::ChangeFood(std::string foodId)
{
    co_return co_await UpdateRoom(selectPomletIds, SelectRoomId, std::move(foodId), SelectBgmId);
}

Task<bool> ParkVoxHotelDetail::ChangeBgm(std::string bgmId)
{
    co_return co_await UpdateRoom(selectPomletIds, SelectRoomId, SelectFoodId, std::move(bgmId));
}

bool ParkVoxHotelDetail::IsMember() const
{
    return UserModel().Account().IsVoxMember().Value();
}

// The arguments are copies on purpose: they are used after the co_await, and the callers pass
// members that UpdateRoomData overwrites.
Task<bool> ParkVoxHotelDetail::UpdateRoom(std::vector<std::string> uids, std::string roomId, std::string foodId,
                                          std::string bgmId)
{
    // Membership is tested before anything is sent. The notice is optional, but the result is
    // false with or without it.
    if (!IsMember()) {
        if (openExpiredVoxPopup)
            openExpiredVoxPopup();
        co_return false;
    }
    ::voxhotel::VoxHotelRoomUpdateRequest request;
    for (const std::string& uid : uids)
        request.add_pomlet_uid_list(uid);
    request.set_room_type_id(roomId);
    request.set_service_food_id(foodId);
    request.set_bgm_id(bgmId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::voxhotel::VoxHotelClient(invoker).UpdateRoom(request); });
    // Nothing local has been touched yet, so a failed change needs no undoing.
    if (result.Error)
        co_return false;
    // Those who leave the room are no longer staying.
    for (const std::string& uid : selectPomletIds)
        if (std::ranges::find(uids, uid) == uids.end())
            if (const Ref<PomletProperty> pomlet = UserModel().Account().GetPomletProperty(uid))
                pomlet->SetIsStayingHotel(false);
    // With A and B staying and a new list of B and C, the loop above has released A, and this
    // marks B and C, so B's values are set again too.
    UpdatePomletProperty(uids);
    // Comes last because it replaces selectPomletIds, which the loop above needs in order to find
    // those who left.
    UpdateRoomData(*result.Result);
    co_return true;
}

// Takes the information by value, so later changes to the selection cannot affect a check-in that
// is waiting for its reply.
Task<bool> ParkVoxHotelDetail::CheckInAndUpdateRoom(ParkVoxHotelCheckInInfo info)
{
    if (!IsMember()) {
        if (openExpiredVoxPopup)
            openExpiredVoxPopup();
        co_return false;
    }
    ::voxhotel::VoxHotelRoomUpdateRequest request;
    std::vector<std::string> uids;
    for (const Ref<ParkVoxHotelPomletItemData>& pomlet : info.SelectPomletData) {
        // The ids go into the request and into a list of their own, which marks the creatures once
        // the server has agreed.
        request.add_pomlet_uid_list(pomlet->PomletUId());
        uids.push_back(pomlet->PomletUId());
    }
    // A stay without food or music asks for none.
    request.set_room_type_id(info.RoomData ? info.RoomData->RoomId : std::string());
    request.set_service_food_id(info.FoodData ? info.FoodData->FoodId : std::string());
    request.set_bgm_id(info.BgmData ? info.BgmData->ItemId : std::string());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::voxhotel::VoxHotelClient(invoker).CheckInAndUpdateRoom(request); });
    if (result.Error)
        co_return false;
    // The price is taken from the local wallet after the server's success alone; a price of 100 is
    // booked as -100.
    UserModel().Operator().AddCurrencyInLocal(0, -Master().Setting().VoxHotelSetting().check_in_dd(), 0);
    UpdatePomletProperty(uids);
    UpdateRoomData(*result.Result);
    co_return true;
}

// Membership is not asked for here, so a player whose membership has lapsed can still bring the
// creatures home.
Task<bool> ParkVoxHotelDetail::CheckOut()
{
    // Copied before the reply is applied, since UpdateRoomData replaces selectPomletIds and the
    // loop below would no longer find those who left.
    const std::vector<std::string> leaving = selectPomletIds;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::voxhotel::VoxHotelClient(invoker).CheckOut(::common::Empty()); });
    if (result.Error)
        co_return false;
    UpdateRoomData(*result.Result);
    for (const std::string& uid : leaving)
        if (const Ref<PomletProperty> pomlet = UserModel().Account().GetPomletProperty(uid))
            pomlet->SetIsStayingHotel(false);
    co_return true;
}

// Gives the listed creatures the satiation and smell of a hotel guest and marks them as staying.
// It changes local properties alone, so callers run it after the server has accepted the list.
void ParkVoxHotelDetail::UpdatePomletProperty(const std::vector<std::string>& uids)
{
    for (const std::string& uid : uids) {
        const Ref<PomletProperty> pomlet = UserModel().Account().GetPomletProperty(uid);
        // An id that the account does not know is skipped, and the others are still updated.
        if (!pomlet)
            continue;
        ::pomlet::FeedInfo feed = pomlet->FeedInfo();
        // Changed on a copy and set back whole, so the other feeding values stay as they were; the
        // smell below is handled alike.
        feed.set_satiation(CheckInSatiationValue);
        pomlet->SetFeedInfo(feed);
        ::pomlet::SmellInfo smell = pomlet->SmellInfo();
        smell.set_smell(CheckInSmellValue);
        pomlet->SetSmellInfo(smell);
        pomlet->SetIsStayingHotel(true);
    }
}

} // namespace Verant::Pomlet::Park
