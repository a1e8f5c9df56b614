#include "support/RecordingDevice.h"
#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/UserPrefs.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/pairwork/screens/PairWorkMissionView.h"
#include "block/block.client.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "myisland/myisland.pb.h"
#include "pairwork/pairwork.client.h"
#include "present/coin_present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/pairwork.pb.h"
#include "sandbox/state/player.pb.h"
#include "tree/tree.client.h"

#include <set>

namespace Verant::Pomlet {

namespace {

constexpr const char* PairWorkLink = "jump/Pot/pairwork/eventId=pw1";

/// A new owner and Mimi, a senior one, in the spring's pair work: asking, pairing, the works, the end.
class PairWorkJourney : public GameJourney {
protected:
    /// Takes the first photo in the photo mode that opens on the island of the souvenir photo, and returns the notice
    /// of it that the server received.
    ::pairwork::NotifyClientActivityRequest TakeTheSouvenirPhoto()
    {
        WaitFor("screenShotButton");
        Advance(1);
        Tap("screenShotButton");
        RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::NotifyClientActivity) == 1; },
                 "the souvenir notice");
        return sandbox.Requests(::pairwork::Pairwork::NotifyClientActivity).front();
    }

    /// From the finish popup on, through its reward, to the trip to the souvenir photo, confirmed.
    void AskForTheSouvenirPhotoFromTheFinish()
    {
        Tap("nextButton");
        Advance(1);
        Tap("selectButton");
        WaitFor("PairWorkPicMoveConfirmPopupLayer");
        Advance(0.5);
        Tap("selectButton");
    }

    /// The event beside the island, and a work of two steps that one visit to Mimi's island clears: her ripe tree's
    /// harvest and a present of GP; or, with the term's whole work, its five steps.
    void SetUpTheEvent(bool wholeWork = false)
    {
        sandbox.Edit([wholeWork](Sandbox::Context& context) {
            auto& home = context.EditWorld<::myisland::MyIslandReply>("home-screen");
            home.Clear();
            auto& entry = *home.mutable_event_menu_list()->add_event_menu_list();
            entry.set_image_url("sandbox://images/event-pairwork.png");
            entry.set_tap_scheme_type(::common_enum::LOCAL);
            entry.set_tap_path(PairWorkLink);
            if (wholeWork)
                return;
            auto& steps = *context.EditWorld<stored::PairworkWorld>("pairwork").mutable_steps();
            steps.SwapElements(1, 2); // the present comes second
            steps.DeleteSubrange(2, 3);
            steps[1].set_step_num(2);
        });
    }

    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    void OpenTheEvent()
    {
        Hub()->OnScheme(PairWorkLink);
        WaitFor("PairWorkLayer");
        Advance(1);
    }

    void CloseTheEvent()
    {
        Tap("closeButton");
        WaitForGone("PairWorkLayer");
    }

    stored::PairworkBook Book()
    {
        stored::PairworkBook book;
        sandbox.Edit([&](Sandbox::Context& context) { book = context.Shared<stored::PairworkBook>("pairwork-1"); });
        return book;
    }

    /// Mimi's own half of the work: a watering of another island's tree, on a visit there, and a present to the
    /// player.
    void MimiDoesHerPart(SecondPlayer& mimi)
    {
        mimi.WaterTreeOf("SORA0002");
        ::common::MycodeRequest present;
        present.set_mycode(sandbox.State<stored::Account>().mycode());
        mimi.Send(::present::CoinPresentClient(mimi.Invoker()).SendCoinPresent(present));
    }

    /// The player as a senior owner of the term.
    void BecomeASeniorOwner()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            player.State<stored::PairworkRecord>().set_posture(::pairwork_enum::MENTOR);
        });
    }

    /// Another owner asks the player of that code to pair.
    static void AskedBy(SecondPlayer& rookie, const std::string& mycode)
    {
        ::pairwork::SendPairRequestRequest ask;
        ask.set_term_num(1);
        ask.set_mycode(mycode);
        rookie.Send(::pairwork::PairworkClient(rookie.Invoker()).SendPairRequest(ask));
    }

    /// Mimi asks the player, who accepts her from the list of requests.
    void PairWithMimi(SecondPlayer& mimi)
    {
        AskedBy(mimi, sandbox.State<stored::Account>().mycode());
        OpenTheEvent();
        Tap("listButtons");
        WaitFor("pairButton");
        Tap("pairButton");
        WaitForText("この飼い主様とペアを組みますか？");
        Advance(0.5);
        Tap("yesButton");
        WaitFor("pairCancelButton");
        Advance(1);
    }

    void EditThePair(const std::function<void(stored::PairworkPair&)>& edit)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            edit(*context.Shared<stored::PairworkBook>("pairwork-1").mutable_pairs(0));
        });
    }

    /// The home island again, as after a visit; the toasts of its arrival come half a second after it.
    void ArriveHomeAgain()
    {
        const Ref<PotScene> home = WaitFor<PotScene>();
        home->SceneHandler().LoadScene(SceneType::Pot);
        RunUntil([&] { return !home->SceneHandler().IsLoading(); }, "the island again");
    }
};

} // namespace

