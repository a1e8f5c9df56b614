/*
 * Drives the hotel calls of a sandbox server through generated clients and checks both their
 * replies and the state the server stores. The fixtures write accounts straight into that state
 * with EditPlayer, the tests then call check-in, update, check-out, wake-up or the party and
 * tutorial services, and the effects are read back with State. Order matters within a test:
 * refused calls come before the one that succeeds, and a membership is ended while a stay is still
 * running. The later fixtures start from other accounts, to show that a club member is given what
 * a check-in needs.
 */
#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "pomlet/storage.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/hotel.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"
#include "tutorial/tutorial.client.h"
#include "voxhotel/voxhotel.client.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

// In milliseconds, the unit of the sandbox's clock here: ten of these put an expiry 600,000 past
// Now().
constexpr std::int64_t AMinute = 60'000;

/// The club's hotel as any client may ask it: who may check in what, for what, and what a stay may become.
class VoxHotelServiceTest : public SignedInTest {
protected:
    VoxHotelServiceTest()
    {
        // Two pomlets asleep in storage beside the two of the island's party.
        sandbox.EditPlayer([](Sandbox::Player player) {
            // The account must start with at least two pomlets, as the second is the model for
            // both sleepers. They are appended, so they land at indexes 2 and 3, and a later test
            // reads "sleeper-1" by its index.
            auto& creatures = *player.State<stored::Creatures>().mutable_pomlets();
            for (const char* uid : {"sleeper-1", "sleeper-2"}) {
                ::pomlet::PomletInfo sleeper = creatures.Get(1);
                // The copy shares everything else with a pomlet of the party, so without its own
                // uid and status it would be a second party member under the same uid.
                sleeper.set_pomlet_uid(uid);
                sleeper.set_member_status(::pomlet_enum::IN_STORAGE);
                *creatures.Add() = sleeper;
            }
        });
        MemberUntil(sandbox.Now() + 10 * AMinute);
    }

    // Overwrites the stored expiry, so one helper both grants a membership (a time ahead of the
    // sandbox's clock) and ends it (a time behind).
    void MemberUntil(std::int64_t expiresAt)
    {
        sandbox.EditPlayer(
            [expiresAt](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(expiresAt); });
    }

    // The defaults make a request that is accepted for a sleeping pomlet, so a test names just the
    // part it wants to differ.
    static ::voxhotel::VoxHotelRoomUpdateRequest Request(const std::vector<std::string>& uids,
                                                         std::string room = "room-meadow",
                                                         std::string food = "food-cookie",
                                                         std::string bgm = "3001-1-030-P")
    {
        ::voxhotel::VoxHotelRoomUpdateRequest request;
        for (const auto& uid : uids)
            request.add_pomlet_uid_list(uid);
        request.set_room_type_id(room);
        request.set_service_food_id(food);
        request.set_bgm_id(bgm);
        return request;
    }

    // Adds both purses, so a test on the fee does not depend on which of them paid it.
    std::int64_t Dd() { return sandbox.State<stored::Wallet>().free_dd() + sandbox.State<stored::Wallet>().paid_dd(); }

    std::vector<std::string> AtTheHotel()
    {
        // The uids come out in stored order, not in the order of the request, so comparisons with
        // this list expect "sleeper-1" before "sleeper-2".
        std::vector<std::string> uids;
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.at_vox_hotel())
                uids.push_back(pomlet.pomlet_uid());
        return uids;
    }

    ::voxhotel::VoxHotelClient hotel{invoker};
};

