#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <string>

namespace chatuser {
class PomletStatus;
} // namespace chatuser
namespace common {
class SimplePomletInfo;
class UserPomletExp;
} // namespace common
namespace master {
class ClientPomletMaster;
} // namespace master
namespace pomlet {
class PomletExpChangeDesc;
class RunawayOtherPomletInfo;
} // namespace pomlet
namespace profile {
class ProfilePomletInfo;
} // namespace profile
namespace chat_gen1_enum {
enum NPCPomletProfileType : int;
} // namespace chat_gen1_enum
namespace pomlet_enum {
enum PomletCategory : int;
} // namespace pomlet_enum

namespace Verant::Pomlet {

class BioRecordPomletOwnerData;
class PomletLevelMasterRepository;
class PomletProperty;

/// What a bio record shows of one creature, whatever it was opened from. The care flows write their replies into it,
/// and the screens that share it read the change.
class BioRecordPomletData final : public Object {
public:
    using Species = const ::master::ClientPomletMaster*;
    using ExpChange = const ::pomlet::PomletExpChangeDesc*;

    BioRecordPomletData();
    /// One of the player's own creatures.
    BioRecordPomletData(const PomletProperty& property, Species species, Ref<const BioRecordPomletOwnerData> owner,
                        const PomletLevelMasterRepository& levels, ExpChange expChange);
    /// Another player's creature on a visited island.
    BioRecordPomletData(const ::common::SimplePomletInfo& info, Species species,
                        Ref<const BioRecordPomletOwnerData> owner, const PomletLevelMasterRepository& levels,
                        ExpChange expChange);
    /// Another player's creature that has run away to this island; its owner is read from the same record.
    BioRecordPomletData(const ::pomlet::RunawayOtherPomletInfo& info, Species species,
                        const PomletLevelMasterRepository& levels, ExpChange expChange);
    /// A creature met in the park, with the owner that walks with it.
    BioRecordPomletData(const ::chatuser::PomletStatus& status, Species species,
                        Ref<const BioRecordPomletOwnerData> owner, const PomletLevelMasterRepository& levels,
                        ExpChange expChange);
    /// A creature on a player's profile.
    BioRecordPomletData(const ::profile::ProfilePomletInfo& info, Species species,
                        Ref<const BioRecordPomletOwnerData> owner, const PomletLevelMasterRepository& levels,
                        ExpChange expChange);
    ~BioRecordPomletData() override;

    /// Empty where the source names no individual.
    const std::string& Uid() const { return uid; }
    /// The species.
    const std::string& Id() const { return id; }
    const std::string& Name() const { return name; }
    /// In the owner's zone.
    DateTime Birthday() const { return birthday; }
    const std::string& SpeciesName() const { return speciesName; }
    int Smell() const { return smell; }
    int Satiation() const { return satiation; }
    const std::string& ThumbUrl() const { return thumbUrl; }
    /// The picture's address as the creature has it now, which a first picture made while the record is open gives.
    const std::string& CurrentThumbUrl() const;
    /// The day of a runaway's stay, counted from 1.
    int RunawayDays() const { return runawayDays; }
    const std::string& Comment() const { return comment; }
    /// When the owner received it, in the owner's zone.
    DateTime ReceiveDate() const { return receiveDate; }
    int Period() const { return period; }
    bool Self() const { return self; }
    bool ReportedRunaway() const { return reportedRunaway; }
    const BioRecordPomletOwnerData& OwnerData() const { return *ownerData; }
    /// Null for creatures that are not the player's own.
    const ReactiveProperty<bool>* ThumbnailUpdated() const;
    int Level() const { return level; }
    bool IsLevelUp() const { return isLevelUp; }
    std::int64_t Exp() const { return exp; }
    /// The way from this level to the next, from 0 to 1.
    float ExpGainRate() const { return expGainRate; }
    /// From 100 on, the creature is worn out.
    int Strain() const { return strain; }
    ::chat_gen1_enum::NPCPomletProfileType NPCPomletProfileType() const { return npcProfileType; }
    ::pomlet_enum::PomletCategory PomletCategory() const { return pomletCategory; }

    void SetName(std::string value) { name = std::move(value); }
    void UpdateName(std::string value) { name = std::move(value); }
    void SetSmell(int value) { smell = value; }
    void SetSatiation(int value) { satiation = value; }
    void SetComment(std::string value) { comment = std::move(value); }
    void UpdateComment(std::string value) { comment = std::move(value); }
    void SetReportedRunaway(bool value) { reportedRunaway = value; }
    void SetLevel(int value) { level = value; }
    void SetIsLevelUp(bool value) { isLevelUp = value; }
    void SetExp(std::int64_t value) { exp = value; }
    void SetExpGainRate(float value) { expGainRate = value; }
    void SetStrain(int value) { strain = value; }
    void SetNPCPomletProfileType(::chat_gen1_enum::NPCPomletProfileType value) { npcProfileType = value; }

    /// How far a lifetime total has gone from the start of its level to the next: 0 without a row for the level, 1 at
    /// the top level.
    static float GainRate(const PomletLevelMasterRepository& levels, int level, std::int64_t lifetimeTotal);
    /// The same way as a care reply reckons it: a full gauge unless both the level and the next have a row.
    static float CareGainRate(const PomletLevelMasterRepository& levels, int level, std::int64_t lifetimeTotal);

private:
    void TakeSpecies(const std::string& speciesId, Species species);
    void TakeExp(const ::common::UserPomletExp* source, const PomletLevelMasterRepository& levels, ExpChange change);
    /// A server time in the owner's zone.
    DateTime OwnerTime(std::int64_t serverTime) const;

    std::string uid;
    std::string id;
    std::string name;
    DateTime birthday;
    std::string speciesName;
    int smell = 0;
    int satiation = 0;
    std::string thumbUrl;
    int runawayDays = 0;
    std::string comment;
    DateTime receiveDate;
    int period = 0;
    bool self = false;
    bool reportedRunaway = false;
    Ref<const BioRecordPomletOwnerData> ownerData;
    Ref<const PomletProperty> property;
    int level = 1;
    bool isLevelUp = false;
    std::int64_t exp = 0;
    float expGainRate = 0;
    int strain = 0;
    ::chat_gen1_enum::NPCPomletProfileType npcProfileType{};
    ::pomlet_enum::PomletCategory pomletCategory{};
};

} // namespace Verant::Pomlet
