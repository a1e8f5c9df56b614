/*
 * Checks the account model and its creature records by feeding them server messages and moving the
 * clock. Diz Power and the club membership run on time, so those tests advance frames and read the
 * reactive properties or count what an observer hears. The creature tests cover the order of the
 * lists, the replacement of records and the smell total. Identity is held in the model and also
 * written to the preferences, which outlive a reset.
 */
#include "support/EngineTest.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/account/UserAccountModel.h"
#include "common/common.pb.h"
#include "engine/core/Shared.h"
#include "engine/core/TimeZone.h"
#include "pomlet/pomlet.pb.h"

using namespace Verant::Pomlet;

namespace {

constexpr std::int64_t Start = 1'800'000'000'000;

class AccountModelTest : public EngineTest {
protected:
    // The model measures its times against the server clock, so the clock is set before a test
    // sends any data.
    AccountModelTest() { TimeUtility::UpdateServerTime(Start); }

    // Both times are durations in milliseconds from now: until the next point, and until the count
    // is full.
    static ::common::HpInfo Hp(int hp, int maxHp, std::int64_t recovery, std::int64_t maxRecovery)
    {
        ::common::HpInfo info;
        info.set_hp(hp);
        info.set_max_hp(maxHp);
        info.set_recovery_time(recovery);
        info.set_max_recovery_time(maxRecovery);
        return info;
    }

    // Fills in just the fields that these tests look at; a creature has no smell unless a test
    // gives it one.
    static ::pomlet::PomletInfo Pomlet(std::string uid, ::pomlet_enum::PomletPartyMemberStatus status, int smell = 0)
    {
        ::pomlet::PomletInfo info;
        info.set_pomlet_uid(std::move(uid));
        info.set_member_status(status);
        info.mutable_smell_info()->set_smell(smell);
        return info;
    }

    std::vector<std::string> Uids(const PomletProperties& list)
    {
        std::vector<std::string> uids;
        for (const auto& property : list)
            uids.push_back(property->PomletUid());
        return uids;
    }

