/*
 * Gathers a creature's owner from the player's account or from one of four server messages into
 * one form. Each source fills the name and the offset from UTC, which BioRecordPomletData uses to
 * shift its times; badge, friendship and creature status are filled only where the source has
 * them.
 */
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/TimeUtility.h"
#include "app/model/account/IUserAccountModel.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "common/common_simpleinfo.pb.h"
#include "pomlet/pomlet.pb.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

BioRecordPomletOwnerData::BioRecordPomletOwnerData() = default;
BioRecordPomletOwnerData::~BioRecordPomletOwnerData() = default;

// The player's own offset comes from the local time zone, not from a message, and the friend
// fields keep their defaults.
BioRecordPomletOwnerData::BioRecordPomletOwnerData(const IUserAccountModel& account)
    : name(account.HomName().Value()),
      verificationIconType(account.VerificationIconType()),
      timeSpanFromUtc(TimeUtility::GetLocalTimeZoneOffsetToUtc())
{}

// This message knows only friend or not, so the flag is mapped onto two values of the status.
BioRecordPomletOwnerData::BioRecordPomletOwnerData(const ::common::SimpleUserInfo& user)
    : name(user.hom().name()),
      verificationIconType(user.verification_icon_type()),
      friendStatus(user.is_friend() ? ::friend_enum::FRIEND : ::friend_enum::NONE_FRIEND),
      friendPointRank(user.friend_point_rank()),
      friendTagId(user.friend_tag_id()),
      timeSpanFromUtc(user.time_zone())
{}

// Copies the creature's status, so it stays readable after the message is gone.
BioRecordPomletOwnerData::BioRecordPomletOwnerData(const ::chatuser::ChatUser& user)
    : name(user.hm_eq().hom_name()),
      verificationIconType(user.verification_icon_type()),
      friendStatus(user.friend_status()),
      friendPointRank(user.friend_point_rank()),
      friendTagId(user.friend_tag_id()),
      timeSpanFromUtc(user.time_zone()),
      pomletStatus(std::make_unique<::chatuser::PomletStatus>(user.pom_sts()))
{}

BioRecordPomletOwnerData::BioRecordPomletOwnerData(const ::profile::ProfileInfo& profile)
    : name(profile.hom_info().name()),
      verificationIconType(profile.verification_icon_type()),
      friendStatus(profile.friend_status()),
      friendPointRank(profile.friend_point_rank()),
      friendTagId(profile.friend_tag_id()),
      timeSpanFromUtc(profile.time_zone())
{}

// Only name and zone are taken here; the rest keeps its defaults.
BioRecordPomletOwnerData::BioRecordPomletOwnerData(const ::pomlet::RunawayOtherPomletInfo& runaway)
    : name(runaway.owner_name()), timeSpanFromUtc(runaway.time_zone())
{}

} // namespace Verant::Pomlet
