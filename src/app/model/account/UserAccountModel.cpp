/*
 * Holds the signed-in player's state and changes it as server reports arrive through the Update
 * and Upsert methods. Identity and tokens are also written to the preferences, while the rest
 * lives in memory only. Diz Power is reported rarely, so a timer works out the current value
 * between reports and plans its own next check; a second timer ends the club membership when its
 * time runs out. Creatures sit in one list and are told apart by their member status, while
 * runaways and guests have records of their own. Messages handed to readers are shared, so they
 * are replaced and not edited.
 */
#include "app/model/account/UserAccountModel.h"
#include "app/core/contentsdk/BrimService.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/model/account/PomletProperty.h"
#include "common/common.pb.h"
#include "engine/core/Shared.h"
#include "engine/core/Unicode.h"
#include "engine/reactive/Streams.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

namespace {

/// A smell above this makes the island smell.
constexpr int SmellThreshold = 70;

// Whole tens above the threshold count: 79 gives 0, 80 gives 1 and 95 gives 2. Each creature is
// rounded by itself, so two at 75 add nothing.
int SmellShare(int smell)
{
    return smell > SmellThreshold ? (smell - SmellThreshold) / 10 : 0;
}

// A template so that it serves const and mutable lists alike; UpsertPomletProperty assigns through
// the iterator it gets.
template<typename List>
auto FindPomlet(List& list, std::string_view pomletUid)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const Ref<PomletProperty>& property) { return property->PomletUid() == pomletUid; });
}

} // namespace

int UserAccountModel::Level() const
{
    const auto& info = levelInfo->Value();
    return info ? info->level() : 0;
}

PomletProperties UserAccountModel::IslandPomletPropertyList() const
{
    PomletProperties island;
    std::copy_if(
        pomletPropertyList.begin(), pomletPropertyList.end(), std::back_inserter(island),
        [](const Ref<PomletProperty>& property) { return property->MemberStatus() != ::pomlet_enum::IN_STORAGE; });
    // The order rests on the numeric values of the status enum. The stable sort keeps creatures of
    // equal status in the order of the owned list.
    std::stable_sort(island.begin(), island.end(),
                     [](const Ref<PomletProperty>& left, const Ref<PomletProperty>& right) {
                         return left->MemberStatus() < right->MemberStatus();
                     });
    return island;
}

PomletProperties UserAccountModel::StoragePomletPropertyList() const
{
    PomletProperties storage;
    std::copy_if(
        pomletPropertyList.begin(), pomletPropertyList.end(), std::back_inserter(storage),
        [](const Ref<PomletProperty>& property) { return property->MemberStatus() == ::pomlet_enum::IN_STORAGE; });
    return storage;
}

Ref<PomletProperty> UserAccountModel::GetPomletProperty(std::string_view pomletUid) const
{
    const auto found = FindPomlet(pomletPropertyList, pomletUid);
    return found == pomletPropertyList.end() ? nullptr : *found;
}

Ref<PomletProperty> UserAccountModel::GetMainPomletProperty() const
{
    const auto found = std::find_if(pomletPropertyList.begin(), pomletPropertyList.end(), [](const auto& property) {
        return property->MemberStatus() == ::pomlet_enum::MAIN_POMLET;
    });
    return found == pomletPropertyList.end() ? nullptr : *found;
}

int UserAccountModel::GetPomletSmellSum() const
{
    int sum = 0;
    for (const Ref<PomletProperty>& property : IslandPomletPropertyList())
        sum += SmellShare(property->SmellInfo().smell());
    // The guest is held apart from the owned list and is added by itself. With own creatures at 85
    // and 72 and a guest at 90 the sum is 1 + 0 + 2 = 3.
    if (runawayOtherPomletInfo)
        sum += SmellShare(runawayOtherPomletInfo->smell_info().smell());
    return sum;
}

Ref<const ::pomlet::PomletExpChangeDesc> UserAccountModel::GetPomletExpChange(std::string_view pomletUid) const
{
    for (const auto& change : pomletExpChanges) {
        // The list may hold empty references, which are passed over.
        if (change && change->pomlet_uid() == pomletUid)
            return change;
    }
    return nullptr;
}