// A new owner finds Mimi by her ID, asks, withdraws and asks again; Mimi answers by her habit, and the home island
// tells of the pair and its kit once. The works go in order.
// The event's link followed right after arriving home opens the event also when the answers are slow: the screen's
// look at the pair, waiting behind the island's look for its news, was taken for a repeat of it and dropped, and
// nothing opened.
TEST_F(PairWorkJourney, TheEventsLinkFollowedOnArrivalOpensItWhileTheIslandLooksAtThePairToo)
{
    SetUpTheEvent();
    StartOnTheIsland();
    sandbox.Inject(::pairwork::Pairwork::GetPairworkDetail, Sandbox::Fault::Hold());
    const int looks = sandbox.CallCount(::pairwork::Pairwork::GetCurrentPairProgress);
    Hub()->OnScheme(PairWorkLink);
    RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::GetPairworkDetail) == 1; }, "the screen's look");
    // The island looks at the pair for its news meanwhile, behind the screen's look.
    Advance(2);
    sandbox.Release();
    WaitFor("PairWorkLayer");
    WaitFor("joinButton");
    EXPECT_EQ(sandbox.CallCount(::pairwork::Pairwork::GetCurrentPairProgress), looks + 2);
}

// The event's link is followed just as the player is sent to the title: the term's answer comes once the title
// stands, and the event's screen stays away rather than open over the title and read the clock that the title reset.
TEST_F(PairWorkJourney, AnEventThatTheTitleCutShortDoesNotOpenOverTheTitle)
{
    SetUpTheEvent();
    StartOnTheIsland();
    sandbox.Inject(::pairwork::Pairwork::GetPairworkDetail, Sandbox::Fault::Hold());
    const int looks = sandbox.CallCount(::pairwork::Pairwork::GetPairworkDetail);
    Hub()->OnScheme(PairWorkLink);
    RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::GetPairworkDetail) == looks + 1; },
             "the screen's look");
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Title);
    WaitFor("startButton");
    sandbox.Release();
    WaitForRest();
    EXPECT_FALSE(IsShown("PairWorkLayer"));
    Tap("startButton");
    WaitForHome();
    OpenTheEvent();
    WaitFor("joinButton");
}

// An answer that describes another event than the one that the link names is not that event, even when the two ids
// differ in letter case only: the screen stays shut and says that the event is not held; the next look opens it.
TEST_F(PairWorkJourney, AnAnswerAboutAnotherEventOpensNothingAndSaysSo)
{
    SetUpTheEvent();
    StartOnTheIsland();
    ::pairwork::GetPairworkDetailReply another;
    another.set_pairwork_id("PW1");
    another.set_term_num(1);
    sandbox.Inject(::pairwork::Pairwork::GetPairworkDetail, Sandbox::Fault::Reply(another));
    Hub()->OnScheme(PairWorkLink);
    WaitForText("このペアワークは開催されていません");
    EXPECT_FALSE(IsShown("PairWorkLayer"));
    Screenshot("not-held");
    Tap("okButton");
    Advance(0.5);
    OpenTheEvent();
    WaitFor("joinButton");
}

