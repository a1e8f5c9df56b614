#pragma once

#include <string>

namespace friend_ {
class JoinFriendInfo;
}
namespace friend_enum {
enum FriendPointRank : int;
enum FriendTagId : int;
} // namespace friend_enum

namespace Verant::Pomlet::Park {

/// One friend whom the player may join, with the room they are in.
struct ParkJoinUpFriendListData {
    ParkJoinUpFriendListData() = default;
    /// `areaName` is the room's display name.
    ParkJoinUpFriendListData(const ::friend_::JoinFriendInfo& info, std::string areaName, bool enable);

    std::string Mycode;
    std::string HomThumbnail;
    /// The first creature's picture and species; both empty for a friend without a creature.
    std::string PomletThumbnail;
    std::string PomletId;
    std::string Name;
    /// The room the friend is in: an area, or a gate for `RoomType` "gt".
    std::string AreaId;
    std::string AreaName;
    ::friend_enum::FriendPointRank FriendPointRank{};
    /// False while the friend stands in the player's own room.
    bool Enable = true;
    std::string RoomType;
    ::friend_enum::FriendTagId FriendTagId{};
};

} // namespace Verant::Pomlet::Park
