/*
 * Loads the hotel stay once, shares it with whoever holds the handler, and wraps popups, scene
 * moves and the check-out after an ended membership around it. The stay, the fetching flag and the
 * weak room pointer are the state the methods share. LoadHotelDetail has to be awaited before the
 * stay is read. The void methods that start a coroutine forget it, so their callers neither wait
 * nor learn the outcome. A check-out made here is noted in the local save data, from where
 * TellOfKeptCheckOut picks up the park's notice.
 */
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneLoadParam.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/hotel/ParkVoxHotelPopups.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "master/setting_master.pb.h"

namespace Verant::Pomlet::Park {

namespace Key = ParkDefines::SceneArgumentKey;

ParkVoxHotelServiceHandler::ParkVoxHotelServiceHandler(IAppHandlers& appHandlers, Ref<ISoundHandler> soundHandler,
                                                       Weak<ParkHandlerBase> room)
    : AbstractHandler(appHandlers), soundHandler(std::move(soundHandler)), room(std::move(room))
{}

Task<bool> ParkVoxHotelServiceHandler::LoadHotelDetail()
{
    if (hotelDetail)
        co_return true;
    // Callers that come during a fetch start none of their own. They answer from the stay itself,
    // so when the first load fails, all those waiting get false.
    if (fetching) {
        co_await WaitUntil(this, [this] { return !fetching; });
        co_return static_cast<bool>(hotelDetail);
    }
    // Raised before the first co_await, so that no second caller slips in between the test and the
    // fetch. The guard lowers it on the failed path too; otherwise the waiters would hang.
    const auto busy = RaiseFlag(fetching);
    const auto detail = Make<ParkVoxHotelDetail>(AppHandlers(), Callback<>(this, [this] { OpenExpiredVoxPopup(); }));
    // Only a stay that came is kept: after a failure the next call asks again.
    if (!co_await detail->Load())
        co_return false;
    // Set while the flag is still up, so a waiter that wakes finds the stay in place.
    hotelDetail = detail;
    co_return true;
}

void ParkVoxHotelServiceHandler::OpenHelp(ExternalUrlPage page)
{
    OpenHelpAsync(page).Forget();
}

Task<> ParkVoxHotelServiceHandler::OpenHelpAsync(ExternalUrlPage page)
{
    const auto web = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    if (web)
        co_await web->Setup(page, true, {}, {});
}

void ParkVoxHotelServiceHandler::OpenHotelDescription()
{
    OpenHotelDescriptionAsync().Forget();
}

Task<> ParkVoxHotelServiceHandler::OpenHotelDescriptionAsync()
{
    co_await ParkVoxHotelDescriptionPopupLayer::Open(Ref<ParkVoxHotelServiceHandler>(this));
}

void ParkVoxHotelServiceHandler::MoveHotelFront()
{
    SceneHandler().LoadScene(SceneType::Park, SceneLoadParam::DefaultVoxHotelLoadParam,
                             {{std::string(Key::ChangeRoomType), ParkDefines::ChangeChatRoomType::Direct},
                              {std::string(Key::NextGateId), std::string(ParkDefines::ParkDefaultGateId)},
                              {std::string(Key::NextAreaId), std::string(ParkDefines::ParkHotelFrontSquareAreaId)},
                              {std::string(Key::FromVoxMap), false}});
}

void ParkVoxHotelServiceHandler::MoveHotelRoom(bool showAnimation)
{
    SceneHandler().LoadScene(
        SceneType::Park, SceneLoadParam::DefaultVoxHotelLoadParam,
        {{std::string(Key::ShowHotel), true}, {std::string(Key::ShowHotelAnimation), showAnimation}});
}

void ParkVoxHotelServiceHandler::OpenExpiredVoxPopup()
{
    // The room is held weakly, and once it is gone nothing opens.
    if (const Ref<ParkHandlerBase> target = room.Lock())
        target->Popups().OpenExpiredVoxPopup(std::string(ParkDefines::ParkHotelFrontSquareAreaId));
}

Ref<GlobalHeader> ParkVoxHotelServiceHandler::GetGlobalHeader() const
{
    const Ref<ParkHandlerBase> target = room.Lock();
    return target ? target->GetGlobalHeader() : nullptr;
}

void ParkVoxHotelServiceHandler::CheckOutIfMembershipEnded(bool tellLater)
{
    CheckOutIfMembershipEndedAsync(tellLater).Forget();
}

Task<> ParkVoxHotelServiceHandler::CheckOutIfMembershipEndedAsync(bool tellLater)
{
    // Only a stay of a membership that has ended is checked out here.
    if (UserModel().Account().IsVoxMember().Value())
        co_return;
    // The order matters: a failed load leaves hotelDetail null, and the short circuit keeps it
    // from being read.
    if (!co_await LoadHotelDetail() || !hotelDetail->CheckedIn)
        co_return;
    // The word for the player is left only after a check-out that worked; after a failure a later
    // call tries again.
    if (!co_await hotelDetail->CheckOut())
        co_return;
    // A player leaving the club is told on the island, one whose membership notice leads on is told by the next room.
    LocalData().SetValue(tellLater ? LocalSaveKey::ShowIslandHotelCheckedOut : LocalSaveKey::ShowParkHotelCheckedOut,
                         true);
}

void ParkVoxHotelServiceHandler::TellOfKeptCheckOut()
{
    if (LocalData().GetValue<bool>(LocalSaveKey::ShowParkHotelCheckedOut, false))
        TellOfCheckOut().Forget();
}

Task<> ParkVoxHotelServiceHandler::TellOfCheckOut()
{
    // Kept until the popup is there, so that one that could not open tells it at a later visit.
    if (co_await ParkVoxHotelCheckOutExpiredPopupLayer::Open(Ref<ILayerHandler>(&LayerHandler()), soundHandler, {}))
        LocalData().SetValue(LocalSaveKey::ShowParkHotelCheckedOut, false);
}

void ParkVoxHotelServiceHandler::ShowDescriptionOnFirstVisit(const std::string& areaId)
{
    if (areaId != ParkDefines::ParkEntranceGateAreaId && areaId != ParkDefines::ParkHotelFrontSquareAreaId)
        return;
    const std::int64_t opens = Master().Setting().VoxHotelSetting().start_at();
    // An opening time of 0 means no waiting. With 5000, a visit at 4999 returns without setting
    // the flag, so a visit from 5000 on still shows the description.
    if (LocalData().GetValue<bool>(LocalSaveKey::ShowedVoxHotelDescription, false) ||
        (opens != 0 && TimeUtility::GetCurrentUnixTimestampMillis() < opens))
        return;
    // Saved before the popup opens, so that walking into the other area meanwhile does not open a
    // second one.
    LocalData().SetValue(LocalSaveKey::ShowedVoxHotelDescription, true);
    OpenHotelDescription();
}

} // namespace Verant::Pomlet::Park