TEST_F(PairWorkJourney, ANewOwnerAsksMimiToPairAndTheIslandTellsOfThePairOnce)
{
    SetUpTheEvent();
    StartOnTheIsland();
    OpenTheEvent();
    // The term in Japan's time, whatever the device's zone.
    EXPECT_EQ(TextOf("startDayTexts"), "5.1");
    EXPECT_EQ(TextOf("startTimeTexts"), "(fri) 15:00");
    WaitFor("joinButton");
    Screenshot("invite-before");

    Tap("joinButton");
    WaitFor("PairWorkRookieJoinLayer");
    // The search waits for an ID, and an emoji is refused whole.
    Advance(0.5);
    EXPECT_TRUE(IsShown("inviteButtonDisable"));
    Screenshot("no-id");
    Type("idInputField", "MIMI😀");
    Advance(0.5);
    EXPECT_EQ(Find<InputField>("idInputField")->GetText(), "");
    Type("idInputField", "MIMI0001");
    Advance(0.5);
    EXPECT_FALSE(IsShown("inviteButtonDisable"));
    Tap("inviteButton");
    WaitFor("targetViewYesButton");
    WaitForText("nickname", "ミミ");
    Screenshot("found");
    Tap("targetViewYesButton");
    WaitForText("申請しました。お相手の承認をお待ちください");
    WaitFor("inviteCancelButton");
    Advance(1);
    Screenshot("invite-after");

    Tap("inviteCancelButton");
    WaitForText("こちらの飼い主様への申請をやめますか？");
    Advance(0.5);
    Tap("yesButton");
    WaitForText("申請をやめました");
    WaitFor("joinButton");

    // Again, by the search popup of the main screen.
    Tap("invitationIdPopupButton");
    WaitFor("PairWorkInviteRequestPopupLayer");
    Type("idInputField", "MIMI0001");
    Advance(0.5);
    Tap("idInputYesButton");
    WaitFor("targetViewYesButton");
    Tap("targetViewYesButton");
    WaitFor("inviteCancelButton");
    ASSERT_EQ(Book().requests_size(), 2);

    // Mimi looks at her requests now and then, and pairs with whoever asks.
    const auto boxed = [this](const std::string& itemId) {
        int qty = 0;
        const auto box = sandbox.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            qty += gift.item_id() == itemId ? gift.qty() : 0;
        return qty;
    };
    const int food = boxed("8000-1-001-FO");
    sandbox.AdvanceClock(std::chrono::minutes(2));
    sandbox.StepResidents();
    ASSERT_EQ(Book().pairs_size(), 1);
    EXPECT_EQ(Book().pairs(0).status(), ::pairwork_enum::ACTIVE);
    EXPECT_EQ(boxed("8000-1-001-FO"), food + 3) << "the kit came to the present box";

    // Leaving the event fetches the event list again, and then tells of the pair.
    CloseTheEvent();
    WaitForText("ミミさんとのペアが成立しました");
    WaitForText("ワークキットをプレゼントボックスに贈りました");
    Advance(4);

    OpenTheEvent();
    WaitFor("missionView");
    WaitFor("pairCancelButton");
    Advance(1);
    Screenshot("mission");
    const auto tabs = FindAll("missionTabItem");
    ASSERT_EQ(tabs.size(), 2U);
    Tap(*tabs[1]);
    WaitForText("1から順番にワークを進めてください");
    Advance(0.5);
    PressBack();
    Advance(0.5);

    // The guide turns by itself after eleven seconds.
    const auto pages = WaitFor<PairWorkMissionView>();
    const int first = pages->Carousel()->TargetPanel();
    Advance(11.5);
    EXPECT_NE(pages->Carousel()->TargetPanel(), first);
    // And by its arrow, by a swipe and by its dots: one for either picture of the step.
    const auto target = [&] { return pages->Carousel()->TargetPanel(); };
    const int turned = target();
    Tap("rightButton");
    Advance(1);
    EXPECT_EQ(target(), turned + 1);
    Drag("guideCarousel", {-300, 0});
    Advance(1);
    EXPECT_EQ(target(), turned + 2);
    ASSERT_EQ(FindAll("paginationToggle").size(), 2U);
    Wheel("missionTypeText", -10); // down the page, to the dots
    Advance(1);
    Tap(target() % 2 == 0 ? "paginationToggle[1]" : "paginationToggle[0]");
    Advance(1);
    EXPECT_EQ(target() % 2 == 0, turned % 2 == 1) << "the other picture";
    CloseTheEvent();
    Advance(2);
    EXPECT_FALSE(ShowsText("ミミさんとのペアが成立しました")) << "told once";
}

