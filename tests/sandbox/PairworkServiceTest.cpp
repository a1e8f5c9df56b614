#include "badge/badge.client.h"
#include "block/block.client.h"
#include "common/common.pb.h"
#include "pairwork/pairwork.client.h"
#include "present/coin_present.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/pairwork.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "tree/tree.client.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace Verant::Pomlet {
namespace {

constexpr int TermNum = 1;

class PairworkServiceTest : public EngineTest {
protected:
    template<typename Request>
    static Request For(const std::string& mycode)
    {
        Request request;
        request.set_term_num(TermNum);
        request.set_mycode(mycode);
        return request;
    }

    static ::pairwork::PairworkClient Pairwork(SecondPlayer& player)
    {
        return ::pairwork::PairworkClient(player.Invoker());
    }

    static ::pairwork::GetPairworkDetailReply Detail(SecondPlayer& player)
    {
        ::pairwork::GetPairworkDetailRequest request;
        request.set_pairwork_id("pw1");
        return *player.Send(Pairwork(player).GetPairworkDetail(request));
    }

    static ::pairwork::PairProgressDetail Current(SecondPlayer& player)
    {
        ::pairwork::GetCurrentPairProgressRequest request;
        request.set_term_num(TermNum);
        return player.Send(Pairwork(player).GetCurrentPairProgress(request))->detail();
    }

    /// The gifts waiting in the player's present box.
    static int Gifts(SecondPlayer& player) { return player.State<stored::Giftbox>().gifts_size(); }

    int KitSize()
    {
        int size = 0;
        sandbox.Edit(
            [&](Sandbox::Context& context) { size = context.World<stored::PairworkWorld>("pairwork").kit_size(); });
        return size;
    }

    static bool HasBadge(SecondPlayer& player, ::badge_enum::BadgeCategory category)
    {
        const auto badges = Detail(player).badge_list();
        return std::ranges::any_of(badges, [&](const auto& badge) { return badge.category() == category; });
    }

    static void Activity(SecondPlayer& player, ::pairwork_enum::ClientActivityId id, const std::string& mycode = {})
    {
        ::pairwork::NotifyClientActivityRequest request;
        request.set_activity_id(id);
        if (!mycode.empty())
            (*request.mutable_param_map())["mycode"] = mycode;
        player.Send(Pairwork(player).NotifyClientActivity(request));
    }

    static void Water(SecondPlayer& player, const std::string& owner) { player.WaterTreeOf(owner); }

