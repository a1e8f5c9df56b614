// Leaving a room: the thumbnail that is due, the word to the chat server and to the room, and everything the room
// built taken down.

#include "app/park/ParkHandlerBase.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/PotObjectSelectionHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/model/IUserModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/park/ParkLayouter.h"
#include "app/park/ParkUtils.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomGestures.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

#include <chrono>

namespace Verant::Pomlet::Park {

namespace {

/// How long the end of the application waits for the server to take the room's goodbye.
constexpr double GoodbyeSeconds = 1;

/// Runs what other threads hand the main thread, such as the ends of calls, until the task ends or the time is up.
void WaitOutsideFrames(const Task<>& task, double seconds)
{
    const MainThreadQueue queue = MainThreadQueue::Get();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (auto now = std::chrono::steady_clock::now(); !task.IsDone() && now < end;
         now = std::chrono::steady_clock::now()) {
        queue.WaitForWork(std::chrono::duration<double>(end - now).count());
        queue.Drain();
    }
}

} // namespace

Task<> ParkHandlerBase::Unload()
{
    if (potObjectSelectionHandler)
        potObjectSelectionHandler->Dispose();
    try {
        co_await UploadThumbnailIfNeeded();
    } catch (const std::exception& error) {
        // A thumbnail that could not go up is tried again in a later room; the player still leaves this one.
        Log::Warning("The creature's thumbnail was not uploaded on leaving the park's room: {0}", error.what());
    }
    disposables.Clear();
    prevRoomData = roomData;
    const auto target = ParkUtils::GetAreaData(ChatMaster(), nextAreaId);
    bool keyDelete = !(target && target->RoomEventType() == ::chat_gen1_enum::SECRET_ROOM);
    int homDollId = -1;
    int pomletDollId = -1;
    if (!RoomId().empty()) {
        const SceneType next = SceneHandler().NextScene();
        if (next == SceneType::Dressup || next == SceneType::DressupPomlet) {
            if (const auto reserved = co_await ReserveChatRoom()) {
                keyDelete = false;
                homDollId = reserved->dummy_doll_id_hom();
                pomletDollId = reserved->dummy_doll_id_pomlet();
            }
        } else if (next != SceneType::Park) {
            ::roadmap::ExitChatReq exit;
            exit.set_gt_id(roomData.GateId);
            exit.set_ar_id(roomData.AreaId);
            exit.set_cr_id(RoomId());
            ChatNetwork()
                .AsyncUnaryCallTask(
                    [exit](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).ExitChat(exit); },
                    UseConnecting::No, NetworkErrorNotifyRule::Ignore)
                .Forget();
        }
    }
    co_await ExitRoom(keyDelete, homDollId, pomletDollId);
    disposables.Clear();
    // The tricks go before the figures they play on.
    if (areaStateObjectHandler)
        areaStateObjectHandler->RemoveAll();
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->Dispose();
    players->DisposeAll();
    DisposeChatStream(false);
    screens->SetFooter(nullptr);
    co_await WhenAll(LayerHandler().ClearLayerAsync(LayerType::Back), LayerHandler().ClearLayerAsync(LayerType::Middle),
                     LayerHandler().ClearLayerAsync(LayerType::Front));
    if (pomletEquipmentHandler)
        co_await pomletEquipmentHandler->Unload();
    if (potLayouter)
        potLayouter->Clear();
    gestures->Close();
}

void ParkHandlerBase::OnApplicationQuit()
{
    // No frame follows the end of the application, and closing the channel cancels what it has not sent yet: the
    // goodbye is given its moment here.
    if (chatRoomHandler)
        WaitOutsideFrames(chatRoomHandler->DisposeStream(true), GoodbyeSeconds);
    ChatNetwork().Shutdown();
}

} // namespace Verant::Pomlet::Park
