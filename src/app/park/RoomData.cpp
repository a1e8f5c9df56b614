/*
 * Turns the road map's two kinds of reply into the one form of room that the park works with. Both
 * conversions copy the users and creature changes through the same two helpers, so a room holds
 * nothing that points into the reply.
 */
#include "app/park/RoomData.h"

#include "app/park/ParkDefines.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Shared.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

// Each message is copied into a shared object of its own, in the reply's order. Copies of a
// RoomData then share these objects instead of duplicating them, which the const element type
// allows.
ChatUserList CopyUsers(const google::protobuf::RepeatedPtrField<::chatuser::ChatUser>& users)
{
    ChatUserList copies;
    for (const auto& user : users)
        copies.push_back(MakeShared<::chatuser::ChatUser>(user));
    return copies;
}

PomletExpChangeList CopyChanges(const google::protobuf::RepeatedPtrField<::pomlet::PomletExpChangeDesc>& changes)
{
    PomletExpChangeList copies;
    for (const auto& change : changes)
        copies.push_back(MakeShared<::pomlet::PomletExpChangeDesc>(change));
    return copies;
}

RoomData RoomDataOf(const ::roadmap::GateInfoRes& reply, std::string name)
{
    // A gate's reply fills no area id, thread id or field slot; these keep their defaults, and the
    // empty AreaId marks the room as a gate. The initializers have to follow the order in which
    // RoomData declares its members.
    return {
        .Name = std::move(name),
        .GateId = reply.gt_id(),
        .NextAreaExists = reply.fwd(),
        .PrevAreaExists = reply.bwd(),
        .UpAreaExists = reply.up(),
        .DownAreaExists = reply.down(),
        .HideKey = reply.hide_key(),
        .ChatRoomId = reply.cr_id(),
        .IslandId = reply.ilnd_id(),
        .RoomType = std::string(ParkDefines::RoomTypeGate),
        .UserList = CopyUsers(reply.usr_list()),
        .PomletExpChanges = CopyChanges(reply.pomlet_exp_change_list()),
    };
}

// The reply for an area does not supply the gate here, so the caller hands it in. HideKey stays
// false.
RoomData RoomDataOf(const ::roadmap::WalkRes& reply, std::string gateId, std::string name)
{
    return {
        .Name = std::move(name),
        .GateId = std::move(gateId),
        .AreaId = reply.ar_id(),
        .BbsThreadId = reply.bbs_id(),
        .NextAreaExists = reply.fwd(),
        .PrevAreaExists = reply.bwd(),
        .UpAreaExists = reply.up(),
        .DownAreaExists = reply.down(),
        .ChatRoomId = reply.cr_id(),
        .IslandId = reply.iland_id(),
        .RoomType = std::string(ParkDefines::RoomTypeArea),
        .UserList = CopyUsers(reply.usr_list()),
        .PomletExpChanges = CopyChanges(reply.pomlet_exp_change_list()),
        .MassFieldHomPosIndex = reply.mass_field_hom_index(),
    };
}

} // namespace Verant::Pomlet::Park