TEST_F(VoxHotelServiceTest, ACheckInTakesOnlyWhatAMemberMayCheckInAndChargesTheFeeOnce)
{
    const std::int64_t dd = Dd();
    const std::string party = sandbox.State<stored::Creatures>().pomlets(0).pomlet_uid();
    // A stay that has ended left its room and music behind, which are no longer on offer; and a third pomlet in
    // storage has run off to another island.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& stay = player.State<stored::HotelStay>();
        stay.set_room_type_id("room-gone");
        stay.set_bgm_id("3001-1-002-P");
        // The last pomlet is "sleeper-2", itself fit to check in. The runaway flag is what sets
        // the copy apart besides its uid, so its refusal can be put down to that flag.
        auto& creatures = *player.State<stored::Creatures>().mutable_pomlets();
        ::pomlet::PomletInfo runaway = creatures.Get(creatures.size() - 1);
        runaway.set_pomlet_uid("runaway-1");
        runaway.set_runaway(true);
        *creatures.Add() = runaway;
    });
    // Each row spoils one thing in an otherwise good request. The overfull room repeats two uids
    // to reach four entries: two different pomlets fit, as the check-in below shows, so the
    // refusal counts entries and not distinct pomlets.
    const struct {
        const char* what;
        ::voxhotel::VoxHotelRoomUpdateRequest request;
        const char* refusal;
    } refused[] = {
        {"nobody", Request({}), "VoxHotelNoPomlet"},
        {"a pomlet of the island's party", Request({party}), "VoxHotelPomletUnavailable"},
        {"a pomlet of nobody's", Request({"nobody-1"}), "VoxHotelPomletUnavailable"},
        {"more than a room holds", Request({"sleeper-1", "sleeper-2", "sleeper-1", "sleeper-2"}), "VoxHotelRoomFull"},
        {"a room not on offer", Request({"sleeper-1"}, "room-nowhere"), "VoxHotelChoiceUnavailable"},
        {"music nobody owns, the last stay's", Request({"sleeper-1"}, "room-meadow", "food-cookie", "3001-1-002-P"),
         "VoxHotelChoiceUnavailable"},
        {"the last stay's room", Request({"sleeper-1"}, "room-gone"), "VoxHotelChoiceUnavailable"},
        {"a pomlet away on another island", Request({"runaway-1"}), "VoxHotelPomletUnavailable"},
    };
    for (const auto& test : refused)
        EXPECT_EQ(RefusalOf(hotel.CheckInAndUpdateRoom(test.request)), test.refusal) << test.what;
    // One comparison after the loop covers every refusal above it, since a fee taken by any of
    // them would still be missing here.
    EXPECT_EQ(Dd(), dd) << "nothing was charged";

    const auto stay =
        Await(hotel.CheckInAndUpdateRoom(Request({"sleeper-1", "sleeper-2"}, "room-meadow", "", "")).Response());
    EXPECT_EQ(stay->pomlet_info_list_size(), 2);
    // The sandbox's clock may move on while the reply is awaited, so the time is allowed to be a
    // second off.
    EXPECT_NEAR(stay->last_checked_in_at(), sandbox.Now(), 1000);
    EXPECT_EQ(stay->service_food_id(), "") << "a stay may go without food";
    // The 100 is for the check-in with both guests in it.
    EXPECT_EQ(Dd(), dd - 100);
    EXPECT_EQ(AtTheHotel(), (std::vector<std::string>{"sleeper-1", "sleeper-2"}));
    EXPECT_EQ(RefusalOf(hotel.CheckInAndUpdateRoom(Request({"sleeper-1"}))), "VoxHotelAlreadyCheckedIn");
    EXPECT_EQ(Dd(), dd - 100) << "the fee once a stay";
}

TEST_F(VoxHotelServiceTest, AStayChangesWhileItRunsForMembersAndEndsForAnyone)
{
    EXPECT_EQ(RefusalOf(hotel.UpdateRoom(Request({"sleeper-1"}))), "VoxHotelNotCheckedIn");
    Await(hotel.CheckInAndUpdateRoom(Request({"sleeper-1"})).Response());

    // The list replaces the guests rather than adding to them: with "sleeper-1" staying and
    // "sleeper-2" sent, "sleeper-2" alone remains.
    const auto changed = Await(hotel.UpdateRoom(Request({"sleeper-2"}, "room-meadow", "food-strawberry")).Response());
    EXPECT_EQ(changed->service_food_id(), "food-strawberry");
    EXPECT_EQ(AtTheHotel(), std::vector<std::string>{"sleeper-2"}) << "the one who left no longer stays";
    EXPECT_EQ(RefusalOf(hotel.UpdateRoom(Request({}))), "VoxHotelNoPomlet") << "an empty room is a check-out";

    // The membership ends: the stay can no longer change, but it can end, and takes its choices with it.
    MemberUntil(sandbox.Now() - 1);
    EXPECT_EQ(RefusalOf(hotel.UpdateRoom(Request({"sleeper-1"}))), "VoxMembershipExpired");
    // The stay is still running here, yet the answer is not VoxHotelAlreadyCheckedIn: the
    // membership is judged before the stay.
    EXPECT_EQ(RefusalOf(hotel.CheckInAndUpdateRoom(Request({"sleeper-1"}))), "VoxMembershipExpired");
    const auto out = Await(hotel.CheckOut({}).Response());
    EXPECT_EQ(out->pomlet_info_list_size(), 0);
    EXPECT_EQ(out->room_type_id(), "");
    EXPECT_EQ(out->service_food_id(), "");
    EXPECT_EQ(out->bgm_id(), "");
    EXPECT_TRUE(AtTheHotel().empty());
}

TEST_F(VoxHotelServiceTest, AGuestOfTheHotelJoinsNoPartyUntilItChecksOut)
{
    Await(hotel.CheckInAndUpdateRoom(Request({"sleeper-1"})).Response());
    const std::string main = sandbox.State<stored::Creatures>().pomlets(0).pomlet_uid();
    ::pomlet::UpdatePartyMemberRequestParam party;
    party.add_party_member_pomlet_uid_list(main);
    party.add_party_member_pomlet_uid_list("sleeper-1");
    ::pomlet::StorageClient storage(invoker);
    EXPECT_EQ(RefusalOf(storage.UpdatePartyMember(party)), "PomletAtHotel");
    // Index 2 is "sleeper-1", the first pomlet the fixture appended. The refused request must
    // leave it where it was, not half moved.
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(2).member_status(), ::pomlet_enum::IN_STORAGE);

    Await(hotel.CheckOut({}).Response());
    // The very same request now passes, which shows that the stay was all that held it back.
    EXPECT_EQ(Await(storage.UpdatePartyMember(party).Response())->pomlet_list_size(), 2);
}

