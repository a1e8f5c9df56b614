#include "friend/join.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/ParkRules.h"
#include "user/user_setting.pb.h"

// The friends whom a player may join in the park: those who sit in one of its rooms and let their friends see where.
namespace Sandbox {

SANDBOX_CALL(::friend_::Join::GetJoinList)
{
    ::friend_::FriendListParam listed;
    *listed.mutable_list_param() = request.list_param();
    listed.set_search_type(request.search_type());
    listed.set_search_text(request.search_text());
    listed.set_order(request.order());
    *listed.mutable_inclusion_list() = request.inclusion_list();
    // A friend in a room that they left for dressing up still sits there, as their dolls show.
    const auto page = FriendRules::ListFriends(call, listed, [&](const Player& friendPlayer) {
        return Park::RoomOf(call, friendPlayer.Mid()) &&
               !friendPlayer.State<::user::GetUserSettingReply>().friend_join_hidden();
    });
    for (std::size_t index = 0; index < page.infos.size(); ++index) {
        const Park::ParkRoom& room = *Park::RoomOf(call, page.players[index].Mid());
        auto& info = *reply.add_join_friend_info_list();
        *info.mutable_friend_info() = page.infos[index];
        info.set_chat_room_type(room.type);
        info.set_area_id(room.areaId.empty() ? room.gateId : room.areaId);
    }
    reply.set_next_offset(page.nextOffset);
}

} // namespace Sandbox
