#pragma once

#include "app/model/account/IUserAccountModel.h"

#include <memory>

namespace Verant::Pomlet {

class UserPrefs;

/// The account as the model operator and the session write it. Identity and tokens go through to the preferences.
class UserAccountModel final : public Object, public IUserAccountModel, public ISessionAccount {
public:
    static constexpr int DefaultHpRecoveryIntervalMillis = 60'000;

    explicit UserAccountModel(Ref<UserPrefs> preferences) : localData(std::move(preferences)) {}

    const std::string& Uid() const override { return uid; }
    std::uint64_t Mid() const override { return mid; }
    const std::string& Mycode() const override { return mycode; }
    const UserToken& AccessToken() const override { return accessToken; }
    const UserToken& RefreshToken() const override { return refreshToken; }
    ::profile_enum::VerificationIconType VerificationIconType() const override { return verificationIconType; }
    const ReactiveProperty<std::string>& HomName() const override { return homName; }
    const ReactiveProperty<std::string>& IslandName() const override { return islandName; }
    const std::string& TreeId() const override { return treeId; }
    const std::string& HomThumbUrl() const override { return homThumbUrl; }
    const std::string& IslandThumbUrl() const override { return islandThumbUrl; }
    const std::string& HomComment() const override { return homComment; }
    const ReactiveProperty<Ref<const ::common::LevelInfo>>& LevelInfo() const override { return *levelInfo; }
    int Level() const override;
    bool IsMaxLevel() const override { return isMaxLevel; }
    const ReactiveProperty<Ref<const HpInfoData>>& HpInfo() const override { return *hpInfo; }
    const ReactiveProperty<int>& CurrentHp() const override { return currentHp; }
    int HpRecoveryIntervalMillis() const override { return hpRecoveryIntervalMillis; }
    const std::string& VoxMemberId() const override { return voxMemberId; }
    DateTime VoxExpireTime() const override { return voxExpireTime; }
    const ReactiveProperty<bool>& IsVoxMember() const override { return isVoxMember; }
    PomletProperties PomletPropertyList() const override { return pomletPropertyList; }
    PomletProperties IslandPomletPropertyList() const override;
    PomletProperties StoragePomletPropertyList() const override;
    Ref<PomletProperty> GetPomletProperty(std::string_view pomletUid) const override;
    Ref<PomletProperty> GetMainPomletProperty() const override;
    int GetPomletSmellSum() const override;
    Ref<const ::pomlet::RunawayMyPomletInfo> RunawayMyPomletInfo() const override { return runawayMyPomletInfo; }
    Ref<const ::pomlet::RunawayOtherPomletInfo> RunawayOtherPomletInfo() const override
    {
        return runawayOtherPomletInfo;
    }
    Ref<const ::pomlet::WanderingPomletInfo> WanderingPomletInfo() const override { return wanderingPomletInfo; }
    PomletExpChangeList PomletExpChanges() const override { return pomletExpChanges; }
    Ref<const ::pomlet::PomletExpChangeDesc> GetPomletExpChange(std::string_view pomletUid) const override;
    void UpdatePomletExpChangeList(PomletExpChangeList changes) override { pomletExpChanges = std::move(changes); }
    void UpdatePomletExpChange(const ::pomlet::PomletExpChangeDesc& change) override;

    /// Forgets the identity, tokens, level, Diz Power and creatures, and stops the timers. The preferences stay.
    void Reset();
    /// Forgets the push token, so that it is registered again for the new account.
    void ChangeAccount() override;
    void UpdateUserId(const std::string& newUid, std::uint64_t newMid, const std::string& newMycode) override;
    void UpdateAccessToken(const std::string& token, std::int64_t expireAt) override;
    void UpdateRefreshToken(const std::string& token, std::int64_t expireAt) override;

    void UpdateName(std::string hom, std::string island);
    void UpdateTreeId(std::string itemId) { treeId = std::move(itemId); }
    void UpdateHomThumbUrl(std::string url) { homThumbUrl = std::move(url); }
    void UpdateIslandThumbUrl(std::string url) { islandThumbUrl = std::move(url); }
    void UpdateHomComment(std::string comment) { homComment = std::move(comment); }
    void UpdateVerificationIconType(::profile_enum::VerificationIconType type) { verificationIconType = type; }

