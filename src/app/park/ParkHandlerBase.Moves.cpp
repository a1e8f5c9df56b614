// Going to other rooms of the park, and home.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/park/ParkUtils.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/social/ParkJoinUpFriendListData.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Strings.h"

namespace Verant::Pomlet::Park {

namespace {

using ParkDefines::ChangeChatRoomType;
namespace Key = ParkDefines::SceneArgumentKey;

} // namespace

// Without an own player or a trick handler nothing can hold the player back, so the answer is yes;
// otherwise the trick handler decides.
bool ParkHandlerBase::CanAreaChange() const
{
    return !players->Self() || !zodOvodiActionHandler || zodOvodiActionHandler->CanAreaChange(*players->Self());
}

void ParkHandlerBase::HotelCheckOutIfNeeded(bool tellLater)
{
    if (parkVoxHotelServiceHandler)
        parkVoxHotelServiceHandler->CheckOutIfMembershipEnded(tellLater);
}

bool ParkHandlerBase::IsVoxArea(const std::string& areaId) const
{
    // An area is a vox area exactly when the vox map master data has an entry for it.
    return static_cast<bool>(ChatMaster().ParkVoxMap().GetVoxAreaInfo(areaId));
}

bool ParkHandlerBase::IsVoxHotelArea(const std::string& areaId)
{
    return areaId == ParkDefines::ParkHotelLobbyAreaId;
}

SceneLoadParam ParkHandlerBase::GetSceneLoadParam(const std::string& areaId) const
{
    // The lobby is tested before the vox table: should the table list it too, it still gets the
    // hotel's parameter and not the general vox one.
    if (areaId == ParkDefines::ParkHotelLobbyAreaId)
        return SceneLoadParam::DefaultVoxHotelLoadParam;
    if (ChatMaster().ParkVoxMap().GetVoxAreaInfo(areaId))
        return SceneLoadParam::DefaultVoxLoadParam;
    return SceneLoadParam::DefaultLoadParam;
}

// Leaves for another room chosen by type. Nothing happens until the own player is ready and the
// trick handler allows a change of area.
void ParkHandlerBase::ChangeChatRoom(ChangeChatRoomType type)
{
    if (!players->IsSelfReady() || !CanAreaChange())
        return;
    // The entrance needs a target area worked out first, so it has its own path; the other types
    // hand the next scene only the type and the present room.
    if (type == ChangeChatRoomType::MoveEntranceRoom) {
        MoveToEntranceRoom();
        return;
    }
    isMoving = true;
    // The scene is loaded from the leave task's callback, so the figure finishes leaving before
    // the room is replaced.
    players->Self()->AddLeaveTask({this, [this, type] {
                                       SceneHandler().LoadScene(SceneType::Park, SceneLoadParam::DefaultLoadParam,
                                                                {{std::string(Key::ChangeRoomType), type},
                                                                 {std::string(Key::PrevRoomData), roomData}});
                                   }});
}

void ParkHandlerBase::MoveToEntranceRoom()
{
    if (!players->Self())
        return;
    // The result is kept in a local until it is known to be usable: with no entrance found,
    // nextAreaId and isMoving stay untouched and the player can go on in this room.
    std::string entrance =
        ParkUtils::GetEntranceAreaId(ChatMaster().ParkIsland(), ChatMaster().ParkMap(), roomData.AreaId);
    if (entrance.empty())
        return;
    nextAreaId = std::move(entrance);
    isMoving = true;
    players->Self()->AddLeaveTask({this, [this] {
                                       SceneHandler().LoadScene(
                                           SceneType::Park, GetSceneLoadParam(nextAreaId),
                                           {{std::string(Key::ChangeRoomType), ChangeChatRoomType::Direct},
                                            {std::string(Key::NextGateId), roomData.GateId},
                                            {std::string(Key::NextAreaId), nextAreaId},
                                            {std::string(Key::PrevRoomData), roomData}});
                                   }});
}

// Goes straight to a gate or area, with no leave task in between. False means the trick handler
// refused and nothing was changed; true means the scene load has been requested.
bool ParkHandlerBase::MoveStreet(const std::string& gateId, const std::string& areaId, bool fromVoxMap)
{
    if (!CanAreaChange())
        return false;
    nextAreaId = areaId;
    isMoving = true;
    SceneArguments arguments{{std::string(Key::ChangeRoomType), ChangeChatRoomType::Direct},
                             {std::string(Key::NextGateId), gateId},
                             {std::string(Key::PrevRoomData), roomData},
                             {std::string(Key::FromVoxMap), fromVoxMap}};
    // An empty areaId means only the gate is known. For gate "g" and area "" the NextAreaId
    // argument is left out, and the load parameter is looked up with "g" instead.
    if (!areaId.empty())
        arguments.Add({std::string(Key::NextAreaId), areaId});
    SceneHandler().LoadScene(SceneType::Park, GetSceneLoadParam(areaId.empty() ? gateId : areaId),
                             std::move(arguments));
    return true;
}

bool ParkHandlerBase::EnterThePlaceAfresh()
{
    // Naming the present gate and area as the target loads the same place again, under the same
    // refusal as in any MoveStreet.
    return MoveStreet(roomData.GateId, roomData.AreaId, false);
}

// The way in from outside the park: the scene handler comes from the caller and no room state is
// used. So there is no previous room among the arguments, and no check whether the area may be
// changed.
void ParkHandlerBase::MoveStreetFromIsland(ISceneHandler& sceneHandler, const std::string& gateId,
                                           const std::string& areaId)
{
    SceneArguments arguments{{std::string(Key::ChangeRoomType), ChangeChatRoomType::Direct},
                             {std::string(Key::NextGateId), gateId}};
    if (!areaId.empty())
        arguments.Add({std::string(Key::NextAreaId), areaId});
    sceneHandler.LoadScene(SceneType::Park, SceneLoadParam::DefaultLoadParam, std::move(arguments));
}

void ParkHandlerBase::OnDirectJoin(RoomData nextRoomData, ChangeChatRoomType type)
{
    nextAreaId = nextRoomData.AreaId;
    isMoving = true;
    if (!players->Self())
        return;
    // The room data is copied into the callback, which runs after this call has returned. The load
    // parameter is chosen only then, from the nextAreaId set above.
    players->Self()->AddLeaveTask({this, [this, nextRoomData, type] {
                                       SceneHandler().LoadScene(SceneType::Park, GetSceneLoadParam(nextAreaId),
                                                                {{std::string(Key::ChangeRoomType), type},
                                                                 {std::string(Key::NextRoomData), nextRoomData},
                                                                 {std::string(Key::PrevRoomData), roomData}});
                                   }});
}

void ParkHandlerBase::OnJoinUp(RoomData nextRoomData, ParkJoinUpFriendListData friendData)
{
    nextAreaId = nextRoomData.AreaId;
    isMoving = true;
    if (!players->Self())
        return;
    // Same path as OnDirectJoin, but the type is fixed to JoinUp and the friend's data travels
    // along to the next scene.
    players->Self()->AddLeaveTask({this, [this, nextRoomData, friendData] {
                                       SceneHandler().LoadScene(
                                           SceneType::Park, GetSceneLoadParam(nextAreaId),
                                           {{std::string(Key::ChangeRoomType), ChangeChatRoomType::JoinUp},
                                            {std::string(Key::NextRoomData), nextRoomData},
                                            {std::string(Key::JoinUpFriendData), friendData},
                                            {std::string(Key::PrevRoomData), roomData}});
                                   }});
}

Hold ParkHandlerBase::HoldDirectJoin()
{
    // A counter and not a flag, so holds may overlap: two holds make 2, and when the first ends,
    // the 1 that is left still marks a direct join under way.
    ++directJoins;
    return Hold({this, [this] { --directJoins; }});
}

bool ParkHandlerBase::CheckSameAsBeforeRoom() const
{
    // Only the area is compared, so a different room of the same area counts as the same. With no
    // room before this one the answer is false.
    return justBeforeRoomData && (*justBeforeRoomData)[ParkDefines::AREA_ID] == roomData.AreaId;
}

std::vector<std::string> ParkHandlerBase::GetVisitedAreas(const UserPrefs& prefs)
{
    // The visited ids are stored as one string joined by commas: "a,b" comes back as the two ids
    // "a" and "b".
    return Split(prefs.GetValue<std::string>(LocalSaveKey::ParkVisitedIds, ""), ",");
}

void ParkHandlerBase::OnBack()
{
    if (players->IsSelfReady())
        OpenGoHomePopup();
}

void ParkHandlerBase::OpenGoHomePopup()
{
    // One question at a time, however often the back key is pressed.
    if (!players->IsSelfReady() || goHomeAsked)
        return;
    OpenGoHomePopupAsync().Forget();
}

Task<> ParkHandlerBase::OpenGoHomePopupAsync()
{
    // The guard keeps goHomeAsked up for as long as this coroutine lives, through both waits, and
    // lowers it on every way out. After a "no" the question can therefore be asked again.
    const auto asking = RaiseFlag(goHomeAsked);
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    TaskCompletionSource<bool> answer;
    // The source is copied into the button's callback, and the copy completes the same task that
    // is awaited below.
    popup->SetupSelect(Localize("アイランドへ戻りますか？"), {this, [answer](bool yes) { answer.SetResult(yes); }});
    if (!co_await answer.GetTask())
        co_return;
    // Reached only after a "yes". The flag and the hotel check-out come before the figure leaves,
    // while the room is still there to do them.
    goingHome = true;
    HotelCheckOutIfNeeded(true);
    // With no own player there is no figure to jump out, so the island is loaded at once;
    // otherwise the load waits for the end of the jump.
    if (!players->Self()) {
        SceneHandler().LoadScene(SceneType::Pot, {{"fromothers", true}});
        co_return;
    }
    players->Self()->JumpOut({this, [this] { SceneHandler().LoadScene(SceneType::Pot, {{"fromothers", true}}); }});
}

void ParkHandlerBase::OpenErrorPopup()
{
    // The subscriptions are dropped on each call, even when the notice is already up.
    disposables.Clear();
    // One notice for the room, however many of its calls fail.
    if (errorShown)
        return;
    // Raised before the popup is requested, so a second failure during the wait for the popup
    // finds it set and adds no second notice.
    errorShown = true;
    OpenErrorPopupAsync().Forget();
}

Task<> ParkHandlerBase::OpenErrorPopupAsync()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The notice may outlive the room: its button reaches the scene handler through the services.
    popup->SetupNotifyOnly(Localize("通信エラー"), Localize("マイアイランドへ戻ります"),
                           {popup, [this, popup = Weak<PopupLayer>(popup), room = Weak<ParkHandlerBase>(this),
                                    services = Weak<IAppHandlers>(&AppHandlers())] {
                                if (room)
                                    HotelCheckOutIfNeeded(true);
                                if (popup)
                                    popup->Close();
                                if (services)
                                    services->SceneHandler().LoadScene(SceneType::Pot);
                            }});
}

} // namespace Verant::Pomlet::Park
