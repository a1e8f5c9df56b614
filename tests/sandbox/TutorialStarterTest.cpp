#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "fashion/fashion.client.h"
#include "giftbox/giftbox.client.h"
#include "island/coordination.client.h"
#include "pomlet/storage.client.h"
#include "profile/profile.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"
#include "tree/tree.client.h"
#include "tutorial/tutorial.client.h"

namespace Verant::Pomlet {
namespace {

/// A newcomer, signed up a moment ago, who starts at the tutorial.
class TutorialStarterTest : public SignedInTest {
protected:
    TutorialStarterTest() : SignedInTest({.newcomers = true}) {}

    int Step() { return sandbox.State<stored::Profile>().tutorial_step(); }
    int Stock(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item.stock();
        return 0;
    }
    ::pomlet::GetReceivablePomletListRequestParam Species(const std::string& pomletId) const
    {
        ::pomlet::GetReceivablePomletListRequestParam request;
        request.set_pomlet_id(pomletId);
        return request;
    }
    ::pomlet::ReceivePomletRequestParam Receive(const std::string& receiveId) const
    {
        ::pomlet::ReceivePomletRequestParam request;
        request.set_receive_id(receiveId);
        return request;
    }

    ::tutorial::TutorialClient tutorial{invoker};
    ::account::AccountClient account{invoker};
};

TEST_F(TutorialStarterTest, ANewcomerStartsAtTheTutorialWithNoCreatureAndTheWakeUpSaysSo)
{
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), 0);
    EXPECT_TRUE(sandbox.State<stored::Profile>().hom_name().empty());
    EXPECT_FALSE(Reply(account.Wakeup({}))->tutorial_completed());
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().set_tutorial_step(90); });
    EXPECT_TRUE(Reply(account.Wakeup({}))->tutorial_completed());
}

// The shop's first gacha, where the tutorial's free draw is made, brings a newcomer clothes it has not got: it holds
// only the pieces of that lineup that its basic look wears.
TEST_F(TutorialStarterTest, ANewcomerHoldsOnlyTheWornPiecesOfTheFirstGachasClothes)
{
    std::vector<std::string> lineup;
    sandbox.Edit([&](Sandbox::Context& context) {
        const auto* theme = Sandbox::FindTheme(context, 5);
        ASSERT_TRUE(theme);
        for (const auto& reward : Sandbox::FindGacha(*theme, 51)->detail().item_list())
            lineup.push_back(reward.item_list(0).item_id());
    });
    ASSERT_EQ(lineup.size(), 12u);
    std::vector<std::string> held;
    for (const std::string& item : lineup)
        if (Stock(item) > 0)
            held.push_back(item);
    EXPECT_EQ(held, (std::vector<std::string>{"1001-1-023-F", "1001-1-030-F"}));
}

TEST_F(TutorialStarterTest, TheChosenStarterComesHungrySmellyAndNeedingThePottyAndAnotherChoiceReplacesIt)
{
    const auto species = Reply(tutorial.GetTutorialSelectPomletList({}));
    ASSERT_GE(species->tutorial_select_pomlet_info_list_size(), 2);
    const std::string first = species->tutorial_select_pomlet_info_list(0).pomlet_id();
    const auto candidates = Reply(tutorial.GetTutorialReceivablePomletListV2(Species(first)));
    ASSERT_EQ(candidates->list_size(), 3);
    // Asking again shows the same candidates.
    EXPECT_EQ(Reply(tutorial.GetTutorialReceivablePomletListV2(Species(first)))->list(0).receive_id(),
              candidates->list(0).receive_id());

    const auto received = Reply(tutorial.ReceiveTutorialPomlet(Receive(candidates->list(1).receive_id())));
    EXPECT_EQ(received->pomlet_info().pomlet_id(), first);
    EXPECT_EQ(received->pomlet_info().birth_time(), candidates->list(1).birth_time());
    EXPECT_LT(received->pomlet_info().feed_info().satiation(), 50);
    EXPECT_GT(received->pomlet_info().smell_info().smell(), 0);
    EXPECT_GE(received->pomlet_info().toilet_info().excreted_dd(), 1);
    EXPECT_GE(Stock("8000-1-001-FO"), 1);
    EXPECT_GT(received->island_info().equip_items_size(), 0);
    EXPECT_TRUE(received->fashion_info().has_hom());

    // The others went back to the lab; going back to the species and choosing again swaps the creature.
    EXPECT_EQ(RefusalOf(tutorial.ReceiveTutorialPomlet(Receive(candidates->list(0).receive_id()))), "ReceiveNotFound");
    const std::string second = species->tutorial_select_pomlet_info_list(1).pomlet_id();
    const auto others = Reply(tutorial.GetTutorialReceivablePomletListV2(Species(second)));
    Reply(tutorial.ReceiveTutorialPomlet(Receive(others->list(0).receive_id())));
    const auto creatures = sandbox.State<stored::Creatures>();
    ASSERT_EQ(creatures.pomlets_size(), 1);
    EXPECT_EQ(creatures.pomlets(0).pomlet_id(), second);
    EXPECT_EQ(Step(), 0);

    // Once the names are registered the starter stays.
    ::profile::ProfileEditRequest names;
    names.set_hom_name("Aki");
    names.set_island_name("Isle");
    auto& named = *names.add_pomlet_info_list();
    named.set_pomlet_uid(creatures.pomlets(0).pomlet_uid());
    named.set_name("Pip");
    Reply(::profile::ProfileClient(invoker).Edit(names));
    EXPECT_EQ(Step(), 10);
    const auto later = Reply(tutorial.GetTutorialReceivablePomletListV2(Species(first)));
    EXPECT_EQ(RefusalOf(tutorial.ReceiveTutorialPomlet(Receive(later->list(0).receive_id()))),
              "TutorialPomletReceived");
}