// Mimi pairs with the player and blocks them before the island tells of the pair: the pair is told of without her name,
// which reaches the player nowhere now, and only by its kit.
TEST_F(PairWorkJourney, APairWhosePartnerThenBlocksThePlayerIsToldWithoutAName)
{
    SetUpTheEvent();
    StartOnTheIsland();
    OpenTheEvent();
    WaitFor("joinButton");
    Tap("joinButton");
    WaitFor("PairWorkRookieJoinLayer");
    Advance(0.5);
    Type("idInputField", "MIMI0001");
    Advance(0.5);
    Tap("inviteButton");
    WaitFor("targetViewYesButton");
    Tap("targetViewYesButton");
    WaitFor("inviteCancelButton");
    sandbox.AdvanceClock(std::chrono::minutes(2));
    sandbox.StepResidents();
    ASSERT_EQ(Book().pairs_size(), 1);
    SecondPlayer mimi(*this, sandbox, "mimi");
    ::common::MycodeRequest blocked;
    blocked.set_mycode(sandbox.State<stored::Account>().mycode());
    mimi.Send(::block::BlockClient(mimi.Invoker()).Block(blocked));

    CloseTheEvent();
    bool toldOfThePair = false;
    RunUntil(
        [&] {
            toldOfThePair = toldOfThePair || ShowsText("さんとのペアが成立しました");
            return ShowsText("ワークキットをプレゼントボックスに贈りました");
        },
        "the kit told of");
    Screenshot("told");
    EXPECT_FALSE(toldOfThePair) << "a word of the pair that names nobody, or her";
}

