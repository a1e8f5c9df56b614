#pragma once

#include "app/Prelude.h"
#include "app/network/GrpcClientException.h"

#include <optional>

namespace Verant::Pomlet {

class ChatMessageMasterRepository;
class ParkIslandMasterRepository;
class ParkMapMasterRepository;
class ParkVoxMapMasterRepository;
class ServerCaller;

template<typename Reply>
class IMasterRepository;

/// The park's static data, which the chat server serves: phrases, islands, the park map and the club's map.
/// Include the header of each repository that you read.
class ChatMasterHandler final : public Object {
public:
    /// `network` is the chat server's call pipeline.
    explicit ChatMasterHandler(Weak<ServerCaller> network);

    /// Loads the tables that are empty or older than three hours, side by side; fails if any load fails.
    Task<> ReloadAllAsync();
    /// Loads one table, and gives the error that the player has seen, if any.
    template<typename Reply>
    Task<std::optional<GrpcClientException>> LoadMasterAsync(IMasterRepository<Reply>& repository);
    /// Empties every table, so that the next reload fetches them all.
    void Clear();

    ChatMessageMasterRepository& ChatMessage() const { return *chatMessageEntity; }
    ParkIslandMasterRepository& ParkIsland() const { return *parkIslandEntity; }
    ParkMapMasterRepository& ParkMap() const { return *parkMapEntity; }
    ParkVoxMapMasterRepository& ParkVoxMap() const { return *parkVoxMapEntity; }

private:
    template<typename Reply>
    Task<std::optional<GrpcClientException>> Load(Ref<IMasterRepository<Reply>> repository);
    template<typename Reply>
    Task<> UpdateAsync(Ref<IMasterRepository<Reply>> repository);

    Weak<ServerCaller> network;
    Ref<ChatMessageMasterRepository> chatMessageEntity;
    Ref<ParkIslandMasterRepository> parkIslandEntity;
    Ref<ParkMapMasterRepository> parkMapEntity;
    Ref<ParkVoxMapMasterRepository> parkVoxMapEntity;
};

} // namespace Verant::Pomlet
