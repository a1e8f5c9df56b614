/*
 * Keeps four chat-server tables current, each through the same path: Dirty decides, Load makes the
 * table's own call, and UpdateMaster takes the reply. ReloadAllAsync goes through UpdateAsync,
 * which skips fresh tables and turns a returned error into an exception. LoadMasterAsync goes
 * straight to Load, so it fetches whatever the table's age and returns the error as a value.
 */
#include "app/master/chat/ChatMasterHandler.h"

#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/network/ServerCaller.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "chatgen1/system/masterdata.pb.h"
#include "engine/async/Wait.h"

namespace Verant::Pomlet {

ChatMasterHandler::ChatMasterHandler(Weak<ServerCaller> network)
    : network(std::move(network)),
      chatMessageEntity(Make<ChatMessageMasterRepository>()),
      parkIslandEntity(Make<ParkIslandMasterRepository>()),
      parkMapEntity(Make<ParkMapMasterRepository>()),
      parkVoxMapEntity(Make<ParkVoxMapMasterRepository>())
{}

Task<> ChatMasterHandler::ReloadAllAsync()
{
    return WhenAll(UpdateAsync<::system_::ChatMessageMasterRes>(chatMessageEntity),
                   UpdateAsync<::roadmap::GetIslandViewMasterRes>(parkIslandEntity),
                   UpdateAsync<::roadmap::GetLoadMapInfoRes>(parkMapEntity),
                   UpdateAsync<::roadmap::GetVoxMapInfoRes>(parkVoxMapEntity));
}

// These tables have no versions, so clearing leaves their time of last load as it was; it is their
// emptiness that makes Dirty true again.
void ChatMasterHandler::Clear()
{
    chatMessageEntity->Clear();
    parkIslandEntity->Clear();
    parkMapEntity->Clear();
    parkVoxMapEntity->Clear();
}

template<typename Reply>
Task<std::optional<GrpcClientException>> ChatMasterHandler::LoadMasterAsync(IMasterRepository<Reply>& repository)
{
    // Load takes the Ref by value, so the coroutine itself holds the table while it waits for the
    // reply.
    return Load(Ref<IMasterRepository<Reply>>(&repository));
}

template<typename Reply>
Task<std::optional<GrpcClientException>> ChatMasterHandler::Load(Ref<IMasterRepository<Reply>> repository)
{
    const auto result = co_await network.Lock()->AsyncUnaryCallTask(repository->GetUnaryCallFunc(), UseConnecting::No);
    if (!result.Error)
        repository->UpdateMaster(result.Result);
    co_return result.Error;
}

template<typename Reply>
Task<> ChatMasterHandler::UpdateAsync(Ref<IMasterRepository<Reply>> repository)
{
    // With a limit of three hours, a table filled at 12:00 is skipped until 15:00 and fetched
    // after that.
    if (!repository->Dirty())
        co_return;
    if (const auto error = co_await Load(repository))
        throw *error;
}

// The template's body is visible only in this source file, so callers elsewhere link against these
// instantiations; a new table needs its own.
template Task<std::optional<GrpcClientException>>
ChatMasterHandler::LoadMasterAsync(IMasterRepository<::system_::ChatMessageMasterRes>&);
template Task<std::optional<GrpcClientException>>
ChatMasterHandler::LoadMasterAsync(IMasterRepository<::roadmap::GetIslandViewMasterRes>&);
template Task<std::optional<GrpcClientException>>
ChatMasterHandler::LoadMasterAsync(IMasterRepository<::roadmap::GetLoadMapInfoRes>&);
template Task<std::optional<GrpcClientException>>
ChatMasterHandler::LoadMasterAsync(IMasterRepository<::roadmap::GetVoxMapInfoRes>&);

} // namespace Verant::Pomlet
