/*
 * Turns taps on the front desk and on the room's bell into hotel popups. Each tap starts a
 * coroutine that locks the weak service handler, awaits the stay, clears the check-in choices and
 * rings the bell before it opens anything. The front desk then picks one of four popups from the
 * stay and the account, while the room menu has a single one.
 */
#include "app/park/hotel/room/ParkObjectVoxHotelMenus.h"

#include "app/master/MasterHandler.h"
#include "app/master/hotel/VoxHotelBgmMasterRepository.h"
#include "app/master/hotel/VoxHotelServiceFoodMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkDefines.h"
#include "app/park/hotel/ParkVoxHotelContractPopups.h"
#include "app/park/hotel/ParkVoxHotelRoomServicePopupLayer.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "engine/scene/Fields.h"
#include "master/item_master.pb.h"
#include "master/vox_hotel_master.pb.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkObjectVoxHotelFrontMenu);
REGISTER_COMPONENT(ParkObjectVoxHotelRoomMenu);

void ParkObjectVoxHotelFrontMenu::OnClick()
{
    OnClickAsync().Forget();
}

Task<> ParkObjectVoxHotelFrontMenu::OnClickAsync()
{
    // The strong reference lives as long as the coroutine, so the handler stays alive across the
    // awaits below.
    const Ref<ParkVoxHotelServiceHandler> hotel = hotelHandlers.Lock();
    // A stay that could not be fetched has been told by its error.
    if (!hotel || !co_await hotel->LoadHotelDetail())
        co_return;
    // Drops the choices of a check-in that was begun and left.
    hotel->OnChangeCheckInInfo({});
    hotel->SoundHandler().PlaySystemSe(SeType::HotelBell);
    // Asked before the membership, so that a running stay can still be looked at after the
    // membership has ended.
    if (hotel->GetHotelDetail()->CheckedIn) {
        co_await ParkVoxHotelConfirmContractDetailsPopupLayer::Open(hotel);
        co_return;
    }
    if (!hotel->UserModel().Account().IsVoxMember().Value()) {
        hotel->OpenExpiredVoxPopup();
        co_return;
    }
    if (hotel->UserModel().Account().StoragePomletPropertyList().empty()) {
        co_await ParkVoxHotelNotAvailablePopupLayer::Open(hotel);
        co_return;
    }
    SetDefaultCheckInInfo(*hotel);
    co_await ParkVoxHotelTermsOfServicePopupLayer::Open(hotel);
}

void ParkObjectVoxHotelFrontMenu::SetDefaultCheckInInfo(ParkVoxHotelServiceHandler& hotel)
{
    ParkVoxHotelCheckInInfo info;
    const MasterHandler& master = hotel.Master();
    // With no food on offer the choice stays unset and the check-in goes on; the music below is
    // treated alike.
    if (const auto foods = master.VoxHotelServiceFood().GetValidServiceFoodMasters(); !foods.empty())
        info.SetFoodData(ParkVoxHotelFoodItemData(
            foods.front().Get(), master.Item().GetOrDefault(foods.front()->item_id()).Get(), 1, false, true, true));
    if (const auto music = master.VoxHotelBgm().GetValidBgmMasters(); !music.empty())
        info.SetBgmData(ParkVoxHotelBgmItemData(music.front().Get(),
                                                master.Item().GetOrDefault(music.front()->item_id()).Get(), 1, false,
                                                true, true, true));
    // Replaces the blank record set by OnClickAsync, and has to happen before the terms popup
    // opens.
    hotel.OnChangeCheckInInfo(std::move(info));
}

void ParkObjectVoxHotelRoomMenu::OnClick()
{
    OnClickAsync().Forget();
}

Task<> ParkObjectVoxHotelRoomMenu::OnClickAsync()
{
    const Ref<ParkVoxHotelServiceHandler> hotel = hotelHandlers.Lock();
    if (!hotel || !co_await hotel->LoadHotelDetail())
        co_return;
    hotel->OnChangeCheckInInfo({});
    hotel->SoundHandler().PlaySystemSe(SeType::HotelBell);
    co_await ParkVoxHotelRoomServicePopupLayer::Open(hotel);
}

} // namespace Verant::Pomlet::Park
