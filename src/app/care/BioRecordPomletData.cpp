/*
 * Copies what a bio record shows out of five kinds of source, so that screens need not know where
 * a creature came from. Each constructor sets the owner first, then takes the species, the times
 * shifted to the owner's zone, and last the experience. What a source lacks keeps the default from
 * the class. Only the player's own creature also keeps a link to its live property, through which
 * later picture changes are seen.
 */
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/TimeUtility.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/model/account/PomletProperty.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "common/common_simpleinfo.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

BioRecordPomletData::BioRecordPomletData() : ownerData(Make<BioRecordPomletOwnerData>()) {}
BioRecordPomletData::~BioRecordPomletData() = default;

// The property stays referenced after the copy, because CurrentThumbUrl and ThumbnailUpdated read
// it later; the other constructors leave that reference null. The owner must not be null, since
// its offset is read here.
BioRecordPomletData::BioRecordPomletData(const PomletProperty& source, Species species,
                                         Ref<const BioRecordPomletOwnerData> owner,
                                         const PomletLevelMasterRepository& levels, ExpChange expChange)
    : uid(source.PomletUid()),
      name(source.Name()),
      thumbUrl(source.ImageUrl()),
      comment(source.Comment()),
      period(source.Period()),
      self(true),
      ownerData(std::move(owner)),
      property(Ref<const PomletProperty>(&source))
{
    TakeSpecies(source.PomletId(), species);
    smell = source.SmellInfo().smell();
    satiation = source.FeedInfo().satiation();
    // The property's times are in UTC already.
    birthday = TimeUtility::ToLocalTime(source.BirthTime(), ownerData->TimeSpanFromUTC());
    receiveDate = TimeUtility::ToLocalTime(source.ReceiveTime(), ownerData->TimeSpanFromUTC());
    TakeExp(source.ExpInfoOrNull(), levels, expChange);
}

// Smell and satiation are not taken from this source and stay 0, and uid stays empty.
BioRecordPomletData::BioRecordPomletData(const ::common::SimplePomletInfo& info, Species species,
                                         Ref<const BioRecordPomletOwnerData> owner,
                                         const PomletLevelMasterRepository& levels, ExpChange expChange)
    : name(info.name()),
      thumbUrl(info.thumb_url()),
      comment(info.comment()),
      period(info.period()),
      ownerData(std::move(owner))
{
    TakeSpecies(info.pomlet_id(), species);
    birthday = OwnerTime(info.birth_time());
    receiveDate = OwnerTime(info.receive_time());
    TakeExp(info.has_exp() ? &info.exp() : nullptr, levels, expChange);
}

// Builds its own owner from the same message, so none is passed in. The day count is shifted by
// one: a stay of 0 full days shows as day 1. Comment, period and receive date keep their defaults.
BioRecordPomletData::BioRecordPomletData(const ::pomlet::RunawayOtherPomletInfo& info, Species species,
                                         const PomletLevelMasterRepository& levels, ExpChange expChange)
    : uid(info.pomlet_uid()),
      name(info.pomlet_name()),
      thumbUrl(info.thumb_url()),
      runawayDays(info.runaway_days() + 1),
      reportedRunaway(info.reported()),
      ownerData(Make<BioRecordPomletOwnerData>(info))
{
    TakeSpecies(info.pomlet_id(), species);
    if (info.has_smell_info())
        smell = info.smell_info().smell();
    if (info.has_feed_info())
        satiation = info.feed_info().satiation();
    birthday = OwnerTime(info.birth_time());
    // An unset protobuf message still reads as a default instance, so null is passed instead;
    // otherwise its values would overwrite the starting level of 1.
    TakeExp(info.has_exp() ? &info.exp() : nullptr, levels, expChange);
}

