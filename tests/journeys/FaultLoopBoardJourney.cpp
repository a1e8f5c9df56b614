/*
 * Plays a player's way over the own board, a like, a comment and a reply, while calls to the
 * server may fail or lose their answers. Begin signs up and puts Mimi's comment straight into the
 * server's state; after that, StepOn looks at the open layer and takes one step from there.
 * Progress is read from the server and not from the screen, so an act whose answer was lost counts
 * as done and isn't repeated. When the goal is reached, the counts must show that each act
 * happened exactly once.
 */
#include "support/game/FaultLoop.h"

#include "app/board/BbsPageLayer.h"
#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "app/model/IUserModel.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/ui/Text.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/board.pb.h"

namespace Verant::Pomlet {

namespace {

/// A player with a board: likes the comment that Mimi left on it, writes one of the player's own and answers hers.
class FaultLoopBoardJourney : public FaultLoop {
protected:
    static constexpr const char* OwnWords = "はじめまして";
    static constexpr const char* ReplyWords = "ありがとう";

    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        mycode = sandbox.State<stored::Account>().mycode();
        // Written into the state directly rather than through a call, so the setting up can't be
        // hit by a fault.
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& thread = Sandbox::BoardRules::OwnBoard(context, context.PlayerByMycode(mycode));
            threadId = thread.thread_id();
            auto& comment = *thread.add_comments();
            hers = Sandbox::BoardRules::NewCommentId(context);
            comment.set_comment_id(hers);
            comment.set_writer_mycode("MIMI0001");
            comment.set_message("よろしくね");
            comment.set_create_time(context.Now());
        });
    }

    // Nothing to reset here: the progress is worked out from the server's state each time it is
    // asked for.
    void ResetRun() override {}

    stored::BoardThread Thread()
    {
        stored::BoardThread copy;
        // Copied out, so callers can go on reading the thread after the edit has ended.
        sandbox.Edit([&](Sandbox::Context& context) { copy = Sandbox::BoardRules::RequireThread(context, threadId); });
        return copy;
    }

    /// Mimi's comment, as the server has it.
    stored::BoardComment Hers()
    {
        const stored::BoardThread thread = Thread();
        for (const auto& comment : thread.comments())
            if (comment.comment_id() == hers)
                return comment;
        // A missing comment comes back blank, which makes Likes and Replies give 0 instead of
        // failing.
        return {};
    }

    int Likes() { return static_cast<int>(std::ranges::count(Hers().likers(), mycode)); }

    int OwnComments()
    {
        // A copy and not a reference, as Thread() returns a temporary that is gone after this
        // statement.
        const auto comments = Thread().comments();
        return static_cast<int>(std::ranges::count_if(comments, [&](const auto& comment) {
            return comment.writer_mycode() == mycode && comment.message() == OwnWords;
        }));
    }

    int Replies()
    {
        const auto replies = Hers().replies();
        return static_cast<int>(std::ranges::count_if(replies, [&](const auto& reply) {
            return reply.writer_mycode() == mycode && reply.message() == ReplyWords;
        }));
    }

    // At least one of each is enough to arrive; whether an act was done twice is left to
    // ExpectTheWayHeld.
    bool AtTheGoal() override { return Likes() > 0 && OwnComments() > 0 && Replies() > 0; }

    const char* NextGoal() const override { return "the like, the comment and the reply"; }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/ReactComment", "/WriteComment", "/WriteChildComment"};
    }

    void StepOn() override
    {
        // The layers are tried from the top down, since the composer lies over the replies and the
        // replies over the board. The composer serves both, so an open BbsChildLayer tells that
        // the words are a reply.
        if (const Ref<BbsCreateCommentLayer> composer = Open<BbsCreateCommentLayer>()) {
            Compose(Open<BbsChildLayer>() ? ReplyWords : OwnWords);
        } else if (const Ref<BbsChildLayer> replies = Open<BbsChildLayer>()) {
            // Once the server has the reply, the layer is only closed; posting again would make a
            // second one.
            if (Replies() > 0) {
                if (TapWhenStill("BbsChildLayer/closeButton"))
                    StepUntil([&] { return !Open<BbsChildLayer>() || PopupShown(); }, 5);
            } else if (TapWhenStill("BbsChildLayer/postButton") &&
                       !StepUntil([&] { return Open<BbsCreateCommentLayer>() || PopupShown(); }, 5)) {
                lastTrouble = "the reply's button was tapped, but no composer came";
            }
        } else if (Open<BbsPageLayer>()) {
            OnTheBoard();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            // The own board's button can be touched only once bbsToggle has been opened, so the
            // toggle is tapped when there is no touch point for it yet.
            if (TouchPointOf("myselfButton")) {
                if (TapWhenStill("myselfButton") &&
                    !StepUntil([&] { return Open<BbsPageLayer>() || PopupShown(); }, 10))
                    lastTrouble = "the own board's button was tapped, but no board came";
            } else if (TapWhenStill("bbsToggle")) {
                StepUntil([&] { return TouchPointOf("myselfButton") || PopupShown(); }, 2);
            }
        } else {
            Wander();
        }
    }

    /// On the own board: the like, then the comment, then the reply, each once the last is on the server.
    void OnTheBoard()
    {
        const std::string comment = hers;
        // The wait also ends on a popup, so a failed call is no trouble in itself: a later step
        // finds the count still at 0 and tries again.
        if (Likes() == 0) {
            if (TapWhenStill(comment + "/likeButton") && !StepUntil([&] { return Likes() > 0 || PopupShown(); }, 15))
                lastTrouble = "the like was tapped, but the server never heard";
        } else if (OwnComments() == 0) {
            if (TapWhenStill("BbsPageLayer/postButton") &&
                !StepUntil([&] { return Open<BbsCreateCommentLayer>() || PopupShown(); }, 5))
                lastTrouble = "the board's post button was tapped, but no composer came";
        } else if (TapWhenStill(comment + "/childButton") &&
                   !StepUntil([&] { return Open<BbsChildLayer>() || PopupShown(); }, 10)) {
            lastTrouble = "Mimi's comment's replies were asked for, but none came";
        }
    }

    /// In the composer: the words, as the game may have kept them from a post that failed, and the post.
    void Compose(const char* words)
    {
        const Ref<Q7InputField> field = Find<Q7InputField>("inputDescription");
        // Types only when the field doesn't hold the words yet, and gives up this step if the
        // typing fails, so that unfinished words are never posted.
        if (field && field->GetText() != words && !TypeWhenStill("inputDescription", words))
            return;
        // Compares pointers and not texts, so callers must pass OwnWords or ReplyWords themselves,
        // as StepOn does.
        const auto posted = [&] { return words == OwnWords ? OwnComments() > 0 : Replies() > 0; };
        if (TapWhenStill("BbsCreateCommentLayer/postButton") &&
            !StepUntil([&] { return posted() || PopupShown() || !Open<BbsCreateCommentLayer>(); }, 15))
            lastTrouble = "the words were posted, but the server never heard";
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        // A call that did its work but lost its answer, and was then sent again, would show up
        // here as 2.
        EXPECT_EQ(Likes(), 1) << run;
        EXPECT_EQ(OwnComments(), 1) << run;
        EXPECT_EQ(Replies(), 1) << run;
        EXPECT_EQ(Hers().likers_size(), 1) << run << ": nobody else liked it";
    }

    std::string mycode;
    std::string threadId;
    // The id of Mimi's comment, which also starts the paths of its like and reply buttons on the
    // board.
    std::string hers;
};

TEST_P(FaultLoopBoardJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

// Range leaves out its end, so the test runs twice, with the parameters 0 and 1.
INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopBoardJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
