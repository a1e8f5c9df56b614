#pragma once

#include "app/Prelude.h"
#include "app/ui/items/MyShopDefines.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/ReactiveProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace common {
class SimplePomletInfo;
class SimpleUserInfo;
} // namespace common
namespace friend_ {
class FriendPoint;
}
namespace friend_enum {
enum FriendStatus : int;
enum FriendPointRank : int;
enum FriendTagId : int;
} // namespace friend_enum
namespace pomlet {
class PomletInfo;
}
namespace pomlet_enum {
enum PomletCategory : int;
}
namespace profile {
class ProfileInfo;
class ProfilePomletInfo;
} // namespace profile
namespace profile_enum {
enum UserStatusCode : int;
enum VerificationIconType : int;
} // namespace profile_enum

namespace Verant::Pomlet {

class IUserAccountModel;
class MasterHandler;
class PomletProperty;

/// One creature as a profile shows it: its names, species, birthday and age in its owner's zone, and its comment.
class ProfilePomletData final : public Object {
public:
    /// A creature of a non-player character, with the owner that the reduced bio record names.
    struct SimpleNpcPomletData {
        SimpleNpcPomletData(Ref<ProfilePomletData> profile, std::string ownerName,
                            ::profile_enum::VerificationIconType verificationIconType, std::string timeSpan);
        Ref<ProfilePomletData> Profile;
        std::string OwnerName;
        ::profile_enum::VerificationIconType VerificationIconType{};
        std::string TimeSpan;
    };

    /// One of the player's own creatures, in the device's zone.
    ProfilePomletData(const PomletProperty& own, const MasterHandler& master);
    /// A creature of another player's profile, in the owner's zone.
    ProfilePomletData(const ::profile::ProfilePomletInfo& info, const std::string& timeZone,
                      const MasterHandler& master);
    /// A creature message of the creature service, in the device's zone.
    ProfilePomletData(const ::pomlet::PomletInfo& info, const MasterHandler& master);
    /// A creature of a user summary, which names no individual.
    ProfilePomletData(const ::common::SimplePomletInfo& info, const std::string& timeZone, const MasterHandler& master);
    ~ProfilePomletData() override;

    const std::string& Uid() const { return uid; }
    /// The species.
    const std::string& Id() const { return id; }
    const std::string& ThumbUrl() const { return thumbUrl; }
    const std::string& SmallThumbUrl() const { return smallThumbUrl; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// Empty when the creature master has no row for the species.
    const std::string& SpeciesName() const { return speciesName; }
    /// In the owner's zone.
    DateTime BirthTime() const { return birthTime; }
    const std::string& BirthTimeDateString() const { return birthTimeDateString; }
    /// The owner's offset from UTC, such as "09:00:00".
    const std::string& TimeSpanToUTC() const { return timeSpanToUtc; }
    int AfterBirthDays() const { return afterBirthDays; }
    DateTime ReceiveTime() const { return receiveTime; }
    const std::string& ReceiveTimeDateString() const { return receiveTimeDateString; }
    int Period() const { return period; }
    const std::string& Comment() const { return comment; }
    void SetComment(std::string value) { comment = std::move(value); }
    bool Runaway() const { return runaway; }
    /// Says that the creature's picture was drawn again; only the player's own creatures have one.
    const ReactiveProperty<bool>* ThumbnailUpdated() const { return thumbnailUpdated; }
    int Level() const { return level; }
    ::pomlet_enum::PomletCategory PomletCategory() const { return pomletCategory; }

    /// What each source gives, in one shape.
    struct Source {
        std::string uid;
        std::string id;
        std::string name;
        std::string thumbUrl;
        std::string smallThumbUrl;
        DateTime birthUtc;
        DateTime receiveUtc;
        int period = 0;
        std::string comment;
        std::string timeZone;
        bool runaway = false;
        int level = 1;
        const ReactiveProperty<bool>* thumbnailUpdated = nullptr;
        /// Kept alive with the profile, since `thumbnailUpdated` is its signal.
        Ref<const Object> thumbnailOwner;
    };
    /// Any other creature, as its holder describes it, such as a bio record's (in its owner's zone).
    ProfilePomletData(const Source& source, const MasterHandler& master);
    /// The common core, with "now" given so that the age can be checked.
    ProfilePomletData(const Source& source, const MasterHandler& master, DateTime nowUtc);

private:
    void Fill(const Source& source, const MasterHandler& master, DateTime nowUtc);

    std::string uid;
    std::string id;
    std::string thumbUrl;
    std::string smallThumbUrl;
    std::string name;
    std::string speciesName;
    DateTime birthTime;
    std::string birthTimeDateString;
    std::string timeSpanToUtc;
    int afterBirthDays = 0;
    DateTime receiveTime;
    std::string receiveTimeDateString;
    int period = 0;
    std::string comment;
    bool runaway = false;
    const ReactiveProperty<bool>* thumbnailUpdated = nullptr;
    /// Keeps the creature whose signal `thumbnailUpdated` is.
    Ref<const Object> signalOwner;
    int level = 1;
    ::pomlet_enum::PomletCategory pomletCategory{};
};

using ProfilePomletList = std::vector<Ref<ProfilePomletData>>;

/// A player's profile as the screens show it: avatar, island, tree, creatures, the viewer's relation to the player
/// and the club membership. The friend and block actions change the object that the screens show.
class ProfileData final : public Object {
public:
    /// The player's own, from the account model.
    ProfileData(const IUserAccountModel& account, const MasterHandler& master);
    /// Another player's, from the server.
    ProfileData(const ::profile::ProfileInfo& info, const MasterHandler& master);
    /// A user summary with names and a level given, such as a non-player character's.
    ProfileData(const ::common::SimpleUserInfo& user, std::string islandName, std::string treeName, int level,
                ProfilePomletList pomlets);
    ~ProfileData() override;

