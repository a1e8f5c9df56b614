#pragma once

#include "app/core/AbstractHandler.h"
#include "app/park/hotel/ParkVoxHotelItemData.h"
#include "engine/core/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace master {
class ClientVoxHotelBgmMaster;
class ClientVoxHotelRoomTypeMaster;
class ClientVoxHotelServiceFoodMaster;
} // namespace master
namespace pomlet {
class PomletInfo;
}
namespace voxhotel {
class VoxHotelRoomResponse;
}

namespace Verant::Pomlet::Park {

using PomletItemDataList = std::vector<Ref<ParkVoxHotelPomletItemData>>;

/// The choices gathered while a check-in is prepared: the room, the creatures, the food and the music.
struct ParkVoxHotelCheckInInfo {
    std::optional<ParkVoxHotelRoomItemData> RoomData;
    PomletItemDataList SelectPomletData;
    std::optional<ParkVoxHotelFoodItemData> FoodData;
    std::optional<ParkVoxHotelBgmItemData> BgmData;

    void SetRoomData(std::optional<ParkVoxHotelRoomItemData> data) { RoomData = std::move(data); }
    void SetSelectPomletData(PomletItemDataList data) { SelectPomletData = std::move(data); }
    void SetFoodData(std::optional<ParkVoxHotelFoodItemData> data) { FoodData = std::move(data); }
    void SetBgmData(std::optional<ParkVoxHotelBgmItemData> data) { BgmData = std::move(data); }
};

/// The member's stay at the club's hotel as the client knows it, and the one caller of the hotel's service: it
/// fetches the stay, checks creatures in, changes the stay and checks out, and after each answer takes the whole stay
/// from the reply and gives the creatures that stay a full belly and no smell. A change that the server refuses, or
/// a member whose membership has ended, changes nothing here and answers false.
class ParkVoxHotelDetail final : public AbstractHandler {
public:
    static constexpr int CheckInSatiationValue = 100;
    static constexpr int CheckInSmellValue = 0;

    explicit ParkVoxHotelDetail(IAppHandlers& appHandlers, Callback<> openExpiredVoxPopup = {});

    /// Fetches the stay; false when the call failed, and the model is as it was.
    Task<bool> Load();
    void UpdateRoomData(const ::voxhotel::VoxHotelRoomResponse& reply);

    bool IsRoomExpired() const;
    bool IsFoodExpired() const;
    bool IsBgmExpired() const;
    std::string GetNewRoomId() const;
    std::string GetNewFoodId() const;
    std::string GetNewBgmId() const;
    /// Replaces a choice that is no longer on offer with the first one that is; true only when that was done.
    Task<bool> RoomDataExpirationCheck();

    Task<bool> ChangePomlet(std::vector<std::string> uids);
    Task<bool> ChangeRoom(std::string roomId);
    Task<bool> ChangeFood(std::string foodId);
    Task<bool> ChangeBgm(std::string bgmId);
    Task<bool> UpdateRoom(std::vector<std::string> uids, std::string roomId, std::string foodId, std::string bgmId);
    Task<bool> CheckInAndUpdateRoom(ParkVoxHotelCheckInInfo info);
    Task<bool> CheckOut();
    void UpdatePomletProperty(const std::vector<std::string>& uids);

    const std::vector<Ref<const ::pomlet::PomletInfo>>& SelectPomletInfos() const { return selectPomletInfos; }
    /// The same list object for the model's life, emptied and refilled at each refresh.
    const std::shared_ptr<PomletItemDataList>& SelectPomletItemData() const { return selectPomletItemData; }
    const std::vector<std::string>& SelectPomletIds() const { return selectPomletIds; }

    std::string SelectRoomId;
    Ref<const ::master::ClientVoxHotelRoomTypeMaster> SelectRoomData;
    std::optional<ParkVoxHotelRoomItemData> SelectRoomItemData;
    std::string SelectFoodId;
    Ref<const ::master::ClientVoxHotelServiceFoodMaster> SelectFoodData;
    std::optional<ParkVoxHotelFoodItemData> SelectFoodItemData;
    std::string SelectBgmId;
    Ref<const ::master::ClientVoxHotelBgmMaster> SelectBgmData;
    std::optional<ParkVoxHotelBgmItemData> SelectBgmItemData;
    DateTime CheckInDateTime;
    bool CheckedIn = false;

private:
    bool IsMember() const;
    /// The rows that are on offer now, and whether one that ends has passed its end.
    template<typename Row>
    static bool Expired(const Ref<const Row>& row);

    std::vector<Ref<const ::pomlet::PomletInfo>> selectPomletInfos;
    std::shared_ptr<PomletItemDataList> selectPomletItemData;
    std::vector<std::string> selectPomletIds;
    Callback<> openExpiredVoxPopup;
};

} // namespace Verant::Pomlet::Park
