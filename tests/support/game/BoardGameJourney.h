#pragma once

#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "bbs/bbs.client.h"
#include "bbs/child_comment.client.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/board.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The bulletin board as a player meets it, with Mimi writing on it meanwhile.
class BoardGameJourney : public GameJourney {
protected:
    void SetUp() override
    {
        GameJourney::SetUp();
        StartOnTheIsland();
        Advance(1);
        mycode = sandbox.State<stored::Account>().mycode();
    }

    /// The own board, settled.
    void OpenOwnBoard()
    {
        GameJourney::OpenOwnBoard();
        Advance(1.5);
    }

    /// The player's own board, as Mimi reads it.
    std::string OwnThreadId(SecondPlayer& mimi)
    {
        ::bbs::BbsRequestParam request;
        request.mutable_mycode_request()->set_mycode(mycode);
        return mimi.Send(::bbs::BbsClient(mimi.Invoker()).GetBbs(request))->thread_infos(0).thread_id();
    }

    std::string Write(SecondPlayer& writer, const std::string& threadId, const std::string& text,
                      const std::vector<std::string>& items = {})
    {
        ::bbs::WriteCommentParam request;
        request.set_thread_id(threadId);
        request.set_comment(text);
        for (const std::string& item : items)
            request.add_item_list()->set_item_id(item);
        ::bbs::BbsClient board(writer.Invoker());
        writer.Send(board.WriteComment(request));
        ::bbs::ThreadRequestParam page;
        page.set_thread_id(threadId);
        page.mutable_list_param()->set_limit(1);
        page.set_order(::common_enum::DESCENDING);
        return writer.Send(board.GetThreadComments(page))->comment_infos(0).comment_id();
    }

    /// A reply of `writer`'s under a comment, over the protocol.
    void Reply(SecondPlayer& writer, const std::string& threadId, const std::string& commentId, const std::string& text)
    {
        ::bbs::WriteChildCommentParam request;
        request.set_thread_id(threadId);
        request.set_comment_id(commentId);
        request.set_comment(text);
        writer.Send(::bbs::ChildCommentClient(writer.Invoker()).WriteChildComment(request));
    }

    /// A comment of the player's own, as if written on another device.
    std::string WriteAsThePlayer(const std::string& threadId, const std::string& text)
    {
        std::string id;
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& thread = Sandbox::BoardRules::RequireThread(context, threadId);
            auto& comment = *thread.add_comments();
            id = Sandbox::BoardRules::NewCommentId(context);
            comment.set_comment_id(id);
            comment.set_writer_mycode(mycode);
            comment.set_message(text);
            comment.set_create_time(context.Now());
        });
        return id;
    }

    /// From an open reply page: the composer of a reply, and the balloon of those it may name.
    void OpenMentionBalloon()
    {
        Tap("BbsChildLayer/postButton");
        WaitFor("BbsCreateCommentLayer");
        Advance(1);
        Tap("BbsCreateCommentLayer/mentionButton");
        WaitFor("BbsBalloonPopupLayer");
        Advance(1);
    }

    /// An entry of the footer's board menu.
    void TapBoardMenu(const std::string& entry)
    {
        Tap("bbsToggle");
        WaitFor(entry);
        Advance(0.5);
        Tap(entry);
    }

    /// Everyone's boards, from the footer's menu: the categories, folded.
    void OpenCategoryList()
    {
        TapBoardMenu("everyOneButton");
        WaitFor("BbsCategoryLayer");
        Advance(1);
    }

    /// Unfolds a category of the list and waits for one of its threads.
    void UnfoldCategory(int category, const std::string& threadId)
    {
        Tap("mainItem[" + std::to_string(category) + "]/button");
        WaitFor(threadId);
        Advance(0.5);
    }

    stored::BoardThread Thread(const std::string& threadId)
    {
        stored::BoardThread copy;
        sandbox.Edit([&](Sandbox::Context& context) { copy = Sandbox::BoardRules::RequireThread(context, threadId); });
        return copy;
    }

    std::string mycode;
};

} // namespace Verant::Pomlet