    void Pair()
    {
        EXPECT_EQ(
            ann.Send(Pairwork(ann).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001")))->pair_status(),
            ::pairwork_enum::REQUEST_SENT);
        mimi.Send(Pairwork(mimi).AcceptPairRequest(For<::pairwork::AcceptPairRequestRequest>(ann.Mycode())));
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer mimi{*this, sandbox, "mimi"};
};

// New players are new owners and the marked neighbours senior ones; a search names the refusals in its header, and
// a request that the rules forbid is refused with the same words.
TEST_F(PairworkServiceTest, OnlyANewAndASeniorOwnerWithoutAPairMayPair)
{
    EXPECT_EQ(Detail(ann).your_posture(), ::pairwork_enum::APPRENTICE);
    EXPECT_EQ(Detail(mimi).your_posture(), ::pairwork_enum::MENTOR);
    EXPECT_EQ(Detail(ann).pairwork_step_list_size(), 5);

    const auto found = ann.Send(
        Pairwork(ann).FindUserForSendPairRequest(For<::pairwork::FindUserForSendPairRequestRequest>("MIMI0001")));
    EXPECT_EQ(found->user_info().mycode(), "MIMI0001");
    EXPECT_TRUE(found->response_header().err_msg().empty());

    SecondPlayer kumo(*this, sandbox, "kumo");
    const struct {
        SecondPlayer* asker;
        std::string mycode;
        std::string refusal;
    } cases[] = {
        {&ann, "NOBODY00", "UserNotFound"},
        {&ann, ann.Mycode(), "OwnCode"},
        {&ann, ben.Mycode(), "NotMentor"},
        {&mimi, "KUMO0003", "NotApprentice"},
    };
    for (const auto& each : cases) {
        const auto searched = each.asker->Send(
            Pairwork(*each.asker)
                .FindUserForSendPairRequest(For<::pairwork::FindUserForSendPairRequestRequest>(each.mycode)));
        EXPECT_FALSE(searched->response_header().err_msg().empty()) << each.mycode;
        EXPECT_FALSE(searched->has_user_info()) << each.mycode;
        EXPECT_EQ(each.asker->RefusalOf(
                      Pairwork(*each.asker).SendPairRequest(For<::pairwork::SendPairRequestRequest>(each.mycode))),
                  each.refusal)
            << each.mycode;
    }

    Pair();
    // Ann has her pair, so neither she nor anyone for her may pair again.
    EXPECT_EQ(ann.RefusalOf(Pairwork(ann).SendPairRequest(For<::pairwork::SendPairRequestRequest>("KUMO0003"))),
              "AlreadyPaired");
    EXPECT_EQ(kumo.RefusalOf(Pairwork(kumo).SendPairRequest(For<::pairwork::SendPairRequestRequest>(ann.Mycode()))),
              "OtherAlreadyPaired");
}

// Only the receiver answers a request, only the sender withdraws it; two owners who asked each other are a pair at
// once. The kit comes once, with the badges that tell both.
// Of two owners one of whom blocked the other, neither may ask the other to pair; a request sent before is withdrawn,
// so that neither list shows it and no badge points at it.
TEST_F(PairworkServiceTest, NoOwnerPairsWithOneWhoBlockedThemOrWhomTheyBlocked)
{
    ann.Send(Pairwork(ann).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001")));
    ASSERT_TRUE(HasBadge(mimi, ::badge_enum::PAIRWORK_INCOMING_REQUEST));
    ::common::MycodeRequest blocked;
    blocked.set_mycode(ann.Mycode());
    mimi.Send(::block::BlockClient(mimi.Invoker()).Block(blocked));
    ::pairwork::GetIncomingPairRequestListRequest incoming;
    incoming.set_term_num(TermNum);
    EXPECT_EQ(mimi.Send(Pairwork(mimi).GetIncomingPairRequestList(incoming))->request_list_size(), 0);
    ::pairwork::GetSentPairRequestListRequest sent;
    sent.set_term_num(TermNum);
    EXPECT_EQ(ann.Send(Pairwork(ann).GetSentPairRequestList(sent))->request_list_size(), 0);
    EXPECT_FALSE(HasBadge(mimi, ::badge_enum::PAIRWORK_INCOMING_REQUEST));
    EXPECT_EQ(mimi.RefusalOf(Pairwork(mimi).AcceptPairRequest(For<::pairwork::AcceptPairRequestRequest>(ann.Mycode()))),
              "BlockingUser");
    EXPECT_EQ(ann.RefusalOf(Pairwork(ann).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001"))),
              "UserNotFound");
    EXPECT_FALSE(ann.Send(Pairwork(ann).FindUserForSendPairRequest(
                              For<::pairwork::FindUserForSendPairRequestRequest>("MIMI0001")))
                     ->response_header()
                     .err_msg()
                     .empty());
}

TEST_F(PairworkServiceTest, RequestsAreAnsweredByTheRightSideAndAPairBringsItsKitOnce)
{
    ann.Send(Pairwork(ann).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001")));
    EXPECT_TRUE(HasBadge(mimi, ::badge_enum::PAIRWORK_INCOMING_REQUEST));
    EXPECT_EQ(ann.RefusalOf(Pairwork(ann).AcceptPairRequest(For<::pairwork::AcceptPairRequestRequest>("MIMI0001"))),
              "PairRequestNotFound");
    EXPECT_EQ(mimi.RefusalOf(Pairwork(mimi).CancelSentRequest(For<::pairwork::CancelSentRequestRequest>(ann.Mycode()))),
              "PairRequestNotFound");
    ann.Send(Pairwork(ann).CancelSentRequest(For<::pairwork::CancelSentRequestRequest>("MIMI0001")));
    EXPECT_EQ(mimi.RefusalOf(Pairwork(mimi).AcceptPairRequest(For<::pairwork::AcceptPairRequestRequest>(ann.Mycode()))),
              "PairRequestNotFound");

    const auto foodBefore = ann.State<stored::Inventory>().ShortDebugString();
    const int giftsBefore = Gifts(ann);
    // Mimi asks, Ann asks back: the pair forms on Ann's request.
    mimi.Send(Pairwork(mimi).SendPairRequest(For<::pairwork::SendPairRequestRequest>(ann.Mycode())));
    const auto formed = ann.Send(Pairwork(ann).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001")));
    EXPECT_EQ(formed->pair_status(), ::pairwork_enum::ACTIVE);
    EXPECT_TRUE(formed->imprest_received());
    // The kit waits in the present box, where the game says it is.
    EXPECT_EQ(ann.State<stored::Inventory>().ShortDebugString(), foodBefore);
    EXPECT_EQ(Gifts(ann), giftsBefore + KitSize());
    EXPECT_TRUE(HasBadge(ann, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED));
    EXPECT_TRUE(HasBadge(mimi, ::badge_enum::PAIRWORK_NEW_PAIR));
    EXPECT_EQ(Current(ann).paired_user_info().mycode(), "MIMI0001");
    EXPECT_EQ(Current(ann).pair_status(), ::pairwork_enum::ACTIVE);

    // Ann leaves the work half done: the next pair brings no kit.
    ann.Send(Pairwork(ann).DisposePair(For<::pairwork::DisposePairRequest>("MIMI0001")));
    // No pair is a detail without a partner, never an answer without a detail.
    ::pairwork::GetCurrentPairProgressRequest current;
    current.set_term_num(TermNum);
    const auto unpaired = ann.Send(Pairwork(ann).GetCurrentPairProgress(current));
    EXPECT_TRUE(unpaired->has_detail());
    EXPECT_FALSE(unpaired->detail().has_paired_user_info());
    Pair();
    const auto badges = Detail(ann).badge_list();
    const auto badge =
        std::ranges::find(badges, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED, &::badge::BadgedElement::category);
    ASSERT_NE(badge, badges.end());
    EXPECT_EQ(badge->params().at("imprestReceived"), "0");
}

// The kit is withheld from whoever left a work half done, the senior owner as much as the new one, so that no owner
// gathers kits by pairing, leaving and pairing again; the partner who was left gets the next pair's kit.
TEST_F(PairworkServiceTest, WhoeverLeavesAWorkHalfDoneBringsNoKitToTheirNextPair)
{
    const int mimiBefore = Gifts(mimi);
    Pair();
    ASSERT_EQ(Gifts(mimi), mimiBefore + KitSize());

    mimi.Send(Pairwork(mimi).DisposePair(For<::pairwork::DisposePairRequest>(ann.Mycode())));
    const int annBefore = Gifts(ann);
    const int mimiLeft = Gifts(mimi);
    ann.Send(Pairwork(ann).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001")));
    const auto accepted =
        mimi.Send(Pairwork(mimi).AcceptPairRequest(For<::pairwork::AcceptPairRequestRequest>(ann.Mycode())));
    EXPECT_FALSE(accepted->imprest_received()) << "Mimi left the last work half done";
    EXPECT_EQ(Gifts(mimi), mimiLeft);
    EXPECT_EQ(Gifts(ann), annBefore + KitSize()) << "Ann did not leave it";
    const auto badges = Detail(ann).badge_list();
    const auto badge =
        std::ranges::find(badges, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED, &::badge::BadgedElement::category);
    ASSERT_NE(badge, badges.end());
    EXPECT_EQ(badge->params().at("imprestReceived"), "1");
}

// A senior owner's pairs are counted as the list of pairs shows them: a finished pair whose souvenir photo is still to
// come keeps its place, so that the list never shows more pairs than the limit, and the photo frees it.
TEST_F(PairworkServiceTest, AFinishedPairKeepsItsPlaceAmongTheSeniorsPairsUntilItsPhoto)
{
    sandbox.Edit(
        [](Sandbox::Context& context) { context.EditWorld<stored::PairworkWorld>("pairwork").set_mentor_pair_max(1); });
    Pair();
    const auto finish = [&](::pairwork_enum::SouvenirPhotoStatus souvenir) {
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& pair = *context.Shared<stored::PairworkBook>("pairwork-1").mutable_pairs(0);
            pair.set_status(::pairwork_enum::MISSION_COMPLETED);
            pair.set_souvenir(souvenir);
        });
    };
    finish(::pairwork_enum::SOUVENIR_PHOTO_STATUS_NONE);
    ::pairwork::GetActivePairListRequest pairs;
    pairs.set_term_num(TermNum);
    EXPECT_EQ(mimi.Send(Pairwork(mimi).GetActivePairList(pairs))->pair_list_size(), 1);
    EXPECT_EQ(ben.RefusalOf(Pairwork(ben).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001"))),
              "OtherPairLimit");

    finish(::pairwork_enum::SOUVENIR_PHOTO_STATUS_TAKEN);
    EXPECT_EQ(mimi.Send(Pairwork(mimi).GetActivePairList(pairs))->pair_list_size(), 0);
    EXPECT_EQ(
        ben.Send(Pairwork(ben).SendPairRequest(For<::pairwork::SendPairRequestRequest>("MIMI0001")))->pair_status(),
        ::pairwork_enum::REQUEST_SENT);
}

// Each owner's steps move by what that owner does, in order; the pair finishes once both have cleared all, and pays
// each owner its reward once however often the last act is repeated.
TEST_F(PairworkServiceTest, StepsMoveByEachOwnersOwnActsAndTheRewardComesOnce)
{
    // A work of two steps: a watering on the partner's island, then a look at a colour.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::PairworkWorld>("pairwork").mutable_steps()->DeleteSubrange(2, 3);
    });
    Pair();
    // Colouring is the second step: it counts for nothing before the first is done.
    Activity(ann, ::pairwork_enum::COLORING_OPENED);
    EXPECT_TRUE(Current(ann).your_progress_map().empty());
    Water(ann, "SORA0002");
    EXPECT_EQ(Current(ann).your_progress_map().at(1).value(), 1);
    EXPECT_EQ(Current(mimi).pair_progress_map().at(1).value(), 1);
    EXPECT_TRUE(HasBadge(ann, ::badge_enum::PAIRWORK_SELF_PROGRESS));
    EXPECT_TRUE(HasBadge(mimi, ::badge_enum::PAIRWORK_PAIR_PROGRESS));
    // Only the caller's own partner's progress may be read.
    EXPECT_EQ(ben.RefusalOf(Pairwork(ben).GetPairProgress(For<::pairwork::GetPairProgressRequest>("MIMI0001"))),
              "NotPaired");

    // Mimi waters a tree of another island and looks at a colour; Ann's colour finishes the work of two steps.
    Water(mimi, "SORA0002");
    Activity(mimi, ::pairwork_enum::COLORING_OPENED);
    const auto gpBefore = ann.State<stored::Wallet>().free_gp();
    Activity(ann, ::pairwork_enum::COLORING_OPENED);
    EXPECT_EQ(Current(ann).pair_status(), ::pairwork_enum::MISSION_COMPLETED);
    EXPECT_EQ(Current(ann).complete_num(), 1);
    EXPECT_EQ(Detail(mimi).completed_count(), 1);
    EXPECT_EQ(ann.State<stored::Wallet>().free_gp(), gpBefore + 300);
    Activity(ann, ::pairwork_enum::COLORING_OPENED);
    EXPECT_EQ(ann.State<stored::Wallet>().free_gp(), gpBefore + 300);
    EXPECT_EQ(Detail(ann).completed_count(), 1);

    // The souvenir photo is taken on the Lab's island, where its trip puts Ann, with Mimi beside her in her own
    // outfit and apart from the island's owner; a photo said to be taken before the trip ends nothing.
    ::pairwork::NotifyClientActivityRequest souvenir;
    souvenir.set_activity_id(::pairwork_enum::SOUVENIR_PHOTO_TAKEN);
    (*souvenir.mutable_param_map())["term_num"] = "1";
    (*souvenir.mutable_param_map())["mycode"] = "MIMI0001";
    ann.Send(Pairwork(ann).NotifyClientActivity(souvenir));
    EXPECT_TRUE(Current(ann).has_paired_user_info());
    const auto photo = ann.Send(
        Pairwork(ann).GetIslandForSouvenirPhoto(For<::pairwork::GetIslandForSouvenirPhotoRequest>("MIMI0001")));
    EXPECT_EQ(photo->pc_user_info().mycode(), "MIMI0001");
    EXPECT_FALSE(photo->pc_user_info().pomlet_list().empty());
    EXPECT_TRUE(photo->has_pc_hom_coord());
    EXPECT_EQ(photo->tgt_home().user_info().mycode(), "LABO0000");
    EXPECT_FALSE(photo->tgt_home().island_items().empty());
    sandbox.Edit([&](Sandbox::Context& context) {
        EXPECT_EQ(context.PlayerByMycode(ann.Mycode()).State<stored::Visits>().on_island(), "LABO0000");
    });

    // The souvenir photo ends the pair for Ann's screens; she may pair again.
    ann.Send(Pairwork(ann).NotifyClientActivity(souvenir));
    EXPECT_FALSE(Current(ann).has_paired_user_info());
}

// A photo of another owner's island counts where the player stands on that island, as a visit puts it there; one said
// to be taken anywhere else, or on the player's own island, counts for nothing.
TEST_F(PairworkServiceTest, APhotoOfAnIslandCountsOnlyWhereThePlayerStands)
{
    // A work of one step: a photo on another island.
    sandbox.Edit([](Sandbox::Context& context) {
        auto& steps = *context.EditWorld<stored::PairworkWorld>("pairwork").mutable_steps();
        steps.DeleteSubrange(4, 1);
        steps.DeleteSubrange(0, 3);
    });
    Pair();
    Activity(ann, ::pairwork_enum::ISLAND_PHOTO_TAKEN, "SORA0002");
    Activity(ann, ::pairwork_enum::ISLAND_PHOTO_TAKEN, ann.Mycode());
    EXPECT_TRUE(Current(ann).your_progress_map().empty()) << "Ann never went to Sora's island";
    ben.Visit(ann.Mycode());
    ann.Visit("SORA0002");
    Activity(ann, ::pairwork_enum::ISLAND_PHOTO_TAKEN, ben.Mycode());
    EXPECT_TRUE(Current(ann).your_progress_map().empty()) << "Ann stands on Sora's island, not Ben's";
    Activity(ann, ::pairwork_enum::ISLAND_PHOTO_TAKEN, "SORA0002");
    EXPECT_EQ(Current(ann).your_progress_map().at(4).value(), 1);
}

// Mimi does her own part of a pair's work by her habit, a step at a time, with the calls of any player.
TEST_F(PairworkServiceTest, MimiDoesHerPartOfThePairsWorkByHerHabit)
{
    Pair();
    for (int visit = 0; visit < 5 && Current(mimi).your_progress_map().size() < 5; ++visit) {
        sandbox.AdvanceClock(std::chrono::minutes(8));
        sandbox.StepResidents();
    }
    const auto progress = Current(mimi).your_progress_map();
    EXPECT_EQ(progress.size(), 5U) << "every step of hers";
    EXPECT_EQ(Current(ann).pair_progress_map().size(), progress.size());
    EXPECT_EQ(Current(ann).pair_status(), ::pairwork_enum::ACTIVE) << "Ann's own steps are still to do";
}

} // namespace
} // namespace Verant::Pomlet
