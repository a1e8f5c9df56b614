/*
 * Turns the account model, server messages and records described by a caller into the profile and
 * creature objects that the screens read. Each creature constructor first brings its input into a
 * `Source`, and `Fill` alone derives the species, local times, age and date strings from it. The
 * account and server profiles share `FillCore` and then add what only they know, while the summary
 * constructor sets its fields directly. Creatures keep the order of their source, which matters
 * because the first one counts as the main creature.
 */
#include "app/profile/ProfileData.h"

#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"

#include "common/common_simpleinfo.pb.h"
#include "enum/friend_enum.pb.h"
#include "enum/pomlet_enum.pb.h"
#include "enum/profile_enum.pb.h"
#include "friend/friend.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

namespace {

DateTime Utc(std::int64_t serverTime)
{
    return TimeUtility::ServerTimeToUtcDateTime(serverTime);
}

/// An absent experience record is level 1.
int LevelOf(bool hasExp, int level)
{
    // Protobuf reads an unset message as its defaults, so the level passed in is 0 when the record
    // is absent.
    return hasExp ? level : 1;
}

DateTime NowUtc()
{
    // Until the clock is synchronised with the server, the device's own clock stands in, and ages
    // follow it.
    return TimeUtility::IsSynchronised() ? TimeUtility::CurrentUtc() : DateTime::UtcNow();
}

/// A profile's creature and one of the player's own carry the same fields under the same names.
template<typename Info>
ProfilePomletData::Source SourceOf(const Info& info, const std::string& timeZone)
{
    // The redraw signal and its owner stay null here, as these messages are plain data that do not
    // announce a new picture.
    return {.uid = info.pomlet_uid(),
            .id = info.pomlet_id(),
            .name = info.name(),
            .thumbUrl = info.image_url(),
            .smallThumbUrl = info.thumb_url(),
            .birthUtc = Utc(info.birth_time()),
            .receiveUtc = Utc(info.receive_time()),
            .period = info.period(),
            .comment = info.comment(),
            .timeZone = std::move(timeZone),
            .runaway = info.runaway(),
            .level = LevelOf(info.has_exp(), info.exp().level())};
}

} // namespace

ProfilePomletData::SimpleNpcPomletData::SimpleNpcPomletData(Ref<ProfilePomletData> profile, std::string ownerName,
                                                            ::profile_enum::VerificationIconType verificationIconType,
                                                            std::string timeSpan)
    : Profile(std::move(profile)),
      OwnerName(std::move(ownerName)),
      VerificationIconType(verificationIconType),
      TimeSpan(std::move(timeSpan))
{}

ProfilePomletData::ProfilePomletData(const Source& source, const MasterHandler& master)
    : ProfilePomletData(source, master, NowUtc())
{}

// `Fill` copies the pointer to the signal but not its owner, so a constructor that passes a signal
// has to set `signalOwner` itself, as here and in the next one.
ProfilePomletData::ProfilePomletData(const Source& source, const MasterHandler& master, DateTime nowUtc)
    : signalOwner(source.thumbnailOwner)
{
    Fill(source, master, nowUtc);
}

ProfilePomletData::ProfilePomletData(const PomletProperty& own, const MasterHandler& master)
{
    // `thumbnailUpdated` below is a bare pointer obtained from `own`; this reference keeps `own`
    // alive for as long as the profile may be asked for it.
    signalOwner = Ref<const Object>(&own);
    Fill({.uid = own.PomletUid(),
          .id = own.PomletId(),
          .name = own.Name(),
          .thumbUrl = own.ImageUrl(),
          .smallThumbUrl = own.ThumbUrl(),
          .birthUtc = own.BirthTime(),
          .receiveUtc = own.ReceiveTime(),
          .period = own.Period(),
          .comment = own.Comment(),
          .timeZone = TimeUtility::GetLocalTimeZoneOffsetToUtc(),
          .runaway = own.Runaway(),
          .level = own.ExpInfo().level() > 0 ? own.ExpInfo().level() : 1,
          .thumbnailUpdated = &own.ThumbnailUpdated()},
         master, NowUtc());
}