void UserAccountModel::UpdatePomletExpChange(const ::pomlet::PomletExpChangeDesc& change)
{
    // At most one entry is replaced, by a new shared record, so a reader that still holds the old
    // one sees it unchanged.
    const auto found = std::find_if(pomletExpChanges.begin(), pomletExpChanges.end(), [&](const auto& held) {
        return held && held->pomlet_uid() == change.pomlet_uid();
    });
    if (found != pomletExpChanges.end())
        *found = Share(change);
    else
        pomletExpChanges.push_back(Share(change));
}

void UserAccountModel::Reset()
{
    // Only memory is cleared: the identity and tokens in the preferences stay there.
    uid.clear();
    mid = 0;
    mycode.clear();
    accessToken = {};
    refreshToken = {};
    // The old property objects are destroyed here, so a reference taken from LevelInfo() or
    // HpInfo() must not be kept across a reset.
    levelInfo = std::make_unique<LevelProperty>();
    hpInfo = std::make_unique<HpProperty>();
    hpRecoveryIntervalMillis = DefaultHpRecoveryIntervalMillis;
    pomletPropertyList.clear();
    // The island's load replaces the runaways but keeps the news of a departed guest until it has been told, so that
    // news goes with the account: the next one to sign in is never told of a creature that is not its own.
    wanderingPomletInfo = nullptr;
    // Letting go of both timers keeps a check or an expiry planned for the old account from acting
    // on the next one.
    hpTimer = {};
    membershipTimer = {};
}

// Touches the stored push token alone. The fields in memory are left to Reset, which is a separate
// call.
void UserAccountModel::ChangeAccount()
{
    localData->SetString(LocalSaveKey::PushToken, "");
}

// Merges first and saves afterwards. UpdateUserId("", 42, "") sets the mid to 42, keeps the held
// uid and code, and writes whatever of the merged identity is not blank.
void UserAccountModel::UpdateUserId(const std::string& newUid, std::uint64_t newMid, const std::string& newMycode)
{
    if (!newUid.empty())
        uid = newUid;
    if (newMid != 0)
        mid = newMid;
    if (!newMycode.empty())
        mycode = newMycode;

    // A blank identity is never written: it would hide the one stored by an earlier sign-in.
    if (!IsBlank(uid))
        localData->SetString(LocalSaveKey::Uid, uid);
    if (mid != 0)
        localData->SetUlong(LocalSaveKey::Mid, mid);
    if (!IsBlank(mycode))
        localData->SetString(LocalSaveKey::MyCode, mycode);
    // Both services get the merged identity and not the arguments, so a partial update does not
    // blank what they know.
    UserEventTracker::SetUserID(mid, mycode);
    BrimService::setUserId(std::to_string(mid));
}

void UserAccountModel::UpdateAccessToken(const std::string& token, std::int64_t expireAt)
{
    accessToken = {token, expireAt};
    localData->SetString(LocalSaveKey::AccessToken, token);
    localData->SetLong(LocalSaveKey::AccessTokenExpireAt, expireAt);
}

void UserAccountModel::UpdateRefreshToken(const std::string& token, std::int64_t expireAt)
{
    refreshToken = {token, expireAt};
    localData->SetString(LocalSaveKey::RefreshToken, token);
    localData->SetLong(LocalSaveKey::RefreshTokenExpireAt, expireAt);
}

// The two names are set one after the other, so an observer of the first may still read the old
// island name.
void UserAccountModel::UpdateName(std::string hom, std::string island)
{
    homName.SetValue(std::move(hom));
    islandName.SetValue(std::move(island));
}

void UserAccountModel::UpdateLevel(const ::common::LevelInfo& info)
{
    const Ref<const ::common::LevelInfo>& held = levelInfo->Value();
    // The level is a message: observers hear of a new value, not of a new copy of the same one.
    if (!held || held->SerializeAsString() != info.SerializeAsString())
        levelInfo->SetValue(Share(info));
    // No experience needed for a next level means that there is none. This is set even when the
    // level itself was found unchanged.
    isMaxLevel = info.need_exp() == 0;
}

