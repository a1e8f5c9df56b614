#include "support/game/FaultLoop.h"

#include "app/care/BioRecordLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/visit/PotVisitScene.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/services/PairworkRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/pairwork.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

/// The pair's work after the pairing: a new owner paired with Mimi, whose own half is done, visits her island, harvests
/// her tree and sends her GP, which clears their works; the event's finish shows the reward, which both owners have
/// once, and the trip to the Lab's island takes the souvenir photo beside Mimi, which ends the pair.
class FaultLoopPairWorkStepsJourney : public FaultLoop {
protected:
    static constexpr const char* Mimi = "MIMI0001";
    static constexpr const char* PairWorkLink = "jump/Pot/pairwork/eventId=pw1";
    /// The GP that a finished pair brings each of its owners.
    static constexpr std::int64_t RewardGp = 300;

    void Begin() override
    {
        // A work of two steps that one visit to Mimi's island clears: a harvest of her tree, then a present of GP.
        sandbox.Edit([](Sandbox::Context& context) {
            auto& world = context.EditWorld<stored::PairworkWorld>("pairwork");
            google::protobuf::RepeatedPtrField<::pairwork::PairworkStep> steps;
            for (const auto task : {::pairwork_enum::WATER_OR_HARVEST, ::pairwork_enum::GP_PRESENT_SEND})
                for (const auto& step : world.steps())
                    if (step.task_type() == task && steps.size() < 2)
                        *steps.Add() = step;
            for (int index = 0; index < steps.size(); ++index)
                steps[index].set_step_num(index + 1);
            *world.mutable_steps() = steps;
            world.set_mentor_pair_max(1000);
        });
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        mycode = sandbox.State<stored::Account>().mycode();
        // Mimi and the player paired, and told of it, and Mimi has done her half of the work in her own game.
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player mimi = context.PlayerByMycode(Mimi);
            const Sandbox::Player player = context.PlayerByMycode(mycode);
            Sandbox::PairworkRules::FormPair(context, mimi, player);
            Sandbox::PairworkRules::RemoveBadges(player, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED);
            Sandbox::PairworkRules::RemoveBadges(mimi, ::badge_enum::PAIRWORK_NEW_PAIR);
            stored::PairworkPair& pair =
                *Sandbox::PairworkRules::PairOf(Sandbox::PairworkRules::Book(context), Mimi, mycode);
            for (const auto& step : Sandbox::PairworkRules::World(context).steps())
                (*pair.mutable_mentor_progress())[step.step_num()] = step.required_count();
            fruitId = Sandbox::IslandTree::Tree(mimi).fruits_info().item_id();
        });
    }

    void ResetRun() override
    {
        start = Now();
        idleInTheEvent = 0;
    }

    /// What the way moves: the pair, the two owners' GP and finished works, the player's fruit and presents to Mimi.
    struct Standing {
        stored::PairworkPair pair;
        std::int64_t gp = 0;
        std::int64_t mimisGp = 0;
        int completed = 0;
        int mimisCompleted = 0;
        int fruit = 0;
        int presents = 0;
    };

    Standing Now()
    {
        Standing now;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const auto* pair = Sandbox::PairworkRules::PairOf(Sandbox::PairworkRules::Book(context), Mimi, mycode))
                now.pair = *pair;
            const Sandbox::Player player = context.PlayerByMycode(mycode);
            const Sandbox::Player mimi = context.PlayerByMycode(Mimi);
            now.gp = player.State<stored::Wallet>().free_gp();
            now.mimisGp = mimi.State<stored::Wallet>().free_gp();
            now.completed = player.State<stored::PairworkRecord>().completed_count();
            now.mimisCompleted = mimi.State<stored::PairworkRecord>().completed_count();
            for (const auto& item : player.State<stored::Inventory>().items())
                now.fruit += item.id() == fruitId ? static_cast<int>(item.stock()) : 0;
            for (const auto& present : mimi.State<stored::CoinPresents>().presents())
                now.presents += present.from_mycode() == mycode;
        });
        return now;
    }

    /// The player's count of a step of the pair.
    static int Progress(const stored::PairworkPair& pair, int step)
    {
        const auto found = pair.apprentice_progress().find(step);
        return found == pair.apprentice_progress().end() ? 0 : found->second;
    }

    bool Harvested() const { return Progress(current.pair, 1) > 0; }
    bool Presented() const { return Progress(current.pair, 2) > 0; }
    bool Finished() const { return current.pair.status() == ::pairwork_enum::MISSION_COMPLETED; }
    bool SouvenirTaken() const { return current.pair.souvenir() == ::pairwork_enum::SOUVENIR_PHOTO_STATUS_TAKEN; }

    bool InTheEvent()
    {
        return IsShown("PairWorkLayer") || IsShown("PairWorkFinishPopupLayer") ||
               IsShown("PairWorkPicMoveConfirmPopupLayer") || IsShown("PairWorkClearPopupLayer");
    }

    bool AtHome() { return IsShown("reloadButton") && !IsLoading() && Scenes::FindAll<PotVisitScene>().empty(); }

    bool AtTheGoal() override
    {
        current = Now();
        return SouvenirTaken() && AtHome() && !InTheEvent() && !Open<PopupLayer>();
    }

    const char* NextGoal() const override
    {
        if (!Harvested())
            return "the harvest of Mimi's tree";
        if (!Presented())
            return "the present to Mimi";
        return SouvenirTaken() ? "the island again" : "the souvenir photo beside Mimi";
    }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/HarvestV2", "/SendCoinPresent", "/GetIslandForSouvenirPhoto", "/NotifyClientActivity"};
    }

    bool ShowsOwnDialog() override
    {
        if (Open<PopupLayer>())
            return ShowsText("お疲れ様でした！") || ShowsText("終了してよろしいですか") ||
                   ShowsText("終了してもよろしいですか");
        return IsShown("PairWorkClearPopupLayer") || IsShown("PairWorkFinishPopupLayer") ||
               IsShown("PairWorkPicMoveConfirmPopupLayer") || IsShown("submitButton");
    }

    void StepOn() override
    {
        current = Now();
        if (Open<PopupLayer>() && ShowsText("お疲れ様でした！")) {
            Answer("okButton");
        } else if (Open<PopupLayer>() &&
                   (ShowsText("終了してよろしいですか") || ShowsText("終了してもよろしいですか"))) {
            // Photo mode ends: the souvenir photo is taken, saved or not.
            Answer("yesButton");
        } else if (IsShown("submitButton")) {
            // The tip that follows a photo.
            Answer("closeButton");
        } else if (IsShown("saveButton") || IsShown("screenShotButton")) {
            TakeTheSouvenirPhoto();
        } else if (!Scenes::FindAll<PotVisitScene>().empty()) {
            OnMimisIsland();
        } else if (InTheEvent()) {
            Event();
        } else if (AtHome()) {
            if (!Finished())
                VisitAFriend();
            else if (!SouvenirTaken())
                OpenTheEvent();
            else
                Advance(0.5);
        } else {
            Wander();
        }
    }

    void Answer(const char* button) { TapAndWaitGone(button, 5); }

    /// On Mimi's island: her tree's fruit, then a present of GP; with both done, home again.
    void OnMimisIsland()
    {
        if (ShowsText("収穫成功！")) {
            PressBack();
            Advance(1);
            return;
        }
        if (!IsShown("profileButton")) {
            lastTrouble = "Mimi's island has not opened yet";
            Advance(0.5);
            return;
        }
        if (Open<BioRecordLayer>()) {
            // A tap meant for the tree that a creature walking before it took.
            PressBack();
            Advance(1);
        } else if (!Harvested()) {
            if (PopupShown()) {
                Advance(0.5);
                return;
            }
            // The visitor's pair lands by the tree, and its creature takes a tap meant for the crown meanwhile; one
            // that walks in front later opens its record, which the next round closes.
            WaitForVisitedIsland();
            WaitForIslandTaps();
            TapAt(TreeCrown());
            if (!StepUntil([&] { return ShowsText("収穫成功！") || Open<BioRecordLayer>() || PopupShown(); }, 10))
                lastTrouble = "Mimi's tree was tapped, but no harvest came";
        } else if (!Presented()) {
            if (TapWhenStill("gpButton") &&
                !StepUntil([&] { return Now().presents > start.presents || PopupShown(); }, 15))
                lastTrouble = "the present was sent, but the server never heard";
        } else if (SouvenirTaken() && StepUntil([&] { return Left() || PopupShown(); }, 10)) {
            // The souvenir visit's photo mode, once ended, takes the player home itself: the visitor's creature
            // jumps out, its way home held meanwhile, and then the home island loads.
        } else if (TapWhenStill("backButton")) {
            StepUntil([&] { return Left() || PopupShown(); }, 10);
        }
    }

    static bool Left() { return Scenes::FindAll<PotVisitScene>().empty(); }

    void OpenTheEvent()
    {
        WaitFor<PotMainOperationScene>()->OnScheme(PairWorkLink);
        StepUntil([&] { return InTheEvent() || PopupShown(); }, 10);
    }

    /// In the event, with the works cleared: each step's popup, the finish and its reward, and the trip's question.
    void Event()
    {
        if (IsShown("PairWorkClearPopupLayer")) {
            Answer("PairWorkClearPopupLayer/okButton");
        } else if (IsShown("PairWorkPicMoveConfirmPopupLayer")) {
            if (TapWhenStill("PairWorkPicMoveConfirmPopupLayer/selectButton", Popups::Wait))
                StepUntil([&] { return !Scenes::FindAll<PotVisitScene>().empty() || PopupShown(); }, 20);
        } else if (IsShown("PairWorkFinishPopupLayer")) {
            if (IsShown("nextButton"))
                Answer("nextButton");
            else if (TapWhenStill("PairWorkFinishPopupLayer/selectButton", Popups::Wait))
                StepUntil([&] { return IsShown("PairWorkPicMoveConfirmPopupLayer") || PopupShown(); }, 5);
        } else if (++idleInTheEvent % 8 == 0 || SouvenirTaken()) {
            // The finish opens with the event once its works are cleared; a screen that opened before they were is
            // closed and opened again.
            Answer("PairWorkLayer/closeButton");
        } else {
            Advance(0.5);
        }
    }

    /// In photo mode on the souvenir island: the first photo is the souvenir photo; then photo mode ends.
    void TakeTheSouvenirPhoto()
    {
        if (IsShown("saveButton") || SouvenirTaken()) {
            Answer("closeModeButton");
        } else if (TapWhenStill("screenShotButton")) {
            StepUntil([&] { return IsShown("saveButton") || PopupShown(); }, 10);
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        const Standing end = Now();
        // Each step counted once, the pair finished and paid once, its souvenir photo taken.
        EXPECT_EQ(Progress(end.pair, 1), 1) << run << ": the harvest";
        EXPECT_EQ(Progress(end.pair, 2), 1) << run << ": the present";
        EXPECT_EQ(end.pair.status(), ::pairwork_enum::MISSION_COMPLETED) << run;
        EXPECT_EQ(end.pair.souvenir(), ::pairwork_enum::SOUVENIR_PHOTO_STATUS_TAKEN) << run;
        EXPECT_EQ(end.completed, start.completed + 1) << run;
        EXPECT_EQ(end.mimisCompleted, start.mimisCompleted + 1) << run;
        // The reward of 300 GP to each owner once; the harvest moved one fruit and the present one present.
        EXPECT_EQ(end.gp, start.gp + RewardGp) << run;
        EXPECT_EQ(end.mimisGp, start.mimisGp + RewardGp) << run;
        EXPECT_EQ(end.fruit, start.fruit + 1) << run;
        EXPECT_EQ(end.presents, start.presents + 1) << run;
        EXPECT_EQ(model.Own().HavingCount(fruitId), ServerStock(fruitId)) << run;
    }

    std::string mycode;
    /// The fruit of Mimi's tree.
    std::string fruitId;
    Standing start;
    Standing current;
    int idleInTheEvent = 0;
};

TEST_P(FaultLoopPairWorkStepsJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopPairWorkStepsJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