// A formed pair's works move by what each owner does: the player's harvest and present at Mimi's; home tells of the
// progress, the finish popup shows the rewards, the reward comes once, and the trip goes to the Lab's island, where
// Mimi stands beside the player.
TEST_F(PairWorkJourney, APairClearsItsWorksByItsOwnActsAndGoesForItsSouvenirPhoto)
{
    SetUpTheEvent();
    StartOnTheIsland();
    SecondPlayer mimi(*this, sandbox, "mimi");
    ::pairwork::SendPairRequestRequest ask;
    ask.set_term_num(1);
    ask.set_mycode(sandbox.State<stored::Account>().mycode());
    mimi.Send(::pairwork::PairworkClient(mimi.Invoker()).SendPairRequest(ask));

    // Mimi asked; the player accepts from the list of requests.
    OpenTheEvent();
    Tap("listButtons");
    WaitFor("pairButton");
    Screenshot("received");
    Tap("pairButton");
    WaitForText("この飼い主様とペアを組みますか？");
    Advance(0.5);
    Tap("yesButton");
    WaitForText("ミミさんとのペアが成立しました");
    WaitFor("pairCancelButton");
    Advance(1);
    CloseTheEvent();

    MimiDoesHerPart(mimi);
    const std::int64_t gp = sandbox.State<stored::Wallet>().free_gp();
    // The visit menu's own button, not the island's of the same name, which shows before the menu has opened.
    Tap("visitToggle");
    WaitFor("PomletMainVisitMenu/friendButton");
    Advance(0.5);
    Tap("PomletMainVisitMenu/friendButton");
    WaitForVisitedIsland();
    WaitForIslandTaps();
    TapAt(TreeCrown());
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::HarvestV2) == 1; }, "the harvest");
    WaitForText("収穫成功！");
    Advance(1);
    PressBack();
    Advance(1);
    Tap("gpButton");
    RunUntil([&] { return sandbox.CallCount(::present::CoinPresent::SendCoinPresent) == 2; }, "the present");
    // The call is counted as it arrives, and the game shows nothing of its answer: the server's book tells.
    RunUntil([&] { return Book().pairs(0).status() == ::pairwork_enum::MISSION_COMPLETED; },
             "the pair's works cleared by the present");
    Tap("backButton");
    WaitForGone("careFreeButton");
    WaitForHome();
    WaitForText("ペアワークが進行しました");

    OpenTheEvent();
    WaitFor("PairWorkFinishPopupLayer");
    WaitForText("クリア特典");
    Advance(1);
    Screenshot("finished");
    Tap("nextButton");
    Advance(1);
    Screenshot("finished-photo");
    Tap("selectButton");
    WaitFor("PairWorkPicMoveConfirmPopupLayer");
    Advance(0.5);
    Tap("selectButton");
    RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::GetIslandForSouvenirPhoto) == 1; }, "the trip");
    WaitForVisitedIsland();
    Screenshot("souvenir-island");
    // The photo is taken on the Lab's island: its keeper, the player and Mimi stand in their places for the picture,
    // Mimi with her first creature, named over it.
    std::vector<glm::ivec2> mine;
    std::set<std::pair<int, int>> others;
    for (const Ref<Node>& node : FindAll("Diz"))
        if (const auto diz = node->Get<IslandHom>()) {
            const glm::ivec2 cell(diz->GetCellPosition());
            if (diz->Self())
                mine.push_back(cell);
            else
                others.insert({cell.x, cell.y});
        }
    EXPECT_THAT(mine, testing::ElementsAre(Pot::Define::PairWorkMyPosition.at(1)));
    const glm::ivec2 keeper = Pot::Define::PairWorkOtherPosition.at(1);
    const glm::ivec2 partner = Pot::Define::PairWorkOtherPosition.at(2);
    EXPECT_THAT(others, testing::ElementsAre(std::pair{partner.x, partner.y}, std::pair{keeper.x, keeper.y}));
    Ref<IslandPomlet> shizuku;
    for (const Ref<Node>& node : FindAll("Pomlet"))
        if (const auto pomlet = node->Get<IslandPomlet>();
            pomlet && !pomlet->Self() && pomlet->PomletId() == "003-m-000")
            shizuku = pomlet;
    ASSERT_TRUE(shizuku) << "Mimi's Shizuku beside her";
    EXPECT_TRUE(shizuku->OverheadUI()) << "with her name over her";
    EXPECT_TRUE(ShowsText("ポムレット研究所")) << "the island's owner is the Lab";
    // The reward came once, as the pair finished: 300 GP, with what the harvest and the present moved.
    EXPECT_EQ(Book().pairs(0).rewarded(), true);
    EXPECT_GE(sandbox.State<stored::Wallet>().free_gp(), gp + 300);

    // The first photo there is the souvenir photo, which ends the pair for the new owner.
    // Photo mode is open on arrival, with the partner beside the player.
    const auto notice = TakeTheSouvenirPhoto();
    EXPECT_EQ(notice.activity_id(), ::pairwork_enum::SOUVENIR_PHOTO_TAKEN);
    EXPECT_EQ(notice.param_map().at("mycode"), "MIMI0001");
    EXPECT_EQ(notice.param_map().at("term_num"), "1");
    RunUntil([&] { return Book().pairs(0).souvenir() == ::pairwork_enum::SOUVENIR_PHOTO_STATUS_TAKEN; },
             "the souvenir photo noted in the pair's book");
}