// The server sends the time left in milliseconds, which is turned into a moment on arrival: 60000
// received at 12:00:00 becomes 12:01:00. The report must be stored before CheckCurrentHp, which
// reads it back, publishes the value and plans the next check.
void UserAccountModel::UpdateHp(const ::common::HpInfo& info, bool isRecovery)
{
    const DateTime now = TimeUtility::CurrentUtc();
    hpInfo->SetValue(MakeShared<const HpInfoData>(HpInfoData{
        .Hp = info.hp(),
        .MaxHp = info.max_hp(),
        .RecoveryTime = now + TimeSpan::FromMilliseconds(info.recovery_time()),
        .MaxRecoveryTime = now + TimeSpan::FromMilliseconds(info.max_recovery_time()),
        .isRecovery = isRecovery,
    }));
    CheckCurrentHp();
}

void UserAccountModel::UpdateHpRecoveryIntervalMillis(int milliseconds)
{
    // The interval is a divisor in the calculations below, so zero and negative values are
    // ignored.
    if (milliseconds > 0)
        hpRecoveryIntervalMillis = milliseconds;
}

int UserAccountModel::CalculateCurrentHp(const HpInfoData& info, DateTime now) const
{
    // Nothing has returned before the first recovery moment, and a value at or above the maximum
    // does not grow, so the report stands.
    if (now < info.RecoveryTime || info.Hp >= info.MaxHp)
        return info.Hp;
    // Counts back from the moment when all is full. With a maximum of 10, an interval of 60 s and
    // 119 s left, 1.98 rounds up to 2 missing points and the result is 8. Past that moment the
    // remainder is negative, and the lower bound of 0 gives the full 10.
    const auto remaining = static_cast<double>((info.MaxRecoveryTime - now).TotalMilliseconds());
    const double missing = std::max(0.0, std::ceil(remaining / hpRecoveryIntervalMillis));
    return info.MaxHp - static_cast<int>(missing);
}

void UserAccountModel::CheckCurrentHp()
{
    // Dropping the old timer first leaves at most one check pending, however often reports arrive.
    hpTimer = {};
    const Ref<const HpInfoData> info = hpInfo->Value();
    if (!info)
        return;

    const DateTime now = TimeUtility::CurrentUtc();
    // The value never falls below the report, even if its times and the interval disagree: 7 of 10
    // points with five intervals left would otherwise show as 5.
    const int value = std::max(info->Hp, CalculateCurrentHp(*info, now));
    currentHp.SetValueAndForceNotify(value);
    // Once full, no timer is set, and the next report starts the checks again.
    if (value >= info->MaxHp)
        return;

    // The next tick is the first moment of the form RecoveryTime + k intervals that is not before now.
    const double interval = hpRecoveryIntervalMillis;
    // With recovery at 12:00:30, an interval of 60 s and a check at 12:01:10, 40 s have passed,
    // which rounds up to one interval: the next tick is 12:01:30, in 20 s. Before the recovery
    // time the elapsed value is negative, and rounding up gives the recovery time itself or a
    // whole number of intervals before it.
    const auto elapsed = static_cast<double>((now - info->RecoveryTime).TotalMilliseconds());
    const DateTime next = info->RecoveryTime + TimeSpan::FromMilliseconds(
                                                   static_cast<std::int64_t>(std::ceil(elapsed / interval) * interval));
    // A check exactly on a tick yields that same moment; waiting a second instead of zero keeps
    // the timer from firing again at once.
    const double waitSeconds = now >= next ? 1.0 : (next - now).TotalSeconds();
    hpTimer = Streams::Timer(waitSeconds).Subscribe(this, [this](Unit) { CheckCurrentHp(); });
}

void UserAccountModel::UpdateVoxMemberInfo(const ::common::VoxMemberInfo* info)
{
    // Null means no membership. The last member id and expiry time stay readable.
    if (!info) {
        isVoxMember.SetValue(false);
        return;
    }
    // Id and expiry are stored before the flag, so an observer of the flag finds them up to date.
    voxMemberId = info->vox_member_id();
    voxExpireTime = TimeUtility::ServerTimeToUtcDateTime(info->expire_time());
    isVoxMember.SetValue(true);

    const std::int64_t remaining = info->expire_time() - TimeUtility::GetCurrentUnixTimestampMillis();
    // Only an end that is still ahead gets a timer, in seconds: 90500 ms become 90.5. It takes the
    // place of the one from an earlier report.
    if (remaining >= 1) {
        membershipTimer =
            Streams::Timer(static_cast<double>(remaining) / 1000).Subscribe(this, [this](Unit) { EndMembership(); });
    }
}

