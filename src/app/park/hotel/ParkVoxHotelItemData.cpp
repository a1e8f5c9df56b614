/*
 * Turns master rows and a creature's server record into the plain records that the hotel's lists
 * and popups show. The constructors copy out what they need, so a finished record does not depend
 * on the row it came from. Room, food and music records share one route for their dates: SetPeriod
 * calls VoxHotelPeriod::Of and stores its three results. A placeholder returns early and keeps the
 * header's defaults for everything but its flags.
 */
#include "app/park/hotel/ParkVoxHotelItemData.h"

#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/text/StringExtentions.h"
#include "engine/core/Unicode.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "master/vox_hotel_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

VoxHotelPeriod VoxHotelPeriod::Of(std::int64_t startAt, std::int64_t endAt)
{
    // An endAt of 0 means no end, yet endDate is filled all the same, so isLimit has to be tested
    // before the text is shown.
    VoxHotelPeriod period;
    period.endDate = TimeUtility::ToPomletDateString(TimeUtility::ServerTimeToUtcDateTime(endAt));
    period.isLimit = endAt > 0;
    // A calendar month is added to the start: a choice that began on 10 March stays new until the
    // same time on 10 April. A startAt of 0 is never new.
    period.isNew =
        startAt > 0 && TimeUtility::CurrentUtc() < TimeUtility::ServerTimeToUtcDateTime(startAt).AddMonths(1);
    return period;
}

void ParkVoxHotelChoiceData::SetPeriod(std::int64_t startAt, std::int64_t endAt)
{
    const VoxHotelPeriod period = VoxHotelPeriod::Of(startAt, endAt);
    EndDate = period.endDate;
    IsLimit = period.isLimit;
    IsNew = period.isNew;
}

ParkVoxHotelRoomItemData::ParkVoxHotelRoomItemData(const ::master::ClientVoxHotelRoomTypeMaster* itemData, int roomNo,
                                                   bool isComingSoon, bool isUse, bool isSelect)
    : IsComingSoon(isComingSoon)
{
    // A null row gives the same empty record as a coming-soon one, except that IsComingSoon stays
    // false.
    if (isComingSoon || !itemData)
        return;
    RoomId = itemData->id();
    RoomName = itemData->name();
    RoomDiscription = itemData->description();
    Thumbnail = itemData->thumbnail();
    RoomNo = roomNo;
    SetPeriod(itemData->start_at(), itemData->end_at());
    IsUse = isUse;
    IsSelect = isSelect;
}

ParkVoxHotelFoodItemData::ParkVoxHotelFoodItemData(const ::master::ClientVoxHotelServiceFoodMaster* itemData,
                                                   const ::master::ClientItemMst* itemMaster, int foodNo,
                                                   bool isComingSoon, bool isUse, bool isSelect)
    : IsComingSoon(isComingSoon)
{
    if (isComingSoon || !itemData)
        return;
    FoodId = itemData->id();
    ItemId = itemData->item_id();
    FoodNo = foodNo;
    // Name and description come from the item master, not from the food's own row; without an item
    // row both stay empty while the ids and dates are still set.
    if (itemMaster) {
        FoodName = itemMaster->name();
        FoodDiscription = StringExtentions::WithLineBreaks(itemMaster->description());
    }
    SetPeriod(itemData->start_at(), itemData->end_at());
    IsUse = isUse;
    IsSelect = isSelect;
}

ParkVoxHotelBgmItemData::ParkVoxHotelBgmItemData(const ::master::ClientVoxHotelBgmMaster* itemData,
                                                 const ::master::ClientItemMst* itemMaster, int bgmNo,
                                                 bool isNotPossession, bool isUse, bool isSelect, bool showTitle)
    : IsNotPossession(isNotPossession), ShowTitle(showTitle)
{
    if (isNotPossession)
        return;
    // A track without a hotel row gets an empty BgmId and no period; the item detail reads the
    // empty id as a track that is not the hotel's own.
    BgmId = itemData ? itemData->id() : std::string();
    if (itemMaster) {
        ItemId = itemMaster->id();
        BgmName = itemMaster->name();
        BgmDiscription = StringExtentions::WithLineBreaks(itemMaster->description());
    } else if (itemData) {
        ItemId = itemData->item_id();
    }
    BgmNo = bgmNo;
    if (itemData)
        SetPeriod(itemData->start_at(), itemData->end_at());
    IsUse = isUse;
    IsSelect = isSelect;
}

ParkVoxHotelPomletItemData::ParkVoxHotelPomletItemData(const ::pomlet::PomletInfo& pomletInfo,
                                                       const ::master::ClientPomletMaster* pomletMaster, bool isSelect)
    : pomletUId(pomletInfo.pomlet_uid()),
      pomletId(pomletInfo.pomlet_id()),
      thumbnail(pomletInfo.image_url()),
      pomletName(pomletInfo.name()),
      pomletShortName(ShortName(pomletInfo.name())),
      isYamiPomlet(pomletMaster && pomletMaster->category() == ::pomlet_enum::YAMI),
      isSelect(isSelect)
{
    const DateTime birth = TimeUtility::ServerTimeToUtcDateTime(pomletInfo.birth_time()).ToLocal();
    // The test for a time above zero keeps an unset birth time from being taken for a real date.
    isBirth = pomletInfo.birth_time() > 0 && Birthday::IsBirthday(birth, TimeUtility::GetLocalTimeZoneOffsetToUtc());
}

std::string ParkVoxHotelPomletItemData::ShortName(const std::string& name)
{
    if (Utf16Length(name) <= MaxPomletNameCount)
        return name;
    // The index counts UTF-16 units while substr counts bytes, hence the conversion. "ABCDEFGH"
    // has 8 units and becomes "ABCDEF..."; if a two-unit character fills units 5 and 6, index 6
    // falls inside it, so the cut moves back to 5.
    return name.substr(0, GraphemeStartAtOrBefore(name, Utf16IndexToOffset(name, MaxPomletNameCount - 1))) + "...";
}

} // namespace Verant::Pomlet::Park