    void UpdateLevel(const ::common::LevelInfo& info);
    void UpdateHp(const ::common::HpInfo& info, bool isRecovery);
    /// Ignores an interval that is not positive.
    void UpdateHpRecoveryIntervalMillis(int milliseconds);
    /// Publishes the Diz Power of this moment and, until it is full, sets the time of the next check.
    void CheckCurrentHp();

    /// Null for a player who is no member. A membership ends by itself at its expiry, and the profile is loaded then.
    void UpdateVoxMemberInfo(const ::common::VoxMemberInfo* info);
    void SetLoadProfileMethod(Callback<Task<>()> method) { loadProfile = std::move(method); }

    // Updates that name a creature which the player does not own change nothing.
    void UpdatePomletProperties(PomletProperties properties) { pomletPropertyList = std::move(properties); }
    /// Puts a new record in the place of that creature's, or at the end.
    void UpsertPomletProperty(const ::pomlet::PomletInfo& info);
    void UpsertPomletProperties(const std::vector<::pomlet::PomletInfo>& infos);
    /// Moves every creature to storage.
    void ResetAllPomletMemberStatus();
    void UpdatePomletName(std::string_view pomletUid, std::string name, std::string comment);
    void UpdatePomletWearingItems(std::string_view pomletUid, std::vector<::common::PomletWearingItem> items);
    void RemovePomletWearingItem(const std::vector<std::string>& pomletUids, std::string_view itemId);
    /// Raises the satiation of that creature, which may be the guest; it never lowers it.
    void UpdateAutoFeedPomletSatiation(std::string_view pomletUid, int afterSatiation);
    void UpdateRunawayMyPomletInfo(Ref<const ::pomlet::RunawayMyPomletInfo> info);
    void UpdateRunawayOtherPomletInfo(Ref<const ::pomlet::RunawayOtherPomletInfo> info);
    void UpdateWanderingPomletInfo(Ref<const ::pomlet::WanderingPomletInfo> info);

private:
    using LevelProperty = ReactiveProperty<Ref<const ::common::LevelInfo>>;
    using HpProperty = ReactiveProperty<Ref<const HpInfoData>>;

    int CalculateCurrentHp(const HpInfoData& info, DateTime now) const;
    void EndMembership();

    Ref<UserPrefs> localData;
    std::string uid;
    std::uint64_t mid = 0;
    std::string mycode;
    UserToken accessToken;
    UserToken refreshToken;

    ::profile_enum::VerificationIconType verificationIconType = {};
    ReactiveProperty<std::string> homName;
    ReactiveProperty<std::string> islandName;
    std::string treeId;
    std::string homThumbUrl;
    std::string islandThumbUrl;
    std::string homComment;

    std::unique_ptr<LevelProperty> levelInfo = std::make_unique<LevelProperty>();
    bool isMaxLevel = false;
    std::unique_ptr<HpProperty> hpInfo = std::make_unique<HpProperty>();
    ReactiveProperty<int> currentHp{0, Notify::OnEveryWrite};
    int hpRecoveryIntervalMillis = DefaultHpRecoveryIntervalMillis;
    ScopedSubscription hpTimer;

    std::string voxMemberId;
    DateTime voxExpireTime = DateTime::Earliest();
    ReactiveProperty<bool> isVoxMember;
    ScopedSubscription membershipTimer;
    Callback<Task<>()> loadProfile;

    PomletProperties pomletPropertyList;
    Ref<const ::pomlet::RunawayMyPomletInfo> runawayMyPomletInfo;
    Ref<const ::pomlet::RunawayOtherPomletInfo> runawayOtherPomletInfo;
    Ref<const ::pomlet::WanderingPomletInfo> wanderingPomletInfo;
    PomletExpChangeList pomletExpChanges;
};

} // namespace Verant::Pomlet