    const std::string& Mycode() const { return mycode; }
    ::profile_enum::VerificationIconType VerificationIconType() const { return verificationIconType; }
    int Level() const { return level; }
    const std::string& HomThumbUrl() const { return homThumbUrl; }
    const std::string& HomSmallThumbUrl() const { return homSmallThumbUrl; }
    const std::string& IslandThumbUrl() const { return islandThumbUrl; }
    const std::string& HomName() const { return homName; }
    void SetHomName(std::string value) { homName = std::move(value); }
    const std::string& IslandName() const { return islandName; }
    void SetIslandName(std::string value) { islandName = std::move(value); }
    /// Empty when the item master has no row for the island's tree.
    const std::string& TreeName() const { return treeName; }
    const std::string& Comment() const { return comment; }
    void SetComment(std::string value) { comment = std::move(value); }
    /// The main creature first; may be empty.
    const ProfilePomletList& PomletDataList() const { return pomletDataList; }
    /// The main creature, or none when the profile has no creature.
    Ref<ProfilePomletData> MainPomlet() const;
    ::friend_enum::FriendStatus FriendStatus() const { return friendStatus; }
    void SetFriendStatus(::friend_enum::FriendStatus value) { friendStatus = value; }
    ::friend_enum::FriendPointRank FriendPointRank() const { return friendPointRank; }
    void SetFriendPointRank(::friend_enum::FriendPointRank value) { friendPointRank = value; }
    /// As received; none on one's own profile.
    const ::friend_::FriendPoint* FriendPoint() const { return friendPoint.get(); }
    bool IsBlocking() const { return isBlocking; }
    void SetIsBlocking(bool value) { isBlocking = value; }
    ::friend_enum::FriendTagId FriendTagId() const { return friendTagId; }
    void SetFriendTagId(::friend_enum::FriendTagId value) { friendTagId = value; }
    ::profile_enum::UserStatusCode UserStatusCode() const { return userStatusCode; }
    void SetUserStatusCode(::profile_enum::UserStatusCode value) { userStatusCode = value; }
    MyShopDefines::ButtonState MyShopButtonState() const { return myShopButtonState; }
    void SetMyShopButtonState(MyShopDefines::ButtonState value) { myShopButtonState = value; }
    bool IsVoxMember() const { return isVoxMember; }
    void SetIsVoxMember(bool value) { isVoxMember = value; }
    /// Only on one's own profile.
    const std::string& VoxMemberId() const { return voxMemberId; }
    void SetVoxMemberId(std::string value) { voxMemberId = std::move(value); }
    /// In UTC; only on one's own profile.
    DateTime VoxExpireTime() const { return voxExpireTime; }
    void SetVoxExpireTime(DateTime value) { voxExpireTime = value; }
    bool IsVoxNpc() const { return isVoxNpc; }
    /// Whether the player keeps an island that can be visited; a character of the park, which the server describes
    /// without one, does not.
    bool HasIsland() const { return hasIsland; }

private:
    /// The fields that every source fills alike.
    void FillCore(std::string code, ::profile_enum::VerificationIconType mark, int avatarLevel, std::string avatarName,
                  std::string avatarImage, std::string avatarSmallImage, std::string avatarComment, std::string island,
                  std::string islandImage, const std::string& treeItemId, const MasterHandler& master);

    std::string mycode;
    ::profile_enum::VerificationIconType verificationIconType{};
    int level = 0;
    std::string homThumbUrl;
    std::string homSmallThumbUrl;
    std::string islandThumbUrl;
    std::string homName;
    std::string islandName;
    std::string treeName;
    std::string comment;
    ProfilePomletList pomletDataList;
    ::friend_enum::FriendStatus friendStatus{};
    ::friend_enum::FriendPointRank friendPointRank{};
    std::unique_ptr<::friend_::FriendPoint> friendPoint;
    bool isBlocking = false;
    ::friend_enum::FriendTagId friendTagId{};
    ::profile_enum::UserStatusCode userStatusCode{};
    MyShopDefines::ButtonState myShopButtonState = MyShopDefines::ButtonState::Hide;
    bool isVoxMember = false;
    std::string voxMemberId;
    DateTime voxExpireTime;
    bool isVoxNpc = false;
    bool hasIsland = true;
};

} // namespace Verant::Pomlet
