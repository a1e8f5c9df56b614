#include "support/game/FaultLoop.h"

#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "pairwork/pairwork.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/pairwork.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SecondPlayer.h"

namespace Verant::Pomlet {

namespace {

/// Pair work: a new owner follows the event's link, asks Mimi, a senior owner, by her ID to pair, Mimi accepts in her
/// own game, and the event shows the pair's works; the kit that a new pair brings comes once.
class FaultLoopPairWorkJourney : public FaultLoop {
protected:
    static constexpr const char* Mimi = "MIMI0001";
    static constexpr const char* GpItem = "9100-0-001-CU";

    void Begin() override
    {
        // Mimi takes a new pair on every run.
        sandbox.Edit([](Sandbox::Context& context) {
            context.EditWorld<stored::PairworkWorld>("pairwork").set_mentor_pair_max(1000);
        });
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        mycode = sandbox.State<stored::Account>().mycode();
        AsAnother([&] { mimi = std::make_unique<SecondPlayer>(*this, sandbox, "mimi"); });
    }

    void ResetRun() override
    {
        start = Holdings();
        kit.clear();
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& item : context.World<stored::PairworkWorld>("pairwork").kit())
                kit[item.item_id()] += item.qty();
        });
    }

    stored::PairworkBook Book()
    {
        stored::PairworkBook book;
        sandbox.Edit([&](Sandbox::Context& context) { book = context.Shared<stored::PairworkBook>("pairwork-1"); });
        return book;
    }

    /// The player's requests to Mimi and pairs with her.
    int Requests()
    {
        const auto book = Book();
        return static_cast<int>(std::ranges::count_if(book.requests(), [&](const stored::PairworkRequest& request) {
            return request.sender() == mycode && request.receiver() == Mimi;
        }));
    }
    bool Waiting()
    {
        const auto book = Book();
        return std::ranges::any_of(book.requests(), [&](const stored::PairworkRequest& request) {
            return request.sender() == mycode && request.status() == ::pairwork_enum::SENT;
        });
    }
    int Pairs()
    {
        const auto book = Book();
        return static_cast<int>(std::ranges::count_if(book.pairs(), [&](const stored::PairworkPair& pair) {
            return pair.apprentice() == mycode && pair.mentor() == Mimi && pair.status() == ::pairwork_enum::ACTIVE;
        }));
    }

    /// What the player holds of each of the kit's items: in the belongings, the gift box and, for GP, the wallet.
    std::map<std::string, std::int64_t> Holdings()
    {
        std::map<std::string, std::int64_t> held;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player player = context.PlayerByMycode(mycode);
            for (const auto& item : player.State<stored::Inventory>().items())
                held[item.id()] += item.stock();
            for (const auto& gift : player.State<stored::Giftbox>().gifts())
                held[gift.item_id()] += gift.qty();
            const auto& wallet = player.State<stored::Wallet>();
            held[GpItem] += wallet.free_gp() + wallet.paid_gp();
        });
        return held;
    }

    bool AtTheGoal() override { return Pairs() > 0 && IsShown("missionView"); }

    const char* NextGoal() const override { return "the pair with Mimi on the event's screen"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/SendPairRequest", "/GetCurrentPairProgress"}; }

    bool ShowsOwnDialog() override
    {
        if (Open<PopupLayer>())
            return ShowsText("申請しました") || ShowsText("ペアが成立しました");
        return IsShown("PairWorkRookieJoinLayer") || IsShown("targetViewYesButton");
    }

    void StepOn() override
    {
        MimiAccepts();
        if (Open<PopupLayer>() && ShowsOwnDialog()) {
            if (TapWhenStill("okButton", Popups::Wait))
                StepUntil([&] { return !IsShown("okButton") || PopupShown(); }, 5);
        } else if (IsShown("targetViewYesButton")) {
            if (TapWhenStill("targetViewYesButton", Popups::Wait))
                StepUntil([&] { return Waiting() || Pairs() > 0 || PopupShown(); }, 10);
        } else if (IsShown("PairWorkRookieJoinLayer")) {
            AskMimi();
        } else if (IsShown("PairWorkLayer")) {
            InTheEvent();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            // The link of the event's banner.
            WaitFor<PotMainOperationScene>()->OnScheme("jump/Pot/pairwork/eventId=pw1");
            StepUntil([&] { return IsShown("PairWorkLayer") || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    /// Mimi accepts the player's request once it waits, in her own game.
    void MimiAccepts()
    {
        if (!Waiting())
            return;
        ::pairwork::AcceptPairRequestRequest accept;
        accept.set_term_num(1);
        accept.set_mycode(mycode);
        AsAnother([&] { mimi->Send(::pairwork::PairworkClient(mimi->Invoker()).AcceptPairRequest(accept)); });
    }

    /// On the event's screen: the join until Mimi is asked; once paired, out and in again to see the works.
    void InTheEvent()
    {
        if (Pairs() > 0) {
            // The screen that was open as the pair formed shows it once it opens again.
            if (TapWhenStill("PairWorkLayer/closeButton"))
                StepUntil([&] { return !IsShown("PairWorkLayer") || PopupShown(); }, 10);
        } else if (!Waiting() && TapWhenStill("joinButton")) {
            StepUntil([&] { return IsShown("PairWorkRookieJoinLayer") || PopupShown(); }, 10);
        } else {
            Advance(0.5);
        }
    }

    /// Mimi's ID typed, and looked up.
    void AskMimi()
    {
        if (Waiting() || Pairs() > 0) {
            PressBack();
            return;
        }
        if (!TypeWhenStill("idInputField", Mimi))
            return;
        Advance(0.5);
        if (TapWhenStill("inviteButton"))
            StepUntil([&] { return IsShown("targetViewYesButton") || PopupShown(); }, 10);
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // One request, one pair, one kit.
        EXPECT_EQ(Requests(), 1) << run;
        EXPECT_EQ(Pairs(), 1) << run;
        auto end = Holdings();
        for (const auto& [item, qty] : kit)
            EXPECT_EQ(end[item], start[item] + qty) << run << ": " << item;
        for (const auto& [item, qty] : kit)
            if (item != GpItem)
                EXPECT_EQ(model.Own().HavingCount(item), ServerStock(item)) << run << ": " << item;
    }

    std::string mycode;
    std::unique_ptr<SecondPlayer> mimi;
    std::map<std::string, std::int64_t> start;
    std::map<std::string, std::int64_t> kit;
};

TEST_P(FaultLoopPairWorkJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopPairWorkJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