ProfilePomletData::ProfilePomletData(const ::profile::ProfilePomletInfo& info, const std::string& timeZone,
                                     const MasterHandler& master)
{
    Fill(SourceOf(info, timeZone), master, NowUtc());
}

ProfilePomletData::ProfilePomletData(const ::pomlet::PomletInfo& info, const MasterHandler& master)
{
    Fill(SourceOf(info, TimeUtility::GetLocalTimeZoneOffsetToUtc()), master, NowUtc());
}

ProfilePomletData::ProfilePomletData(const ::common::SimplePomletInfo& info, const std::string& timeZone,
                                     const MasterHandler& master)
{
    // The summary has one picture, which serves as both the large and the small one, and `uid`
    // stays empty.
    Fill({.id = info.pomlet_id(),
          .name = info.name(),
          .thumbUrl = info.thumb_url(),
          .smallThumbUrl = info.thumb_url(),
          .birthUtc = Utc(info.birth_time()),
          .receiveUtc = Utc(info.receive_time()),
          .period = info.period(),
          .comment = info.comment(),
          .timeZone = timeZone,
          .runaway = info.runaway(),
          .level = LevelOf(info.has_exp(), info.exp().level())},
         master, NowUtc());
}

ProfilePomletData::~ProfilePomletData() = default;

void ProfilePomletData::Fill(const Source& source, const MasterHandler& master, DateTime nowUtc)
{
    uid = source.uid;
    id = source.id;
    name = source.name;
    thumbUrl = source.thumbUrl;
    smallThumbUrl = source.smallThumbUrl;
    thumbnailUpdated = source.thumbnailUpdated;
    runaway = source.runaway;
    // A species without a master row is no error: the name stays empty and the category keeps its
    // zero value.
    if (const auto species = master.Pomlet().GetOrDefault(id)) {
        speciesName = species->name();
        pomletCategory = species->category();
    }
    birthTime = TimeUtility::ToLocalTime(source.birthUtc, source.timeZone);
    receiveTime = TimeUtility::ToLocalTime(source.receiveUtc, source.timeZone);
    timeSpanToUtc = source.timeZone;
    // Age is the difference of calendar dates in the owner's zone, not of elapsed hours. With the
    // offset "09:00:00", a birth at 10:00 UTC on the 1st is 19:00 on the 1st, and a "now" of 20:00
    // UTC on the 10th is 05:00 on the 11th, which gives 10 days where UTC dates would give 9. On
    // the day of birth it is 0.
    const DateTime today = TimeUtility::ToLocalTime(nowUtc, source.timeZone).Date();
    afterBirthDays = static_cast<int>((today - birthTime.Date()).Days());
    birthTimeDateString = TimeUtility::ToPomletBirthdayString(birthTime, source.timeZone);
    receiveTimeDateString = TimeUtility::ToPomletBleedingStartDateString(receiveTime, source.timeZone);
    comment = source.comment;
    period = source.period;
    level = source.level;
}

void ProfileData::FillCore(std::string code, ::profile_enum::VerificationIconType mark, int avatarLevel,
                           std::string avatarName, std::string avatarImage, std::string avatarSmallImage,
                           std::string avatarComment, std::string island, std::string islandImage,
                           const std::string& treeItemId, const MasterHandler& master)
{
    mycode = std::move(code);
    verificationIconType = mark;
    level = avatarLevel;
    homName = std::move(avatarName);
    homThumbUrl = std::move(avatarImage);
    homSmallThumbUrl = std::move(avatarSmallImage);
    comment = std::move(avatarComment);
    islandName = std::move(island);
    islandThumbUrl = std::move(islandImage);
    // The id serves only for this lookup and is not kept; without a row `treeName` stays empty.
    if (const auto tree = master.Item().GetOrDefault(treeItemId))
        treeName = tree->name();
}