    // Must stay above the account, because members are built in the order of declaration and the
    // account is given these preferences.
    Ref<UserPrefs> prefs = Make<UserPrefs>("secret");
    Ref<UserAccountModel> account = Make<UserAccountModel>(prefs);
};

TEST_F(AccountModelTest, DizPowerComesBackOnePointAtEachTickOfTheInterval)
{
    std::vector<int> heard;
    // Subscribing delivers the present value at once. Skip(1) drops it, so the first value heard
    // comes from the update.
    account->CurrentHp().Skip(1).Subscribe(this, [&](int hp) { heard.push_back(hp); });
    // The first point is due after 20 seconds and the last after 140. The remaining 120 seconds
    // are shared by two points, so they come a minute apart: 8 at 20, 9 at 80 and 10 at 140
    // seconds.
    account->UpdateHp(Hp(7, 10, 20'000, 140'000), false);

    // Samples lie about half a second to either side of a tick, so that a point coming early or
    // late shows up.
    const std::vector<std::pair<double, int>> timeline{{19.5, 7}, {20.6, 8}, {79.5, 8}, {80.6, 9}, {140.6, 10}};
    double elapsed = 0;
    for (const auto& [at, expected] : timeline) {
        // The timeline counts from the start, while Advance takes a step, so the time already
        // passed is subtracted.
        Advance(at - elapsed);
        elapsed = at;
        EXPECT_EQ(account->CurrentHp().Value(), expected) << "at " << at << " s";
    }
    EXPECT_EQ(heard.front(), 7);
    EXPECT_EQ(heard.back(), 10);
    const auto checks = heard.size();
    Advance(600);
    EXPECT_EQ(heard.size(), checks) << "a full Diz Power is not checked again";
}

TEST_F(AccountModelTest, DizPowerAboveTheCountStaysAndAFullOneIsShownAtOnce)
{
    // A count above the maximum is left as the server sent it and is not cut down to 10.
    account->UpdateHp(Hp(12, 10, 0, 0), false);
    EXPECT_EQ(account->CurrentHp().Value(), 12);
    // With no time left to wait, the model shows the maximum of 10 although the message says 3.
    account->UpdateHp(Hp(3, 10, 0, 0), true);
    EXPECT_EQ(account->CurrentHp().Value(), 10);
    EXPECT_TRUE(account->HpInfo().Value()->isRecovery);
}

TEST_F(AccountModelTest, DizPowerKeepsItsPaceAcrossAChangeOfTheLocalClock)
{
    TimeZone::SetLocal(TimeZone::Named("Europe/Berlin"));
    // Half a minute before the clocks go back in the autumn of 2027.
    TimeUtility::UpdateServerTime(DateTime(2027, 10, 31, 0, 59, 30).UnixMilliseconds());
    account->UpdateHp(Hp(8, 10, 60'000, 120'000), false);
    // The 61 seconds run across the change of clocks. A wait worked out in local time would be an
    // hour off, and the point would not be there yet.
    Advance(61);
    EXPECT_EQ(account->CurrentHp().Value(), 9);
    // The zone is shared by the whole process, so it is put back for the tests that follow.
    TimeZone::SetLocal(std::nullopt);
}

TEST_F(AccountModelTest, TheClubEndsAtItsExpiryWhateverTheDizPowerDoes)
{
    int reloads = 0;
    // Replaces the profile load with a counter, so the test sees how often the model asks for one.
    account->SetLoadProfileMethod({this, [&reloads]() -> Task<> {
                                       ++reloads;
                                       return {};
                                   }});
    ::common::VoxMemberInfo club;
    club.set_vox_member_id("club-1");
    club.set_expire_time(Start + 10'000);
    account->UpdateVoxMemberInfo(&club);
    EXPECT_TRUE(account->IsVoxMember().Value());

    // Starts the recovery of Diz Power with a first tick after one second and a full count after
    // ten minutes. It is still running when the club expires at ten seconds, and neither may
    // disturb the other.
    account->UpdateHp(Hp(1, 10, 1'000, 600'000), false);
    Advance(11);
    EXPECT_FALSE(account->IsVoxMember().Value());
    EXPECT_EQ(reloads, 1);

    club.set_expire_time(Start - 1);
    account->UpdateVoxMemberInfo(&club);
    EXPECT_TRUE(account->IsVoxMember().Value()) << "a past expiry still counts as a member until the next load";
    // A null record ends the membership, but the id of the last club is kept.
    account->UpdateVoxMemberInfo(nullptr);
    EXPECT_FALSE(account->IsVoxMember().Value());
    EXPECT_EQ(account->VoxMemberId(), "club-1");
}

TEST_F(AccountModelTest, TheIslandListsTheMainCreatureFirstAndUpsertsKeepPlaces)
{
    // The creatures arrive out of order on purpose. The island list follows their status, main
    // first and then the numbered places, and leaves out the stored one.
    account->UpsertPomletProperties({Pomlet("a", ::pomlet_enum::SUB_POMLET_2), Pomlet("b", ::pomlet_enum::IN_STORAGE),
                                     Pomlet("c", ::pomlet_enum::MAIN_POMLET),
                                     Pomlet("d", ::pomlet_enum::SUB_POMLET_1)});
    EXPECT_EQ(Uids(account->IslandPomletPropertyList()), (std::vector<std::string>{"c", "d", "a"}));
    EXPECT_EQ(Uids(account->StoragePomletPropertyList()), (std::vector<std::string>{"b"}));
    EXPECT_EQ(account->GetMainPomletProperty()->PomletUid(), "c");

    // Holding the old record keeps it alive, so the new one cannot share its address and the
    // comparison below is sound.
    const Ref<PomletProperty> before = account->GetPomletProperty("a");
    account->UpsertPomletProperty(Pomlet("a", ::pomlet_enum::IN_STORAGE));
    account->UpsertPomletProperty(Pomlet("e", ::pomlet_enum::IN_STORAGE));
    // The known creature a keeps its place although its status changed, and the new e goes to the
    // end.
    EXPECT_EQ(Uids(account->PomletPropertyList()), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_NE(account->GetPomletProperty("a"), before) << "a load replaces the record";
    EXPECT_FALSE(account->GetPomletProperty("A"));
}

TEST_F(AccountModelTest, AGuestCreatureCountsAsInStorageWithTheEarliestTimes)
{
    ::pomlet::RunawayOtherPomletInfo guest;
    guest.set_pomlet_uid("guest");
    guest.set_pomlet_name("Mochi");
    guest.set_birth_time(Start);
    const auto property = Make<PomletProperty>(guest);
    EXPECT_EQ(property->Name(), "Mochi");
    EXPECT_EQ(property->MemberStatus(), ::pomlet_enum::IN_STORAGE);
    EXPECT_FALSE(property->Runaway());
    // The birth time sent with the guest is not taken over.
    EXPECT_EQ(property->BirthTime(), DateTime::Earliest());
    // The message named no colours, yet the record has three entries.
    EXPECT_EQ(property->Colors().size(), 3);
}

TEST_F(AccountModelTest, TheIslandSmellsAboveSeventyInStepsOfTen)
{
    // Each full ten above 70 adds one: 79 gives 0, 80 gives 1 and 100 gives 3. The stored creature
    // smells at 100 in every case and adds nothing.
    const std::vector<std::pair<int, int>> cases{{70, 0}, {71, 0}, {79, 0}, {80, 1}, {100, 3}};
    for (const auto& [smell, share] : cases) {
        account->UpdatePomletProperties({Make<PomletProperty>(Pomlet("x", ::pomlet_enum::MAIN_POMLET, smell)),
                                         Make<PomletProperty>(Pomlet("y", ::pomlet_enum::IN_STORAGE, 100))});
        EXPECT_EQ(account->GetPomletSmellSum(), share) << "smell " << smell;
    }
    ::pomlet::RunawayOtherPomletInfo guest;
    guest.mutable_smell_info()->set_smell(90);
    account->UpdateRunawayOtherPomletInfo(Share(guest));
    // The last round of the loop left a main creature with smell 100, worth 3, and the guest with
    // 90 adds 2.
    EXPECT_EQ(account->GetPomletSmellSum(), 5);
}

TEST_F(AccountModelTest, AnEmptyIdentityKeepsTheOneHeldAndAResetForgetsIt)
{
    account->UpdateUserId("uid-1", 7, "ABC");
    // An empty uid and a zero mid are ignored, while the blank code does replace the one held in
    // memory.
    account->UpdateUserId("", 0, " ");
    EXPECT_EQ(account->Uid(), "uid-1");
    EXPECT_EQ(account->Mid(), 7);
    EXPECT_EQ(account->Mycode(), " ");
    EXPECT_EQ(prefs->GetString(LocalSaveKey::MyCode), "ABC") << "a blank code is not stored";

    account->UpdateHp(Hp(1, 10, 1'000, 600'000), false);
    account->UpdateWanderingPomletInfo(Share(::pomlet::WanderingPomletInfo()));
    // Remembers the address of the property itself, not its value. The reset puts a new property
    // in its place, so whoever watched the old one has to subscribe again.
    const ReactiveProperty<Ref<const HpInfoData>>* before = &account->HpInfo();
    account->Reset();
    EXPECT_EQ(account->Uid(), "");
    EXPECT_FALSE(account->WanderingPomletInfo()) << "the news of a departed guest is the account's own";
    EXPECT_NE(&account->HpInfo(), before);
    EXPECT_FALSE(account->HpInfo().Value());
    EXPECT_EQ(prefs->GetString(LocalSaveKey::Uid), "uid-1") << "the preferences keep it for the next start";
    TimeUtility::Reset();
    Advance(2); // The stopped timer would read the clock.
}

TEST_F(AccountModelTest, WornItemsTellTheirObserversOfEveryRealChange)
{
    const auto property = Make<PomletProperty>(Pomlet("x", ::pomlet_enum::MAIN_POMLET));
    int told = 0;
    // The value delivered on subscribing is skipped, so the counter starts from zero.
    property->WearingItemsUpdated().Skip(1).Subscribe(this, [&](bool) { ++told; });
    const auto item = [](std::string id, int order) {
        ::common::PomletWearingItem worn;
        worn.set_id(std::move(id));
        worn.set_order(order);
        return worn;
    };
    property->SetWearingItems({item("r", 1), item("h", 2)});
    // The same items in the same order are no change, so the count stays at 1.
    property->SetWearingItems({item("r", 1), item("h", 2)});
    EXPECT_EQ(told, 1);
    // The ids are the same and just their order numbers are swapped, which still counts as a
    // change. This call and the next take the count from 1 to 3.
    property->SetWearingItems({item("r", 2), item("h", 1)});
    property->RemoveWearingItem("nothing");
    EXPECT_EQ(told, 3);
    // One id may be worn twice, and removing it takes away both entries.
    property->SetWearingItems({item("r", 1), item("r", 2)});
    property->RemoveWearingItem("r");
    EXPECT_TRUE(property->WearingItems().empty());
}

} // namespace
