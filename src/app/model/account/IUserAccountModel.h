#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "app/network/ISessionAccount.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

class PomletProperty;

using PomletProperties = std::vector<Ref<PomletProperty>>;
using PomletExpChangeList = std::vector<Ref<const ::pomlet::PomletExpChangeDesc>>;

/// One report of the Diz Power. Its times are in UTC.
struct HpInfoData {
    /// At the moment of the report; it may exceed `MaxHp`.
    int Hp = 0;
    int MaxHp = 0;
    /// When the next point returns.
    DateTime RecoveryTime;
    /// When all points are back.
    DateTime MaxRecoveryTime;
    /// The report follows an act of restoring, which the header celebrates.
    bool isRecovery = false;
};

/// The signed-in player: identity, names, level, Diz Power, club membership and creatures.
class IUserAccountModel {
public:
    virtual ~IUserAccountModel() = default;

    /// Signs in by itself, so it is a secret.
    virtual const std::string& Uid() const = 0;
    /// 0 before the first sign-up.
    virtual std::uint64_t Mid() const = 0;
    /// The public code by which other players find this one.
    virtual const std::string& Mycode() const = 0;
    virtual const UserToken& AccessToken() const = 0;
    virtual const UserToken& RefreshToken() const = 0;

    virtual ::profile_enum::VerificationIconType VerificationIconType() const = 0;
    virtual const ReactiveProperty<std::string>& HomName() const = 0;
    virtual const ReactiveProperty<std::string>& IslandName() const = 0;
    virtual const std::string& TreeId() const = 0;
    virtual const std::string& HomThumbUrl() const = 0;
    virtual const std::string& IslandThumbUrl() const = 0;
    virtual const std::string& HomComment() const = 0;

    /// Empty until the profile is loaded. A reset replaces the property, and its observers hear no more.
    virtual const ReactiveProperty<Ref<const ::common::LevelInfo>>& LevelInfo() const = 0;
    /// The level alone; 0 until the profile is loaded.
    virtual int Level() const = 0;
    virtual bool IsMaxLevel() const = 0;
    /// The server's last report. Like `LevelInfo`, it starts empty and is replaced by a reset.
    virtual const ReactiveProperty<Ref<const HpInfoData>>& HpInfo() const = 0;
    /// The Diz Power now, with the points regained since the report. It speaks at every check, changed or not.
    virtual const ReactiveProperty<int>& CurrentHp() const = 0;
    virtual int HpRecoveryIntervalMillis() const = 0;

    virtual const std::string& VoxMemberId() const = 0;
    /// In UTC.
    virtual DateTime VoxExpireTime() const = 0;
    virtual const ReactiveProperty<bool>& IsVoxMember() const = 0;

    /// Every creature that the player owns. A load replaces the records, so take them anew after one.
    virtual PomletProperties PomletPropertyList() const = 0;
    /// Those on the island, the main one first.
    virtual PomletProperties IslandPomletPropertyList() const = 0;
    virtual PomletProperties StoragePomletPropertyList() const = 0;
    /// Empty when there is no such creature.
    virtual Ref<PomletProperty> GetPomletProperty(std::string_view pomletUid) const = 0;
    virtual Ref<PomletProperty> GetMainPomletProperty() const = 0;
    /// How much the island smells: a point for every ten above 70 of each creature on it, a guest included.
    virtual int GetPomletSmellSum() const = 0;

    /// The player's creature that has run away, if any.
    virtual Ref<const ::pomlet::RunawayMyPomletInfo> RunawayMyPomletInfo() const = 0;
    /// Another player's runaway that stays here, if any.
    virtual Ref<const ::pomlet::RunawayOtherPomletInfo> RunawayOtherPomletInfo() const = 0;
    /// The guest that has just left, if any.
    virtual Ref<const ::pomlet::WanderingPomletInfo> WanderingPomletInfo() const = 0;

    /// The changes of the creatures' experience that are still to be shown.
    virtual PomletExpChangeList PomletExpChanges() const = 0;
    virtual Ref<const ::pomlet::PomletExpChangeDesc> GetPomletExpChange(std::string_view pomletUid) const = 0;
    virtual void UpdatePomletExpChangeList(PomletExpChangeList changes) = 0;
    /// Replaces that creature's entry, or adds one.
    virtual void UpdatePomletExpChange(const ::pomlet::PomletExpChangeDesc& change) = 0;
};

} // namespace Verant::Pomlet
