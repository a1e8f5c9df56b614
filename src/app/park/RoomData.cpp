#include "app/park/RoomData.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "engine/core/Shared.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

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

} // namespace Verant::Pomlet::Park