// A senior owner copies the own ID, shares an invitation with the server's link, pairs with a new owner from the
// received requests into that pair's mission screen, follows the pairs in progress, and is warned at five.
TEST_F(PairWorkJourney, ASeniorOwnerInvitesPairsAndFollowsThePairsInProgress)
{
    SetUpTheEvent();
    StartOnTheIsland();
    BecomeASeniorOwner();
    const std::string mycode = sandbox.State<stored::Account>().mycode();
    OpenTheEvent();
    WaitFor("invitationShareLayerButton");
    Screenshot("senior");

    Tap("invitationShareLayerButton");
    WaitFor("PairWorkInviteLayer");
    WaitForText("myIdText", mycode);
    Advance(0.5);
    Tap("myIdCopyButton");
    WaitForText("コピーしました");
    EXPECT_EQ(device.clipboard.text, mycode);
    Tap("inviteButton");
    RunUntil([&] { return device.shareSheet.shared.size() == 1; }, "the share");
    const SharedItem& post = device.shareSheet.shared.front();
    EXPECT_NE(post.text.find("【先輩飼い主】ID：" + mycode), std::string::npos) << post.text;
    EXPECT_NE(post.url.find("pairwork_invitation?id=" + mycode + "&tn=1"), std::string::npos) << post.url;
    PressBack();
    WaitForGone("PairWorkInviteLayer");

    SecondPlayer rookie(*this, sandbox, SecondPlayer::NewAccount);
    AskedBy(rookie, mycode);
    Tap("pairReloadButton");
    WaitFor("listBadges");
    Tap("listButtons");
    WaitFor("pairButton");
    Tap("pairButton");
    WaitForText("この飼い主様とペアを組みますか？");
    Advance(0.5);
    Tap("yesButton");
    WaitFor("PairWorkMissionLayer");
    WaitFor("pairCancelButton");
    Advance(1);
    Screenshot("pair-mission");
    // Leaving the pair's screen leaves the event open.
    const auto closes = FindAll("closeButton");
    Tap(*closes.back());
    WaitForGone("PairWorkMissionLayer");
    EXPECT_TRUE(IsShown("PairWorkLayer"));

    Tap("openInProgressWorkListButton");
    WaitForText("workQuantity", "ワーク数 : 1/5 件");
    WaitForText("現在のSTEP ▶ STEP1");
    Advance(0.5);
    Screenshot("in-progress");
    EXPECT_EQ(FindAll("startWorkButton").size(), 2U) << "the pair opened last, then every pair";
    PressBack();
    Advance(0.5);

    // With five pairs under way the share warns first, and still shares.
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& book = context.Shared<stored::PairworkBook>("pairwork-1");
        for (int more = 0; more < 4; ++more) {
            const Sandbox::Player other = context.CreatePlayer();
            other.SetUp();
            auto& pair = *book.add_pairs();
            pair.set_mentor(mycode);
            pair.set_apprentice(other.Mycode());
            pair.set_status(::pairwork_enum::ACTIVE);
        }
    });
    Tap("invitationShareLayerButton");
    WaitFor("inviteButton");
    Advance(0.5);
    Tap("inviteButton");
    WaitFor("PairWorkWarningActivePairLimitLayer");
    Advance(0.5);
    Screenshot("five-pairs");
    Tap("selectButton");
    RunUntil([&] { return device.shareSheet.shared.size() == 2; }, "the share after the warning");
}

// A senior owner's finished pair waits in the list of pairs for its souvenir photo; its screen shows the work done and
// the reward of the senior owner's own clear, and its trip leads to the Lab's island, where the first photo, with the
// new owner beside the senior one, is the pair's souvenir photo for both.
TEST_F(PairWorkJourney, ASeniorOwnersFinishedPairGoesFromTheListToItsSouvenirPhoto)
{
    SetUpTheEvent(true);
    StartOnTheIsland();
    BecomeASeniorOwner();
    const std::string mycode = sandbox.State<stored::Account>().mycode();
    SecondPlayer rookie(*this, sandbox, SecondPlayer::NewAccount);
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& pair = *context.Shared<stored::PairworkBook>("pairwork-1").add_pairs();
        pair.set_mentor(mycode);
        pair.set_apprentice(rookie.Mycode());
        pair.set_status(::pairwork_enum::MISSION_COMPLETED);
        pair.set_rewarded(true);
        // The senior owner's second finished work, whatever the term's count says.
        pair.set_mentor_complete_num(2);
        pair.set_apprentice_complete_num(1);
        for (const auto& step : context.World<stored::PairworkWorld>("pairwork").steps()) {
            (*pair.mutable_mentor_progress())[step.step_num()] = step.required_count();
            (*pair.mutable_apprentice_progress())[step.step_num()] = step.required_count();
        }
    });

    OpenTheEvent();
    Tap("openInProgressWorkListButton");
    WaitForText("現在のSTEP ▶ 記念撮影前");
    Advance(0.5);
    Screenshot("waiting-for-the-photo");
    Tap("startWorkButton");
    WaitFor("PairWorkMissionLayer");
    WaitFor("PairWorkFinishPopupLayer");
    WaitForText("2回目のクリアおめでとう！");
    Advance(1);
    Screenshot("finished");
    AskForTheSouvenirPhotoFromTheFinish();
    RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::GetIslandForSouvenirPhoto) == 1; }, "the trip");
    EXPECT_EQ(sandbox.Requests(::pairwork::Pairwork::GetIslandForSouvenirPhoto).front().mycode(), rookie.Mycode());
    WaitForVisitedIsland();
    EXPECT_TRUE(ShowsText("ポムレット研究所")) << "the island's owner is the Lab";

    const auto notice = TakeTheSouvenirPhoto();
    EXPECT_EQ(notice.activity_id(), ::pairwork_enum::SOUVENIR_PHOTO_TAKEN);
    EXPECT_EQ(notice.param_map().at("mycode"), rookie.Mycode());
    RunUntil([&] { return Book().pairs(0).souvenir() == ::pairwork_enum::SOUVENIR_PHOTO_STATUS_TAKEN; },
             "the souvenir photo noted in the pair's book");
    // The photo ends the pair for the new owner too.
    ::pairwork::GetCurrentPairProgressRequest current;
    current.set_term_num(1);
    EXPECT_FALSE(rookie.Send(::pairwork::PairworkClient(rookie.Invoker()).GetCurrentPairProgress(current))
                     ->detail()
                     .has_paired_user_info());
}

