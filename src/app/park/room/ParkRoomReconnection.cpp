#include "app/park/room/ParkRoomReconnection.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/GrpcClientException.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ScopeGuard.h"
#include "engine/device/Reachability.h"
#include "engine/net/RpcError.h"

namespace Verant::Pomlet::Park {

namespace {

constexpr double NetworkWaitSeconds = 5;

bool IsLost(RpcStatusCode code)
{
    return code == RpcStatusCode::Unavailable || code == RpcStatusCode::Unknown ||
           code == RpcStatusCode::DeadlineExceeded;
}

/// A lost connection, or a stream whose answer went astray after the server had taken it, which the room tries to
/// find again; everything else, a refusal of the server's, ends the visit.
bool IsLostConnection(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const RpcError& failure) {
        return IsLost(failure.Code());
    } catch (const GrpcClientException& failure) {
        return IsLost(static_cast<RpcStatusCode>(failure.StatusCode()));
    } catch (...) {
        return false;
    }
    return false;
}

/// A call that the room itself cut short, such as those that a reconnection's new channel ends.
bool IsCancelled(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const RpcError& failure) {
        return failure.Code() == RpcStatusCode::Cancelled;
    } catch (const GrpcClientException& failure) {
        return failure.IsCancel();
    } catch (...) {
        return false;
    }
    return false;
}

} // namespace

ParkRoomReconnection::ParkRoomReconnection(ParkHandlerBase& room, Links links) : room(&room), links(std::move(links))
{
    BindServices(room.AppHandlers());
}

ParkRoomReconnection::~ParkRoomReconnection() = default;

void ParkRoomReconnection::OnChatRoomError(std::exception_ptr error)
{
    OnChatRoomErrorAsync(std::move(error)).Forget();
}

void ParkRoomReconnection::OnReconnectRequested()
{
    ReconnectOrLeave().Forget();
}

Task<> ParkRoomReconnection::OnChatRoomErrorAsync(std::exception_ptr error)
{
    // Only the room cuts its own calls short, as a reconnection's shutdown does: the room speaks for those itself.
    if (IsCancelled(error))
        co_return;
    // The room stays while its streams' end is answered.
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner || !owner->GetChatRoomHandler())
        co_return;
    const auto joins = [owner] { return owner->GetChatRoomHandler()->Joins(); };
    // A room that is still loading has calls of its own on the chat channel, which a reconnection would cut off: the
    // room is found again once it has loaded.
    // A join that seats the player in another room ends this room's streams: once it has been answered the room is
    // either being left, and finding it again would take the player back, or still the player's.
    const std::uint64_t join = joins();
    const bool lost = IsLostConnection(error);
    if (lost)
        lostJoin = join;
    co_await WaitUntil(Callback<bool()>(this, [this] { return links.settled(); }));
    if (links.leaving())
        co_return;
    // Streams that a reconnection or another join has replaced meanwhile no longer speak for the room.
    if (join != joins())
        co_return;
    // Once a join's stream has broken the server no longer seats the player, so that the join's other stream may
    // then be refused: the room is found again as for the break itself. The two streams are answered apart, and the
    // refusal may come first: the join's stream is given a moment to tell. Its break comes on a stream that
    // otherwise only listens, and is awaited against a clock here.
    if (!lost && lostJoin != join) {
        const BackgroundWork expecting;
        co_await WhenAny(
            WaitUntil(Callback<bool()>(this, [this, join, joins] { return lostJoin == join || join != joins(); })),
            Delay(NetworkWaitSeconds));
        if (links.leaving() || join != joins())
            co_return;
    }
    if (!lost && lostJoin != join) {
        owner->OpenErrorPopup();
        co_return;
    }
    if (!co_await Reconnect())
        owner->OpenErrorPopup();
}

Task<> ParkRoomReconnection::ReconnectOrLeave()
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (owner && !co_await Reconnect())
        owner->OpenErrorPopup();
}

Task<bool> ParkRoomReconnection::Reconnect()
{
    if (reconnecting)
        co_return true;
    const auto busy = RaiseFlag(reconnecting);
    try {
        co_return co_await ReconnectProcess();
    } catch (const OperationCancelled&) {
        co_return false;
    }
}

Task<bool> ParkRoomReconnection::ReconnectProcess()
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    const Ref<ChatRoomHandler> chat = owner ? owner->GetChatRoomHandler() : nullptr;
    if (!chat)
        co_return false;
    const Hold overlay = co_await LayerHandler().HoldLoading(LoadingType::Normal);
    co_await WhenAny(WaitUntil(Callback<bool()>([] { return Reachability::Get().IsOnline(); })),
                     Delay(NetworkWaitSeconds));
    if (!Reachability::Get().IsOnline())
        co_return false;
    // Asking who sits in the room sits the player down in it again: not while a visit that has begun may take them to
    // an island, nor once they are on their way out, when the room is no longer theirs to find.
    co_await WaitUntil(Callback<bool()>(this, [this] { return links.settled(); }));
    if (links.leaving())
        co_return true;
    chat->DisposeStream(false).Forget();
    ChatNetwork().Shutdown();
    ::roadmap::RefreshChatRoomReq request;
    request.set_cr_id(chat->RoomId());
    request.set_cr_ty(chat->RoomType());
    seating = true;
    Hold asking({this, [this] { seating = false; }});
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).RefreshCurrentRoomInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    asking.Release();
    if (result.Error)
        co_return false;
    if (result.Result->usr_list().empty()) {
        // The room is gone: its place is entered afresh, and a move that is refused ends the visit instead.
        co_return owner->EnterThePlaceAfresh();
    }
    co_await links.seatListed(Ref<const ::roadmap::RefreshChatRoomRes>(result.Result));
    const bool joined =
        co_await chat->JoinRoom(UserModel().Account().Mycode(), chat->RoomId(), chat->RoomType(),
                                {this, [this](std::exception_ptr error) { OnChatRoomError(std::move(error)); }});
    if (!joined)
        co_return false;
    // The room's state is read once the room is heard again, as on entering it: what is done there from the join on
    // comes over the stream, and the state tells all that was done before, also in the moments before the join, which
    // a state read ahead of it would never tell. A room that cannot learn what lies in it now would go on showing what
    // went meanwhile: the visit ends instead, as when the room cannot be found again.
    if (!co_await links.stateReadAgain())
        co_return false;
    if (const Ref<ParkPlayer>& self = owner->Players().Self())
        chat->SendInit(self->GetCurrentCreatureProperties().ToJson(), false);
    co_return true;
}

} // namespace Verant::Pomlet::Park
