#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace google::protobuf {
template<typename Element>
class RepeatedPtrField;
} // namespace google::protobuf
namespace chatuser {
class ChatUser;
}
namespace pomlet {
class PomletExpChangeDesc;
}
namespace roadmap {
class GateInfoRes;
class WalkRes;
} // namespace roadmap

namespace Verant::Pomlet::Park {

using ChatUserList = std::vector<Ref<const ::chatuser::ChatUser>>;
using PomletExpChangeList = std::vector<Ref<const ::pomlet::PomletExpChangeDesc>>;

/// The seated users and creature changes of a road map's reply, as a room keeps them.
ChatUserList CopyUsers(const google::protobuf::RepeatedPtrField<::chatuser::ChatUser>& users);
PomletExpChangeList CopyChanges(const google::protobuf::RepeatedPtrField<::pomlet::PomletExpChangeDesc>& changes);

/// One room of the park, as the road map names it: handed from the scene to its room handler and on to the
/// next load of the scene. A gate has no area id.
struct RoomData {
    std::string Name;
    std::string GateId;
    std::string AreaId;
    std::string BbsThreadId;
    bool NextAreaExists = false;
    bool PrevAreaExists = false;
    bool UpAreaExists = false;
    bool DownAreaExists = false;
    /// The gate's own flag, set for gates only.
    bool HideKey = false;
    std::string ChatRoomId;
    std::string IslandId;
    /// `ParkDefines::RoomTypeGate` or `RoomTypeArea`.
    std::string RoomType;
    /// The users seated in the room when the server seated the player, the player among them.
    ChatUserList UserList;
    PomletExpChangeList PomletExpChanges;
    /// The player's own slot in a crowded field.
    int MassFieldHomPosIndex = 0;
};

/// The room that the road map seated the player in: a gate, or an area behind the gate given.
RoomData RoomDataOf(const ::roadmap::GateInfoRes& reply, std::string name);
RoomData RoomDataOf(const ::roadmap::WalkRes& reply, std::string gateId, std::string name);

} // namespace Verant::Pomlet::Park