// Steps cleared since the player last looked come as one popup each; a pair dissolved leaves the new owner free, also
// when the event cannot be fetched again after it.
TEST_F(PairWorkJourney, ClearedStepsComeAsPopupsAndADissolvedPairLeavesTheNewOwnerFree)
{
    SetUpTheEvent();
    StartOnTheIsland();
    SecondPlayer mimi(*this, sandbox, "mimi");
    PairWithMimi(mimi);

    EditThePair([](stored::PairworkPair& pair) { (*pair.mutable_apprentice_progress())[1] = 1; });
    Tap("pairReloadButton");
    WaitFor("PairWorkClearPopupLayer");
    WaitForText("stepNoText", "ワーク1");
    Advance(1);
    Screenshot("step-cleared");
    Tap("okButton");
    WaitForGone("PairWorkClearPopupLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("PairWorkClearPopupLayer")) << "one popup for the one step";

    // The event cannot be fetched again after the pair has gone: the screen leaves the pair all the same.
    Tap("pairCancelButton");
    WaitForText("この飼い主様とペアフレンドを解除しますか？");
    Advance(0.5);
    sandbox.Inject(::pairwork::Pairwork::GetPairworkDetail, Sandbox::Fault::Refuse("Busy", "混雑中"));
    Tap("yesButton");
    WaitForText("関係が解除されました");
    WaitForText("混雑中");
    Advance(0.5);
    Tap("okButton");
    WaitFor("joinButton");
    Screenshot("dissolved-unfetched");
    EXPECT_FALSE(IsShown("pairCancelButton"));
    EXPECT_EQ(Book().pairs(0).status(), ::pairwork_enum::PAIR_DISPOSED_BY_APPRENTICE);
}

// A finished pair whose partner has left the game cannot take its photo: the server's words, then home, which thanks
// the player for the work.
TEST_F(PairWorkJourney, APartnerWhoLeftTheGameEndsTheWorkAtHome)
{
    SetUpTheEvent();
    StartOnTheIsland();
    SecondPlayer mimi(*this, sandbox, "mimi");
    PairWithMimi(mimi);
    CloseTheEvent();
    EditThePair([](stored::PairworkPair& pair) {
        pair.set_status(::pairwork_enum::MISSION_COMPLETED);
        pair.set_apprentice_complete_num(1);
    });
    mimi.Edit([](Sandbox::Player player) { player.Account().set_closed(true); });

    OpenTheEvent();
    WaitFor("PairWorkFinishPopupLayer");
    Advance(1);
    AskForTheSouvenirPhotoFromTheFinish();
    WaitForText("ペアフレンドが退会したため、記念撮影はできません");
    Advance(0.5);
    Screenshot("partner-gone");
    Tap("okButton");
    WaitForText("お疲れ様でした！");
}

// A game opened through a senior owner's invitation pairs the new owner with them at the next arrival, and the link
// goes; one that the server refuses goes too, rather than be refused at every arrival. One that names no term asks
// nothing and stays.
TEST_F(PairWorkJourney, AnInvitationLinkPairsTheNewOwnerAtTheNextArrivalAndGoes)
{
    SetUpTheEvent();
    StartOnTheIsland();
    Hub()->LocalData().SetString(LocalSaveKey::DynamicLinksParameter,
                                 "https://p.test/pairwork_invitation?id=MIMI0001&tn=1");
    ArriveHomeAgain();
    RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::PairUp) == 1; }, "the pair-up");
    EXPECT_EQ(sandbox.Requests(::pairwork::Pairwork::PairUp).front().inviter_mycode(), "MIMI0001");
    RunUntil([&] { return !Hub()->LocalData().HasKey(LocalSaveKey::DynamicLinksParameter); }, "the link to go");
    ASSERT_EQ(Book().pairs_size(), 1);
    EXPECT_EQ(Book().pairs(0).mentor(), "MIMI0001");
    // The next arrival tells of the pair, as the island opens; the pair-up has looked at the link by then.
    const std::string termless = "https://p.test/pairwork_invitation?id=KUMO0003";
    UserPrefs& prefs = Hub()->LocalData();
    prefs.SetString(LocalSaveKey::DynamicLinksParameter, termless);
    const Ref<PotScene> home = WaitFor<PotScene>();
    home->SceneHandler().LoadScene(SceneType::Pot);
    WaitForText("ミミさんとのペアが成立しました");
    Advance(0.5);
    EXPECT_EQ(sandbox.CallCount(::pairwork::Pairwork::PairUp), 1);
    EXPECT_EQ(prefs.GetString(LocalSaveKey::DynamicLinksParameter), termless);

    prefs.SetString(LocalSaveKey::DynamicLinksParameter, "https://p.test/pairwork_invitation?id=KUMO0003&tn=9");
    ArriveHomeAgain();
    RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::PairUp) == 2; }, "the second pair-up");
    WaitForText("ペアワークの期間外です");
    RunUntil([&] { return !prefs.HasKey(LocalSaveKey::DynamicLinksParameter); }, "the refused link to go");
}