void UserAccountModel::EndMembership()
{
    membershipTimer = {};
    isVoxMember.SetValue(false);
    // The callback is copied first, so it stays alive during the call even if the member is
    // replaced meanwhile. Nobody waits for the load; the flag is already false when it starts.
    if (const auto load = loadProfile)
        load().Forget();
}

// A known creature gets a new object at its old place in the list, and an unknown one goes to the
// end. Whoever holds the old object keeps outdated data, and observers of its worn items must
// subscribe to the new one.
void UserAccountModel::UpsertPomletProperty(const ::pomlet::PomletInfo& info)
{
    auto property = Make<PomletProperty>(info);
    const auto found = FindPomlet(pomletPropertyList, info.pomlet_uid());
    if (found != pomletPropertyList.end())
        *found = std::move(property);
    else
        pomletPropertyList.push_back(std::move(property));
}

void UserAccountModel::UpsertPomletProperties(const std::vector<::pomlet::PomletInfo>& infos)
{
    for (const ::pomlet::PomletInfo& info : infos)
        UpsertPomletProperty(info);
}

// Walks a separate list that was built beforehand, so changing the status does not disturb the
// loop.
void UserAccountModel::ResetAllPomletMemberStatus()
{
    for (const Ref<PomletProperty>& property : IslandPomletPropertyList())
        property->SetMemberStatus(::pomlet_enum::IN_STORAGE);
}

// An unknown uid is silently ignored, as in the other updates by uid below.
void UserAccountModel::UpdatePomletName(std::string_view pomletUid, std::string name, std::string comment)
{
    if (const Ref<PomletProperty> property = GetPomletProperty(pomletUid)) {
        property->SetName(std::move(name));
        property->SetComment(std::move(comment));
    }
}

void UserAccountModel::UpdatePomletWearingItems(std::string_view pomletUid,
                                                std::vector<::common::PomletWearingItem> items)
{
    if (const Ref<PomletProperty> property = GetPomletProperty(pomletUid))
        property->SetWearingItems(std::move(items));
}

void UserAccountModel::RemovePomletWearingItem(const std::vector<std::string>& pomletUids, std::string_view itemId)
{
    for (const std::string& pomletUid : pomletUids) {
        if (const Ref<PomletProperty> property = GetPomletProperty(pomletUid))
            property->RemoveWearingItem(itemId);
    }
}

// Satiation is only ever raised: from 60, a value of 80 is taken and 50 is ignored, so a late
// report cannot lower it. The uid may belong to an own creature or to the guest, so both are
// checked.
void UserAccountModel::UpdateAutoFeedPomletSatiation(std::string_view pomletUid, int afterSatiation)
{
    if (const Ref<PomletProperty> property = GetPomletProperty(pomletUid);
        property && property->FeedInfo().satiation() < afterSatiation) {
        ::pomlet::FeedInfo feed = property->FeedInfo();
        feed.set_satiation(afterSatiation);
        property->SetFeedInfo(feed);
    }
    if (runawayOtherPomletInfo && runawayOtherPomletInfo->pomlet_uid() == pomletUid &&
        runawayOtherPomletInfo->feed_info().satiation() < afterSatiation) {
        // The guest's record is shared with readers; it is replaced, not changed.
        ::pomlet::RunawayOtherPomletInfo guest = *runawayOtherPomletInfo;
        guest.mutable_feed_info()->set_satiation(afterSatiation);
        runawayOtherPomletInfo = Share(std::move(guest));
    }
}

void UserAccountModel::UpdateRunawayMyPomletInfo(Ref<const ::pomlet::RunawayMyPomletInfo> info)
{
    runawayMyPomletInfo = std::move(info);
}

// An empty reference means no guest, and then GetPomletSmellSum counts the player's own creatures
// alone.
void UserAccountModel::UpdateRunawayOtherPomletInfo(Ref<const ::pomlet::RunawayOtherPomletInfo> info)
{
    runawayOtherPomletInfo = std::move(info);
}

void UserAccountModel::UpdateWanderingPomletInfo(Ref<const ::pomlet::WanderingPomletInfo> info)
{
    wanderingPomletInfo = std::move(info);
}

} // namespace Verant::Pomlet
