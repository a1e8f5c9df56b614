#pragma once

#include "app/core/AbstractHandler.h"
#include "app/park/RoomData.h"
#include "app/park/social/ParkJoinUpFriendLayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace friend_ {
class GetTagStateListReply;
class JoinFriendInfo;
} // namespace friend_

namespace Verant::Pomlet {
class FriendSortSetting;
}

namespace Verant::Pomlet::Park {

/// Joining friends who are in the park: the list of them with their rooms, page by page, searched and sorted, the
/// switch that hides the player's own place from their friends' lists, and the join itself. It never changes rooms:
/// a join that the chat server allows hands the new room to the room, which moves there.
class ParkJoinUpHandler final : public AbstractHandler {
public:
    /// The page size of the list.
    static constexpr int LIMIT = 50;

    /// What the room lends the handler.
    struct RoomLinks {
        /// A room's display name by its id; empty for one the chat master does not know.
        std::function<std::string(const std::string&)> getRoomName;
        /// The room the player is in now.
        std::function<const RoomData&()> roomData;
        Callback<void(RoomData, ParkJoinUpFriendListData)> onJoinUp;
        Callback<void(const ParkJoinUpFriendListData&)> openProfile;
        /// Whether a player of that code has appeared in the room.
        std::function<bool(const std::string&)> existsPlayer;
        /// Brings the own creature's picture up to date before the list shows it.
        std::function<Task<>()> uploadThumbnail;
        /// The notice that the club's membership has ended, which then moves to the area given.
        Callback<void(std::string)> openExpiredVoxPopup;
        /// Checks out of the club's hotel; may be empty.
        Callback<void(bool)> hotelCheckOutIfNeeded;
        /// Held from a tap on a join until the room has been handed on or the join has failed.
        std::function<Hold()> holdRoomWhileJoining;
    };

    ParkJoinUpHandler(IAppHandlers& appHandlers, RoomLinks links);
    ~ParkJoinUpHandler() override;

    /// Opens the list of friends to join; nobody waits for it.
    void OpenJoinUpLayer();
    /// Marks anew which friends stand in this room, while the list is open.
    void Refresh();

    // Bound to the screen
    void OnJoinUp(const ParkJoinUpFriendListData& row);
    void OnMore();
    void Search(const std::string& text);
    void OpenSortSelectLayer();
    void SaveFriendJoinHiddenSetting(bool visible);
    void ApplySortSetting(Ref<FriendSortSetting> setting);

    // The flows' steps
    Task<bool> GetFriendJoinHiddenSetting();
    /// A page of the list; empty for a negative offset, with no call, and when the call fails.
    Task<std::shared_ptr<JoinUpRows>> GetJoinUpFriendList(int limit, int offset);
    Task<Ref<const ::friend_::GetTagStateListReply>> GetTagStateListRequest();
    Task<std::optional<RoomData>> JoinArea(ParkJoinUpFriendListData row);
    Task<std::optional<RoomData>> JoinGate(ParkJoinUpFriendListData row);
    /// Friends in secret rooms, and in rooms the chat master does not know, are left out.
    bool IsDisplayFriendList(const ::friend_::JoinFriendInfo& info) const;

    const FriendSortSetting& SortSetting() const { return *friendSortSetting; }

private:
    Task<> OpenJoinUpLayerFlow();
    Task<> OnJoinUpFlow(ParkJoinUpFriendListData row);
    Task<> OnMoreFlow();
    Task<> SearchFlow(std::string text);
    Task<> OpenSortSelectLayerFlow();
    Task<> SaveFriendJoinHiddenSettingFlow(bool visible);
    Task<> ReloadFirstPage();
    void InitializeFriendSortSetting();
    void UpdateLayer();
    bool IsLayerOpen() const;

    RoomLinks links;
    int nextOffset = 0;
    Weak<ParkJoinUpFriendLayer> joinUpFriendLayer;
    std::shared_ptr<JoinUpRows> dataList = std::make_shared<JoinUpRows>();
    std::string searchText;
    Ref<FriendSortSetting> friendSortSetting;
    Ref<const ::friend_::GetTagStateListReply> tagStateListReplyCache;
};

} // namespace Verant::Pomlet::Park
