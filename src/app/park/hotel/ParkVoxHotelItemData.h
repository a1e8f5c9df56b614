#pragma once

#include "app/Prelude.h"

#include <string>

namespace master {
class ClientItemMst;
class ClientPomletMaster;
class ClientVoxHotelBgmMaster;
class ClientVoxHotelRoomTypeMaster;
class ClientVoxHotelServiceFoodMaster;
} // namespace master
namespace pomlet {
class PomletInfo;
}

namespace Verant::Pomlet::Park {

/// When a hotel choice ends as a date text, whether it is limited, and whether it began less than a month ago.
struct VoxHotelPeriod {
    std::string endDate;
    bool isLimit = false;
    bool isNew = false;

    static VoxHotelPeriod Of(std::int64_t startAt, std::int64_t endAt);
};

/// What every choice in the hotel's lists shows beside its own data: when it ends, whether it is limited or new, and
/// whether it is the one in use and the one selected.
struct ParkVoxHotelChoiceData {
    std::string EndDate;
    bool IsLimit = false;
    bool IsNew = false;
    bool IsUse = false;
    bool IsSelect = false;

protected:
    /// The end date and the marks of a choice offered from `startAt` to `endAt`.
    void SetPeriod(std::int64_t startAt, std::int64_t endAt);
};

/// One guest room type as the hotel's lists show it; a coming-soon record stands for one still to come.
struct ParkVoxHotelRoomItemData : ParkVoxHotelChoiceData {
    std::string RoomId;
    int RoomNo = 0;
    std::string RoomName;
    std::string RoomDiscription;
    std::string Thumbnail;
    bool IsComingSoon = false;

    ParkVoxHotelRoomItemData() = default;
    ParkVoxHotelRoomItemData(const ::master::ClientVoxHotelRoomTypeMaster* itemData, int roomNo, bool isComingSoon,
                             bool isUse, bool isSelect);
};

/// One service food as the hotel's lists show it.
struct ParkVoxHotelFoodItemData : ParkVoxHotelChoiceData {
    std::string FoodId;
    std::string ItemId;
    int FoodNo = 0;
    std::string FoodName;
    std::string FoodDiscription;
    bool IsComingSoon = false;

    ParkVoxHotelFoodItemData() = default;
    ParkVoxHotelFoodItemData(const ::master::ClientVoxHotelServiceFoodMaster* itemData,
                             const ::master::ClientItemMst* itemMaster, int foodNo, bool isComingSoon, bool isUse,
                             bool isSelect);
};

/// One music track: the hotel's own, or one the player owns as an island music item (no master row, number -1).
struct ParkVoxHotelBgmItemData : ParkVoxHotelChoiceData {
    std::string BgmId;
    /// Names the track everywhere in the hotel.
    std::string ItemId;
    int BgmNo = -1;
    std::string BgmName;
    std::string BgmDiscription;
    bool IsNotPossession = false;
    bool ShowTitle = false;
    bool HideDotLine = false;

    ParkVoxHotelBgmItemData() = default;
    ParkVoxHotelBgmItemData(const ::master::ClientVoxHotelBgmMaster* itemData,
                            const ::master::ClientItemMst* itemMaster, int bgmNo, bool isNotPossession, bool isUse,
                            bool isSelect, bool showTitle);
};

/// One creature that stays, or could stay, at the hotel, as the hotel's screens show it.
class ParkVoxHotelPomletItemData final : public Object {
public:
    static constexpr int MaxPomletNameCount = 7;

    ParkVoxHotelPomletItemData(const ::pomlet::PomletInfo& pomletInfo, const ::master::ClientPomletMaster* pomletMaster,
                               bool isSelect);

    const std::string& PomletUId() const { return pomletUId; }
    const std::string& PomletId() const { return pomletId; }
    const std::string& Thumbnail() const { return thumbnail; }
    const std::string& PomletName() const { return pomletName; }
    const std::string& PomletShortName() const { return pomletShortName; }
    bool IsBirth() const { return isBirth; }
    bool IsYamiPomlet() const { return isYamiPomlet; }
    bool IsSelect() const { return isSelect; }
    void SetIsSelect(bool value) { isSelect = value; }

    /// A name longer than seven UTF-16 units is cut to six, never inside a character, and "..." follows.
    static std::string ShortName(const std::string& name);

private:
    std::string pomletUId;
    std::string pomletId;
    std::string thumbnail;
    std::string pomletName;
    std::string pomletShortName;
    bool isBirth = false;
    bool isYamiPomlet = false;
    bool isSelect = false;
};

} // namespace Verant::Pomlet::Park