TEST_F(VoxHotelServiceTest, TheWakeUpChecksOutAnEndedMembershipsStayAndTellsItOnce)
{
    Await(hotel.CheckInAndUpdateRoom(Request({"sleeper-1"})).Response());
    ::account::AccountClient accounts(invoker);
    // This first wake-up is the control: without it, a server that ended stays at every wake-up
    // would pass the rest.
    EXPECT_FALSE(Await(accounts.Wakeup({}).Response())->vox_hotel_checked_out()) << "a member's stay runs on";
    EXPECT_EQ(AtTheHotel().size(), 1u);

    MemberUntil(sandbox.Now() - 1);
    EXPECT_TRUE(Await(accounts.Wakeup({}).Response())->vox_hotel_checked_out());
    EXPECT_TRUE(AtTheHotel().empty());
    EXPECT_EQ(Await(hotel.GetRoom({}).Response())->pomlet_info_list_size(), 0);
    // The stay was ended by the wake-up before, so nothing is left to check out and the flag must
    // not be repeated.
    EXPECT_FALSE(Await(accounts.Wakeup({}).Response())->vox_hotel_checked_out()) << "told once";
}

/// A member who finishes the first steps can check a creature in at once.
class HotelWelcomeTest : public SignedInTest {
protected:
    HotelWelcomeTest() : SignedInTest({.newcomers = true, .clubMembers = true}) {}
};

TEST_F(HotelWelcomeTest, AMemberFindsACreatureInStorageAndTheSongOnceTheFirstStepsAreDone)
{
    // Fetches the state anew at each call, because a copy taken once would not show what the
    // tutorial calls change.
    const auto sleepers = [&] {
        int count = 0;
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            count += pomlet.member_status() == ::pomlet_enum::IN_STORAGE ? 1 : 0;
        return count;
    };
    // Starting from none ties the one found later to the finished tutorial.
    EXPECT_EQ(sleepers(), 0);
    ::tutorial::TutorialClient tutorial(invoker);
    ::tutorial::TutorialInfoRequest done;
    done.set_step(::tutorial_enum::TUTORIAL_COMPLETE);
    Await(tutorial.UpdateTutorialInfo(done).Response());
    EXPECT_EQ(sleepers(), 1);
    // A client may report the same step again, and that must not add a second creature.
    Await(tutorial.UpdateTutorialInfo(done).Response());
    EXPECT_EQ(sleepers(), 1) << "welcomed once";

    ::voxhotel::VoxHotelClient hotel(invoker);
    // The count above is one, so the loop has a single match and its uid is the creature just
    // given.
    std::string guest;
    const auto creatures = sandbox.State<stored::Creatures>();
    for (const auto& pomlet : creatures.pomlets())
        if (pomlet.member_status() == ::pomlet_enum::IN_STORAGE)
            guest = pomlet.pomlet_uid();
    ::voxhotel::VoxHotelRoomUpdateRequest request;
    request.add_pomlet_uid_list(guest);
    request.set_room_type_id("room-meadow");
    // The member's own lullaby is island music that the guest room may play.
    request.set_bgm_id("3001-1-031-P");
    // The reply shows one guest, so the membership, the given creature and the song were all
    // accepted together.
    EXPECT_EQ(Await(hotel.CheckInAndUpdateRoom(request).Response())->pomlet_info_list_size(), 1);
}

/// A member who opens a furnished account, the first steps already behind it, is welcomed as one who finished them.
class FurnishedMemberTest : public SignedInTest {
protected:
    FurnishedMemberTest() : SignedInTest({.clubMembers = true}) {}
};

TEST_F(FurnishedMemberTest, FindsTheWelcomeCreatureInStorageAndTheSongs)
{
    const auto creatures = sandbox.State<stored::Creatures>();
    // An exact count, so a welcome given twice fails as surely as one left out.
    EXPECT_EQ(std::ranges::count_if(creatures.pomlets(),
                                    [](const auto& pomlet) {
                                        return pomlet.member_status() == ::pomlet_enum::IN_STORAGE &&
                                               pomlet.pomlet_id() == "003-m-000";
                                    }),
              1);
    const auto inventory = sandbox.State<stored::Inventory>();
    // The first song is the one that Request in the hotel fixture plays by default, the second the
    // one checked in with after the tutorial.
    for (const char* song : {"3001-1-030-P", "3001-1-031-P"})
        EXPECT_TRUE(std::ranges::any_of(inventory.items(), [&](const auto& item) { return item.id() == song; }))
            << song;
}

} // namespace
} // namespace Verant::Pomlet