// A search names why an owner cannot be asked; a reload whose calls fail leaves the screens and what they act on as
// they were; a new owner who asks a senior owner back pairs with her at once.
TEST_F(PairWorkJourney, AFailedReloadKeepsWhatTheScreensShowAndAskingBackPairsAtOnce)
{
    SetUpTheEvent();
    StartOnTheIsland();
    const std::string mycode = sandbox.State<stored::Account>().mycode();
    OpenTheEvent();
    Tap("joinButton");
    WaitFor("PairWorkRookieJoinLayer");
    Type("idInputField", "SORA0002");
    Advance(0.5);
    Tap("inviteButton");
    WaitForText("inputErrorMsg", "先輩飼い主様ではありません");
    Screenshot("not-a-senior");
    Type("idInputField", "KUMO0003");
    Advance(0.5);
    Tap("inviteButton");
    WaitFor("targetViewYesButton");
    Tap("targetViewYesButton");
    WaitFor("inviteCancelButton");

    // The sent requests cannot be fetched: the waiting request is still the one to withdraw.
    sandbox.Inject(::pairwork::Pairwork::GetSentPairRequestList, Sandbox::Fault::Refuse("Busy", "混雑中"));
    Advance(3.5);
    Tap("pairReloadButton");
    WaitForText("混雑中");
    Advance(0.5);
    Tap("okButton");
    Advance(1);
    Tap("inviteCancelButton");
    WaitForText("こちらの飼い主様への申請をやめますか？");
    Advance(0.5);
    Tap("yesButton");
    WaitForText("申請をやめました");
    WaitFor("joinButton");

    // Mimi asked meanwhile; asking her back pairs the two at once.
    SecondPlayer mimi(*this, sandbox, "mimi");
    AskedBy(mimi, mycode);
    Tap("joinButton");
    WaitFor("PairWorkRookieJoinLayer");
    Type("idInputField", "MIMI0001");
    Advance(0.5);
    Tap("inviteButton");
    WaitFor("targetViewYesButton");
    Tap("targetViewYesButton");
    WaitForText("ミミさんとのペアが成立しました");
    WaitFor("pairCancelButton");

    // The pair's progress cannot be fetched: the pair stays on the screen.
    sandbox.Inject(::pairwork::Pairwork::GetCurrentPairProgress, Sandbox::Fault::Refuse("Busy", "混雑中"));
    Advance(3.5);
    Tap("pairReloadButton");
    WaitForText("混雑中");
    Advance(0.5);
    Tap("okButton");
    Advance(1);
    EXPECT_TRUE(IsShown("pairCancelButton"));
    EXPECT_FALSE(IsShown("joinButton"));
}

} // namespace Verant::Pomlet
