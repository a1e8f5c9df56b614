#pragma once

#include "app/Prelude.h"

#include <string>

namespace chatuser {
class ChatUser;
class PomletStatus;
} // namespace chatuser
namespace common {
class SimpleUserInfo;
} // namespace common
namespace pomlet {
class RunawayOtherPomletInfo;
} // namespace pomlet
namespace profile {
class ProfileInfo;
} // namespace profile
namespace friend_enum {
enum FriendStatus : int;
enum FriendPointRank : int;
enum FriendTagId : int;
} // namespace friend_enum
namespace profile_enum {
enum VerificationIconType : int;
} // namespace profile_enum

namespace Verant::Pomlet {

class IUserAccountModel;

/// The owner of a creature as its bio record shows them, whichever source the record was opened from.
class BioRecordPomletOwnerData final : public Object {
public:
    BioRecordPomletOwnerData();
    /// The player: the current avatar name and the device's offset from UTC.
    explicit BioRecordPomletOwnerData(const IUserAccountModel& account);
    explicit BioRecordPomletOwnerData(const ::common::SimpleUserInfo& user);
    /// A player met in the park; the only source with a creature status.
    explicit BioRecordPomletOwnerData(const ::chatuser::ChatUser& user);
    explicit BioRecordPomletOwnerData(const ::profile::ProfileInfo& profile);
    /// The owner of a runaway: a name and a zone, nothing of friendship.
    explicit BioRecordPomletOwnerData(const ::pomlet::RunawayOtherPomletInfo& runaway);
    ~BioRecordPomletOwnerData() override;

    const std::string& Name() const { return name; }
    ::profile_enum::VerificationIconType VerificationIconType() const { return verificationIconType; }
    ::friend_enum::FriendStatus FriendStatus() const { return friendStatus; }
    ::friend_enum::FriendPointRank FriendPointRank() const { return friendPointRank; }
    ::friend_enum::FriendTagId FriendTagId() const { return friendTagId; }
    /// The owner's offset from UTC, such as "09:00:00"; every date of the record is shown in that zone.
    const std::string& TimeSpanFromUTC() const { return timeSpanFromUtc; }
    /// Null unless the owner came from the park's chat.
    const ::chatuser::PomletStatus* PomletStatus() const { return pomletStatus.get(); }

private:
    std::string name;
    ::profile_enum::VerificationIconType verificationIconType{};
    ::friend_enum::FriendStatus friendStatus{};
    ::friend_enum::FriendPointRank friendPointRank{};
    ::friend_enum::FriendTagId friendTagId{};
    std::string timeSpanFromUtc;
    std::unique_ptr<::chatuser::PomletStatus> pomletStatus;
};

} // namespace Verant::Pomlet