ProfileData::ProfileData(const IUserAccountModel& account, const MasterHandler& master)
{
    // The empty argument is the small avatar picture, so `HomSmallThumbUrl` is empty on one's own
    // profile and users of it have to allow for that.
    FillCore(account.Mycode(), account.VerificationIconType(), account.Level(), account.HomName().Value(),
             account.HomThumbUrl(), {}, account.HomComment(), account.IslandName().Value(), account.IslandThumbUrl(),
             account.TreeId(), master);
    friendStatus = ::friend_enum::NONE_FRIEND;
    for (const Ref<PomletProperty>& pomlet : account.IslandPomletPropertyList())
        pomletDataList.push_back(Make<ProfilePomletData>(*pomlet, master));
    userStatusCode = ::profile_enum::REGULAR_MEMBER;
    isVoxMember = account.IsVoxMember().Value();
    // For a non-member the id and the expiry time keep their defaults, so `IsVoxMember` has to be
    // asked before either is used.
    if (isVoxMember) {
        voxMemberId = account.VoxMemberId();
        voxExpireTime = account.VoxExpireTime();
    }
}

ProfileData::ProfileData(const ::profile::ProfileInfo& info, const MasterHandler& master)
{
    FillCore(info.mycode(), info.verification_icon_type(), info.hom_info().level(), info.hom_info().name(),
             info.hom_info().image_url(), info.hom_info().thumb_url(), info.hom_info().comment(),
             info.island_info().name(), info.island_info().image_url(), info.island_info().tree_item_id(), master);
    friendStatus = info.friend_status();
    // A copy, so the profile does not depend on the message afterwards. It is made even if the
    // message carries no points, so null marks a profile that came from another source.
    friendPoint = std::make_unique<::friend_::FriendPoint>(info.friend_point());
    friendPointRank = info.friend_point_rank();
    isBlocking = info.is_blocking();
    friendTagId = info.friend_tag_id();
    userStatusCode = info.user_status_code();
    for (const ::profile::ProfilePomletInfo& pomlet : info.pomlet_info_list())
        pomletDataList.push_back(Make<ProfilePomletData>(pomlet, info.time_zone(), master));
    // Hiding wins over enabling: with both flags set the state is `Hide`, with only the second
    // `Interactive`, and with neither `NotInteractive`.
    myShopButtonState = info.hide_my_shop_btn()     ? MyShopDefines::ButtonState::Hide
                        : info.enable_my_shop_btn() ? MyShopDefines::ButtonState::Interactive
                                                    : MyShopDefines::ButtonState::NotInteractive;
    // Membership is read from the presence of the record alone; the member id and expiry time are
    // not filled for another player.
    isVoxMember = info.has_vox_member_info();
    isVoxNpc = info.is_vox_npc();
    hasIsland = info.has_island_info();
}

// Takes the tree's name ready-made, so no master is needed. What is not listed keeps the defaults
// of the header: the shop button is hidden, there are no friend points, and `HasIsland` is true.
ProfileData::ProfileData(const ::common::SimpleUserInfo& user, std::string island, std::string tree, int avatarLevel,
                         ProfilePomletList pomlets)
    : mycode(user.mycode()),
      verificationIconType(user.verification_icon_type()),
      level(avatarLevel),
      homThumbUrl(user.hom().thumb_url()),
      homName(user.hom().name()),
      islandName(std::move(island)),
      treeName(std::move(tree)),
      comment(user.hom().comment()),
      pomletDataList(std::move(pomlets))
{}

// Defined here because the header only declares `FriendPoint`, and the `unique_ptr` needs the
// complete type to delete it.
ProfileData::~ProfileData() = default;

Ref<ProfilePomletData> ProfileData::MainPomlet() const
{
    // Null for an empty list, so callers test the result before using it.
    return pomletDataList.empty() ? nullptr : pomletDataList.front();
}

} // namespace Verant::Pomlet