// A creature that the newcomer took from the gift box before choosing a starter stays, however often the starter is
// chosen again and whichever of them leads the party meanwhile: only the starter is swapped, and no choice adds
// another.
TEST_F(TutorialStarterTest, ACreatureHeldBeforeTheStarterStaysWhenTheStarterIsChosenOrSwapped)
{
    ::giftbox::GiftboxOpenRequest gift;
    gift.set_key("gift-pomlet");
    const std::string gifted = Reply(::giftbox::GiftboxClient(invoker).Open(gift))->pomlet_id();
    ASSERT_FALSE(gifted.empty());
    const auto species = Reply(tutorial.GetTutorialSelectPomletList({}));
    for (int choice = 0; choice < 3; ++choice) {
        const std::string starter = species->tutorial_select_pomlet_info_list(choice % 2).pomlet_id();
        const auto candidates = Reply(tutorial.GetTutorialReceivablePomletListV2(Species(starter)));
        Reply(tutorial.ReceiveTutorialPomlet(Receive(candidates->list(0).receive_id())));
        std::vector<std::string> held;
        const auto creatures = sandbox.State<stored::Creatures>();
        int leaders = 0;
        for (const auto& pomlet : creatures.pomlets()) {
            held.push_back(pomlet.pomlet_id());
            leaders += pomlet.member_status() == ::pomlet_enum::MAIN_POMLET ? 1 : 0;
        }
        EXPECT_EQ(held, (std::vector<std::string>{gifted, starter})) << "choice " << choice;
        EXPECT_EQ(leaders, 1) << "choice " << choice;
        // The gift's creature leads the party before the next choice.
        ::pomlet::UpdatePartyMemberRequestParam party;
        party.add_party_member_pomlet_uid_list(creatures.pomlets(0).pomlet_uid());
        Reply(::pomlet::StorageClient(invoker).UpdatePartyMember(party));
    }
}

// An edit of the profile that names nothing is no registration, and a lesson taken before the names moves the step on
// but registers nothing: the newcomer's starter is still to be chosen.
TEST_F(TutorialStarterTest, AnEditThatNamesNothingLeavesTheStarterToBeChosen)
{
    Reply(::profile::ProfileClient(invoker).Edit({}));
    EXPECT_EQ(Step(), 0);
    Reply(::tree::TreeClient(invoker).WaterV2({}));
    EXPECT_GT(Step(), 0) << "the watering's lesson";
    const std::string starter =
        Reply(tutorial.GetTutorialSelectPomletList({}))->tutorial_select_pomlet_info_list(0).pomlet_id();
    const auto candidates = Reply(tutorial.GetTutorialReceivablePomletListV2(Species(starter)));
    EXPECT_EQ(
        Reply(tutorial.ReceiveTutorialPomlet(Receive(candidates->list(0).receive_id())))->pomlet_info().pomlet_id(),
        starter);
}

TEST_F(TutorialStarterTest, TheSetsStartWithThePlayersOwnDressedInTheFirstSetAndEveryOfferedSetCanBeSaved)
{
    const std::string pomletId =
        Reply(tutorial.GetTutorialSelectPomletList({}))->tutorial_select_pomlet_info_list(0).pomlet_id();
    const auto candidates = Reply(tutorial.GetTutorialReceivablePomletListV2(Species(pomletId)));
    Reply(tutorial.ReceiveTutorialPomlet(Receive(candidates->list(0).receive_id())));

    ::tutorial::GetTutorialCoordinateChoiceListRequest request;
    request.set_pomlet_id(pomletId);
    const auto choices = Reply(tutorial.GetTutorialCoordinateChoiceListV2(request));
    ASSERT_GE(choices->fashion_choice_info_list_size(), 2);
    ASSERT_GE(choices->island_choice_info_list_size(), 2);
    EXPECT_EQ(choices->fashion_choice_info_list(0).fashion_info().SerializeAsString(),
              sandbox.State<::fashion::CoordinateBundle>().SerializeAsString());
    EXPECT_EQ(choices->island_choice_info_list(0).island_info().SerializeAsString(),
              sandbox.State<::island::IslandEquipItemInfo>().SerializeAsString());
    // The list opens on the first offered outfit and dresses the Diz in it; the Diz holds the same until the player
    // chooses, so that closing the list without a choice keeps what it showed.
    EXPECT_EQ(choices->fashion_choice_info_list(1).fashion_info().hom().SerializeAsString(),
              sandbox.State<::fashion::CoordinateBundle>().hom().SerializeAsString());
    for (const auto& set : choices->fashion_choice_info_list()) {
        ::fashion::CoordinateParameter worn;
        *worn.mutable_hom_coordinate() = set.fashion_info().hom();
        EXPECT_EQ(RefusalOf(::fashion::FashionClient(invoker).UpdateCoordinate(worn)), "none");
    }
    for (const auto& set : choices->island_choice_info_list())
        EXPECT_EQ(RefusalOf(::island::CoordinationClient(invoker).SaveIslandEquipItem(set.island_info())), "none");
}

} // namespace
} // namespace Verant::Pomlet