BioRecordPomletData::BioRecordPomletData(const ::chatuser::PomletStatus& status, Species species,
                                         Ref<const BioRecordPomletOwnerData> owner,
                                         const PomletLevelMasterRepository& levels, ExpChange expChange)
    : name(status.pomlet_name()), thumbUrl(status.thumb_url()), comment(status.comment()), ownerData(std::move(owner))
{
    TakeSpecies(status.pomlet_id(), species);
    birthday = OwnerTime(status.birth_time());
    receiveDate = OwnerTime(status.receive_time());
    // The profile type comes from the status held by the owner, not from the one passed in;
    // without it the type keeps its zero value.
    if (const auto* walking = ownerData->PomletStatus())
        npcProfileType = walking->profile_type();
    TakeExp(status.has_exp() ? &status.exp() : nullptr, levels, expChange);
}

BioRecordPomletData::BioRecordPomletData(const ::profile::ProfilePomletInfo& info, Species species,
                                         Ref<const BioRecordPomletOwnerData> owner,
                                         const PomletLevelMasterRepository& levels, ExpChange expChange)
    : name(info.name()),
      thumbUrl(info.image_url()),
      comment(info.comment()),
      ownerData(std::move(owner)),
      npcProfileType(::chat_gen1_enum::NPCProfileType_NONE)
{
    TakeSpecies(info.pomlet_id(), species);
    birthday = OwnerTime(info.birth_time());
    receiveDate = OwnerTime(info.receive_time());
    TakeExp(info.has_exp() ? &info.exp() : nullptr, levels, expChange);
}

// Prefers the live address and falls back to the one copied at construction while the property has
// none.
const std::string& BioRecordPomletData::CurrentThumbUrl() const
{
    return property && !property->ImageUrl().empty() ? property->ImageUrl() : thumbUrl;
}

const ReactiveProperty<bool>* BioRecordPomletData::ThumbnailUpdated() const
{
    return property ? &property->ThumbnailUpdated() : nullptr;
}

// With rows at 100 and 300, a total of 150 gives 50 / 200 = 0.25. A total of exactly 300 gives 0,
// the empty gauge of a level just begun, where CareGainRate gives 1. The result is not clamped, so
// level and total have to belong together.
float BioRecordPomletData::GainRate(const PomletLevelMasterRepository& levels, int level, std::int64_t lifetimeTotal)
{
    const auto current = levels.GetOrDefault(level);
    if (!current)
        return 0;
    const auto next = levels.GetOrDefault(level + 1);
    if (!next)
        return 1;
    const std::int64_t span = next->exp() - current->exp();
    const std::int64_t progress = lifetimeTotal - current->exp();
    if (progress == span)
        return 0;
    return static_cast<float>(progress) / static_cast<float>(span);
}

// Differs from GainRate in two cases: a missing row for the level itself gives 1 rather than 0,
// and a total that just reaches the next row gives a full gauge. With rows at 100 and 300, a total
// of 300 gives 200 / 200 = 1.
float BioRecordPomletData::CareGainRate(const PomletLevelMasterRepository& levels, int level,
                                        std::int64_t lifetimeTotal)
{
    const auto current = levels.GetOrDefault(level);
    const auto next = levels.GetOrDefault(level + 1);
    if (!current || !next)
        return 1;
    const std::int64_t span = next->exp() - current->exp();
    return static_cast<float>(lifetimeTotal - current->exp()) / static_cast<float>(span);
}

// The id is kept even when no master row was found; the species name then stays empty and the
// category zero.
void BioRecordPomletData::TakeSpecies(const std::string& speciesId, Species species)
{
    id = speciesId;
    if (!species)
        return;
    speciesName = species->name();
    pomletCategory = species->category();
}

void BioRecordPomletData::TakeExp(const ::common::UserPomletExp* source, const PomletLevelMasterRepository& levels,
                                  ExpChange change)
{
    // Set before the early return, so strain is taken even when the source has no experience;
    // level 1, total 0 and an empty gauge then remain.
    strain = change ? change->strain_value() : 0;
    if (!source)
        return;
    level = source->level();
    exp = source->lifetime_total();
    expGainRate = GainRate(levels, level, exp);
}

// Reads the offset from ownerData, so it may be called only once that member is set, as in the
// constructor bodies.
DateTime BioRecordPomletData::OwnerTime(std::int64_t serverTime) const
{
    return TimeUtility::ToLocalTime(TimeUtility::ServerTimeToUtcDateTime(serverTime), ownerData->TimeSpanFromUTC());
}

} // namespace Verant::Pomlet
