/*
 * Drives the message boards over the protocol as players would: reading pages, writing, replying,
 * pinning, liking, bookmarking, blocking and reporting. Each test has a fresh sandbox with a new
 * player, Ann, and brings in others such as Mimi where a second side is needed. The small builders
 * make the requests; Send expects a call to go through, while RefusalOf gives the name of its
 * refusal. Some tests go past the protocol and read or fill the stored state directly, to set up a
 * case quickly or to see what was kept.
 */
#include "app/network/RequestKey.h"
#include "bbs/bbs.client.h"
#include "bbs/child_comment.client.h"
#include "block/block.client.h"
#include "notice/notice.pb.h"
#include "profile/profile.client.h"
#include "report/report.client.h"
#include "sandbox/Server.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/board.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/report.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "wishlist/wishlist.client.h"

#include <limits>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* MimisBoard = "board-MIMI0001";

/// The board as two players meet it over the protocol: Ann, a new player, and Mimi, whose board is long.
class BoardServiceTest : public EngineTest {
protected:
    ::bbs::BbsClient Board(SecondPlayer& player) { return ::bbs::BbsClient(player.Invoker()); }

    // The offset counts back from the newest comment, so offset 0 with limit 1 is the newest
    // alone. The comments within a page still run oldest first.
    static ::bbs::ThreadRequestParam Page(const std::string& threadId, int offset, int limit)
    {
        ::bbs::ThreadRequestParam request;
        request.set_thread_id(threadId);
        request.mutable_list_param()->set_offset(offset);
        request.mutable_list_param()->set_limit(limit);
        request.set_order(::common_enum::DESCENDING);
        return request;
    }

    // Without items the request carries text alone. Nothing is checked here, so that tests can
    // send what the server should refuse.
    static ::bbs::WriteCommentParam Write(const std::string& threadId, const std::string& text,
                                          const std::vector<std::string>& items = {})
    {
        ::bbs::WriteCommentParam request;
        request.set_thread_id(threadId);
        request.set_comment(text);
        for (const std::string& item : items)
            request.add_item_list()->set_item_id(item);
        return request;
    }

    // One request shape names a comment for deleting, pinning, bookmarking and taking back a like.
    static ::bbs::CommentParam Comment(const std::string& threadId, const std::string& commentId)
    {
        ::bbs::CommentParam request;
        request.set_thread_id(threadId);
        request.set_comment_id(commentId);
        return request;
    }

    /// The newest comment of a thread, as the player reads it.
    ::bbs::CommentInfo Newest(SecondPlayer& player, const std::string& threadId)
    {
        // The thread must hold at least one comment, since the first entry is read without a
        // check. Whose eyes read it matters: the like and the bookmark in the answer are that
        // player's own.
        return player.Send(Board(player).GetThreadComments(Page(threadId, 0, 1)))->comment_infos(0);
    }

    // Asking again gives the same thread, so a test may call this at any time.
    std::string OwnThread(SecondPlayer& player)
    {
        return player.Send(Board(player).GetMyBbs({}))->thread_infos(0).thread_id();
    }

    Sandbox::Server sandbox;
    // Must stay below the sandbox, which it is built on.
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
};

TEST_F(BoardServiceTest, PagesCountBackFromTheNewestRunOldestFirstAndTakeAnyLimit)
{
    const auto first = ann.Send(Board(ann).GetThreadComments(Page(MimisBoard, 0, 50)));
    ASSERT_EQ(first->comment_infos_size(), 50);
    EXPECT_EQ(first->next_offset(), 50);
    EXPECT_EQ(first->thread_info().thread_id(), MimisBoard);
    EXPECT_EQ(first->thread_info().pinned_comment().comment_id(), "mimi-welcome");
    // Strictly rising times show that a page runs oldest first.
    for (int index = 1; index < first->comment_infos_size(); ++index)
        EXPECT_LT(first->comment_infos(index - 1).create_time(), first->comment_infos(index).create_time());
    const std::int64_t oldestOfFirst = first->comment_infos(0).create_time();

    const auto second = ann.Send(Board(ann).GetThreadComments(Page(MimisBoard, 50, 50)));
    // Entry 49 is the newest of the second page. That it is older than the oldest of the first
    // shows that the pages neither overlap nor change places.
    EXPECT_LT(second->comment_infos(49).create_time(), oldestOfFirst);
    // The first page of a reopened thread may be long; the last page ends the thread with -1, never 0.
    const auto all = ann.Send(Board(ann).GetThreadComments(Page(MimisBoard, 0, 170)));
    // The thread holds 126 comments, so the page from offset 100 below has 26 left.
    EXPECT_EQ(all->comment_infos_size(), 126);
    EXPECT_EQ(all->next_offset(), -1);
    const auto last = ann.Send(Board(ann).GetThreadComments(Page(MimisBoard, 100, 50)));
    EXPECT_EQ(last->comment_infos_size(), 26);
    EXPECT_EQ(last->next_offset(), -1);
    // However far the limit runs, the page ends with the thread.
    const auto rest = ann.Send(Board(ann).GetThreadComments(Page(MimisBoard, 100, std::numeric_limits<int>::max())));
    // Offset 100 plus the largest int does not fit in an int, so the end of the page can't be
    // found by simply adding the two.
    EXPECT_EQ(rest->comment_infos_size(), 26);
    EXPECT_EQ(rest->next_offset(), -1);
    EXPECT_EQ(ann.RefusalOf(Board(ann).GetThreadComments(Page("no-such-thread", 0, 50))), "BbsThreadNotFound");
    // RefusalOf gives "none" for a call that goes through, so this asks only for a refusal,
    // whatever its name.
    EXPECT_NE(ann.RefusalOf(Board(ann).GetThreadComments(Page(MimisBoard, -1, 50))), "none");

    // A deleted comment keeps its place and says only that it was.
    const auto deleted = std::ranges::find_if(all->comment_infos(), &::bbs::CommentInfo::is_delete);
    // The sample thread must contain a deleted comment for this check to mean anything.
    ASSERT_NE(deleted, all->comment_infos().end());
    EXPECT_TRUE(deleted->message().empty());
}

TEST_F(BoardServiceTest, APlayersOwnBoardIsMadeOnceAndWritingOnItTellsTheOwner)
{
    const std::string thread = OwnThread(ann);
    EXPECT_EQ(OwnThread(ann), thread);
    SecondPlayer mimi(*this, sandbox, "mimi");
    ::bbs::BbsRequestParam request;
    request.mutable_mycode_request()->set_mycode(ann.Mycode());
    const auto seen = mimi.Send(Board(mimi).GetBbs(request));
    EXPECT_EQ(seen->thread_infos(0).thread_id(), thread);
    EXPECT_FALSE(seen->user_info().is_mine());

    mimi.Send(Board(mimi).WriteComment(Write(thread, "<b>こんにちは</b>")));
    // Read from Ann's stored state, since the notice must reach the owner without her asking for
    // the board.
    const auto notices = ann.State<::notice::NoticeList>().notice_info_list();
    EXPECT_TRUE(std::ranges::any_of(notices, [](const auto& notice) { return notice.key() == "bbs_mythread"; }));
    const auto written = Newest(ann, thread);
    EXPECT_EQ(written.message(), "<b>こんにちは</b>") << "kept as typed";
    EXPECT_EQ(written.user_info().mycode(), "MIMI0001");
    EXPECT_TRUE(written.user_info().is_friend());
}

// The board is made once, but named after its owner as they are named now, in each reader's language: a name chosen
// or changed after the board was made, with a pattern's place and the sample world's markup in it, reads as typed.
TEST_F(BoardServiceTest, AnOwnBoardIsNamedAfterItsOwnerAsTheyAreNamedNow)
{
    const std::string thread = OwnThread(ann);
    // Holds both a pattern's place, {1}, and the markup with bars. If the name went through either
    // step, the title would no longer begin with these exact characters.
    const std::string typed = "{1}{{a|b|c}}";
    ::profile::ProfileEditRequest rename;
    rename.set_hom_name(typed);
    // The board already exists at this point, so a title fixed when it was made would still show
    // the old name.
    ann.Send(::profile::ProfileClient(ann.Invoker()).Edit(rename));

    EXPECT_EQ(ann.Send(Board(ann).GetMyBbs({}))->thread_infos(0).title(), typed + "の掲示板");
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount, "en");
    ::bbs::BbsRequestParam anns;
    anns.mutable_mycode_request()->set_mycode(ann.Mycode());
    EXPECT_EQ(ben.Send(Board(ben).GetBbs(anns))->thread_infos(0).title(), typed + "'s board");
    SecondPlayer chen(*this, sandbox, SecondPlayer::NewAccount, "zh-TW");
    EXPECT_EQ(chen.Send(Board(chen).GetBbs(anns))->thread_infos(0).title(), typed + "的留言板");
    ben.Send(Board(ben).WriteComment(Write(thread, "hello")));
    // The list of threads a player commented in is another call than the board itself, so its
    // title is checked too.
    const auto commented = ben.Send(Board(ben).GetCommentedList({}));
    ASSERT_EQ(commented->list_size(), 1);
    EXPECT_EQ(commented->list(0).thread_info().title(), typed + "'s board") << "where the reader wrote";
}

TEST_F(BoardServiceTest, WritingRefusesWhatTheComposerWouldNotSend)
{
    const std::string thread = OwnThread(ann);
    // Exactly the longest text allowed: this goes through, and one more "a" makes 251 and is
    // refused.
    const std::string longest(250, 'a');
    struct Case {
        ::bbs::WriteCommentParam request;
        // "none" where the comment should be accepted.
        std::string refusal;
    };
    const std::vector<std::string> sixteen(16, "1001-1-010-F");
    // Repeats a piece that may be several code units long, which the string constructor used above
    // can't do.
    const auto Repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int time = 0; time < times; ++time)
            text += piece;
        return text;
    };
    // Two limits apply, 250 characters and 270 UTF-16 units. The 249 letters and the family emoji
    // make 250 characters and 257 units, which pass. An "e" with its accent is one character of
    // two units: 135 of them make 270 and pass, 136 make 272 and are refused. The last case has
    // just 250 characters but 1250 units.
    const std::vector<Case> cases{
        {Write(thread, "  \n"), "BbsCommentEmpty"},
        {Write(thread, longest + "a"), "BbsCommentTooLong"},
        {Write(thread, "", sixteen), "BbsTooManyItems"},
        {Write(thread, "x", {"no-such-item"}), "InvalidParameter"},
        {Write("no-such-thread", "x"), "BbsThreadNotFound"},
        {Write(thread, longest), "none"},
        // Items alone make a comment, and an emoji of several code points is one character.
        {Write(thread, "", {"1001-1-010-F"}), "none"},
        {Write(thread, std::string(249, 'a') + "👨‍👩‍👧"), "none"},
        // The composer's field holds 270 UTF-16 units, however few characters they make.
        {Write(thread, Repeated("e\u0301", 135)), "none"},
        {Write(thread, Repeated("e\u0301", 136)), "BbsCommentTooLong"},
        {Write(thread, Repeated("a\u0301\u0302\u0303\u0304", 250)), "BbsCommentTooLong"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(ann.RefusalOf(Board(ann).WriteComment(each.request)), each.refusal) << each.request.comment();
}

TEST_F(BoardServiceTest, AFullThreadKeepsItsNewestCommentsAndItsPinnedOneHoweverManyAreWritten)
{
    const std::string thread = OwnThread(ann);
    // Fills the thread in the stored state up to its limit instead of sending that many calls. The
    // comments run from the oldest, "old0", which is also the pinned one.
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& stored = context.Shared<stored::BoardThread>(Sandbox::BoardRules::ThreadKey(thread));
        for (int index = 0; index < Sandbox::BoardRules::CommentMax; ++index) {
            auto& comment = *stored.add_comments();
            comment.set_comment_id("old" + std::to_string(index));
            comment.set_writer_mycode(ann.Mycode());
            comment.set_message("x");
        }
        stored.set_pinned_comment_id("old0");
    });
    // Each of these two writes goes one over the limit, so two old comments have to go. The pinned
    // "old0" is passed over, and "old1" and "old2" are dropped.
    ann.Send(Board(ann).WriteComment(Write(thread, "one more")));
    ann.Send(Board(ann).WriteComment(Write(thread, "and another")));

    std::vector<std::string> kept;
    sandbox.Edit([&](Sandbox::Context& context) {
        for (const auto& comment :
             context.Shared<stored::BoardThread>(Sandbox::BoardRules::ThreadKey(thread)).comments())
            kept.push_back(comment.comment_id());
    });
    // Stops here on a wrong size, before the entries below are read.
    ASSERT_EQ(kept.size(), Sandbox::BoardRules::CommentMax);
    EXPECT_EQ(kept[0], "old0") << "the pinned comment stays";
    EXPECT_EQ(kept[1], "old3") << "the oldest others went";
    const auto page = ann.Send(Board(ann).GetThreadComments(Page(thread, 0, 2)));
    ASSERT_EQ(page->comment_infos_size(), 2);
    // The page runs oldest first, so the second of its two entries is the newest.
    EXPECT_EQ(page->comment_infos(1).message(), "and another");
    EXPECT_EQ(page->thread_info().pinned_comment().comment_id(), "old0");
}

TEST_F(BoardServiceTest, OnlyTheWriterOrTheBoardsOwnerDeletesAndOnlyTheOwnerPins)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string annsBoard = OwnThread(ann);
    mimi.Send(Board(mimi).WriteComment(Write(MimisBoard, "mimi's")));
    // The id is read back as the newest comment, so this must come before anyone else writes on
    // the board.
    const std::string mimis = Newest(ann, MimisBoard).comment_id();
    ann.Send(Board(ann).WriteComment(Write(MimisBoard, "ann's")));
    const std::string anns = Newest(ann, MimisBoard).comment_id();

    // Past the game's screens, straight over the protocol: another's comment stays.
    EXPECT_EQ(ann.RefusalOf(Board(ann).DeleteComment(Comment(MimisBoard, mimis))), "BbsNotYourComment");
    // Ann wrote this comment, but the board is Mimi's, and writing a comment gives no right to pin
    // it.
    EXPECT_EQ(ann.RefusalOf(Board(ann).PinComment(Comment(MimisBoard, anns))), "BbsNotOwner");
    ann.Send(Board(ann).DeleteComment(Comment(MimisBoard, anns)));
    // Deleting twice is refused by name; it does not quietly succeed again.
    EXPECT_EQ(ann.RefusalOf(Board(ann).DeleteComment(Comment(MimisBoard, anns))), "BbsCommentDeleted");
    const auto page = ann.Send(Board(ann).GetThreadComments(Page(MimisBoard, 0, 2)));
    // The deleted comment is still the newest entry of the page, now marked as deleted.
    EXPECT_EQ(page->comment_infos(1).comment_id(), anns);
    EXPECT_TRUE(page->comment_infos(1).is_delete());

    // The owner deletes any comment on the board, and pins one at a time.
    ann.Send(Board(ann).WriteComment(Write(annsBoard, "first")));
    const std::string first = Newest(ann, annsBoard).comment_id();
    mimi.Send(Board(mimi).WriteComment(Write(annsBoard, "second")));
    const std::string second = Newest(ann, annsBoard).comment_id();
    ann.Send(Board(ann).PinComment(Comment(annsBoard, first)));
    // The second pin takes the place of the first without an unpin in between, as the two flags
    // below show.
    ann.Send(Board(ann).PinComment(Comment(annsBoard, second)));
    auto info = ann.Send(Board(ann).GetThreadComments(Page(annsBoard, 0, 50)));
    EXPECT_EQ(info->thread_info().pinned_comment().comment_id(), second);
    EXPECT_FALSE(info->comment_infos(0).is_pinned());
    EXPECT_TRUE(info->comment_infos(1).is_pinned());
    ann.Send(Board(ann).DeleteComment(Comment(annsBoard, second)));
    // Read afresh, because the earlier answer still describes the board before the deletion.
    info = ann.Send(Board(ann).GetThreadComments(Page(annsBoard, 0, 50)));
    EXPECT_FALSE(info->thread_info().has_pinned_comment()) << "a deleted comment is no longer pinned";
}

TEST_F(BoardServiceTest, ALikeAndAPostCountOnceWhateverTheRetries)
{
    const std::string thread = OwnThread(ann);
    ann.Send(Board(ann).WriteComment(Write(thread, "hello")));
    const std::string id = Newest(ann, thread).comment_id();
    ::bbs::ReactionCommentParam like;
    like.set_thread_id(thread);
    like.set_comment_id(id);
    like.set_reaction(::bbs_enum::GOOD);
    ann.Send(Board(ann).ReactComment(like));
    // Ann likes twice and Mimi once, so the count is 2, not 3.
    ann.Send(Board(ann).ReactComment(like));
    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Send(Board(mimi).ReactComment(like));
    EXPECT_EQ(Newest(ann, thread).reaction_num(), 2);
    EXPECT_EQ(Newest(ann, thread).my_reaction(), ::bbs_enum::GOOD);
    // Takes back Ann's like alone: the count falls from 2 to 1, and Mimi is the one left in the
    // list below.
    ann.Send(Board(ann).CancelReactComment(Comment(thread, id)));
    EXPECT_EQ(Newest(ann, thread).reaction_num(), 1);

    ::bbs::ReactionCommentParam list = like;
    list.mutable_list_param()->set_limit(50);
    const auto likers = ann.Send(Board(ann).GetCommentReactions(list));
    ASSERT_EQ(likers->reaction_user_infos_size(), 1);
    EXPECT_EQ(likers->reaction_user_infos(0).mycode(), "MIMI0001");
    // With every liker on one page this list answers 0, where the last page of a thread answers
    // -1.
    EXPECT_EQ(likers->next_offset(), 0);

    // A post sent again under its key, as after a lost answer, is written once.
    const std::string key = "write-once";
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each attempt has its own stamp but the same key, by which the server can tell the second
        // post for a repeat of the first. Without that the count below would be 2.
        RequestKeyStamp stamp(ann.Invoker(), key);
        ann.Send(::bbs::BbsClient(stamp).WriteComment(Write(thread, "once")));
    }
    const auto page = ann.Send(Board(ann).GetThreadComments(Page(thread, 0, 50)));
    EXPECT_EQ(std::ranges::count(page->comment_infos(), std::string("once"), &::bbs::CommentInfo::message), 1);
}

TEST_F(BoardServiceTest, BookmarksStopAtTheLimitAndTheSummaryCountsThem)
{
    const std::string thread = OwnThread(ann);
    // One comment more than the 30 bookmarks allowed, so that the last one meets the limit.
    for (int index = 0; index < 31; ++index)
        ann.Send(Board(ann).WriteComment(Write(thread, "note " + std::to_string(index))));
    const auto page = ann.Send(Board(ann).GetThreadComments(Page(thread, 0, 31)));
    // Takes entries 0 to 29, the oldest thirty; entry 30, the newest, is kept for the refusal.
    for (int index = 0; index < 30; ++index)
        ann.Send(Board(ann).SetFavoriteComment(Comment(thread, page->comment_infos(index).comment_id())));
    const std::string last = page->comment_infos(30).comment_id();
    EXPECT_EQ(ann.RefusalOf(Board(ann).SetFavoriteComment(Comment(thread, last))), "BbsFavoriteFull");
    auto summary = ann.Send(Board(ann).GetBbsSummaryInfo({}));
    EXPECT_EQ(summary->current_favorite_comment_num(), 30);
    EXPECT_EQ(summary->max_favorite_comment_num(), 30);
    // Giving up one bookmark frees one place, and the comment refused before now fits.
    ann.Send(Board(ann).UnsetFavoriteComment(Comment(thread, page->comment_infos(0).comment_id())));
    ann.Send(Board(ann).SetFavoriteComment(Comment(thread, last)));
    const auto favourites = ann.Send(Board(ann).GetFavoriteCommentList({}));
    ASSERT_EQ(favourites->list_size(), 30);
    EXPECT_EQ(favourites->list(0).comment_id(), last) << "the latest first";
    EXPECT_TRUE(favourites->list(0).is_favorite());
    // The mark also shows on the comment in its thread, not only in the list of bookmarks.
    EXPECT_TRUE(Newest(ann, thread).is_favorite());
}

// What another player may pick from the player's items for a comment: those held more than once that may be given.
TEST_F(BoardServiceTest, TheDuplicatesListTheItemsHeldTwiceThatMayBeGiven)
{
    ann.Edit([](Sandbox::Player player) {
        auto& items = *player.State<stored::Inventory>().mutable_items();
        // Whatever a new account starts with goes, so the answer can be compared as a whole.
        items.Clear();
        // Each item stands for one case: three held and giveable, one held and so no duplicate,
        // two held of the basic hair, and two held and giveable. The first and last should be
        // listed, in this order.
        for (const auto& [id, stock] :
             {std::pair{"3001-1-003-P", 3}, {"2001-1-001-PF", 1}, {"0-0-002-F", 2}, {"2001-1-002-PF", 2}}) {
            auto& item = *items.Add();
            item.set_id(id);
            item.set_stock(stock);
        }
    });
    SecondPlayer mimi(*this, sandbox, "mimi");
    ::wishlist::ItemListRequest request;
    request.set_mycode(ann.Mycode());
    const auto doubles = mimi.Send(::wishlist::DoubleListClient(mimi.Invoker()).List(request));
    EXPECT_EQ(std::vector<std::string>(doubles->item_id_list().begin(), doubles->item_id_list().end()),
              (std::vector<std::string>{"3001-1-003-P", "2001-1-002-PF"}))
        << "a part of the basic hair is never given";
    request.set_mycode("NOBODY00");
    EXPECT_NE(mimi.RefusalOf(::wishlist::DoubleListClient(mimi.Invoker()).List(request)), "none");
}

TEST_F(BoardServiceTest, RepliesPageToTheEndNameOnePlayerAndCountAsNewUntilRead)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThread(ann);
    ann.Send(Board(ann).WriteComment(Write(thread, "question")));
    const std::string parent = Newest(ann, thread).comment_id();
    ::bbs::ChildCommentClient replies(mimi.Invoker());
    ::bbs::WriteChildCommentParam write;
    // The same message is sent three times with only the named player changed, so the refusals can
    // come from nothing but the name.
    write.set_thread_id(thread);
    write.set_comment_id(parent);
    write.set_comment("answer");
    write.set_mention_mycode(ann.Mycode());
    mimi.Send(replies.WriteChildComment(write));
    // A code that belongs to no one is refused by another name than a player who exists but took
    // no part here.
    write.set_mention_mycode("NOBODY99");
    EXPECT_EQ(mimi.RefusalOf(replies.WriteChildComment(write)), "SpecifiedUserAlreadySeceded");
    // Sora wrote nothing here, so he can't be named, nor told.
    write.set_mention_mycode("SORA0002");
    EXPECT_EQ(mimi.RefusalOf(replies.WriteChildComment(write)), "BbsMentionOutside");

    const auto notices = ann.State<::notice::NoticeList>().notice_info_list();
    // Ann wrote the comment answered, is named in the answer and owns the board, and a notice is
    // expected for each of the three.
    for (const char* key : {"bbs_reply", "bbs_mentioned", "bbs_mythread"})
        EXPECT_TRUE(std::ranges::any_of(notices, [&](const auto& notice) { return notice.key() == key; })) << key;
    auto listed = ann.Send(Board(ann).GetCommentedList({}));
    ASSERT_GE(listed->list_size(), 1);
    EXPECT_EQ(listed->list(0).comment_id(), parent);
    // The two refused replies left nothing behind, so one answer is new.
    EXPECT_EQ(listed->list(0).new_num(), 1);

    ::bbs::CommentDetailRequestParam detail;
    detail.set_thread_id(thread);
    detail.set_comment_id(parent);
    detail.mutable_list_param()->set_limit(50);
    // Opening the comment's details is what marks its replies as read. The list must therefore be
    // asked for once before this call, for the count of 1, and again after it, for 0.
    const auto read = ann.Send(::bbs::ChildCommentClient(ann.Invoker()).GetCommentDetail(detail));
    ASSERT_EQ(read->children_size(), 1);
    EXPECT_EQ(read->children(0).mentioned_user_info().mycode(), ann.Mycode());
    EXPECT_EQ(read->parent().children_num(), 1);
    // Takes either 0 or -1 as the end; a value of 1 or more would promise another page.
    EXPECT_LT(read->next_offset(), 1);
    listed = ann.Send(Board(ann).GetCommentedList({}));
    EXPECT_EQ(listed->list(0).new_num(), 0);

    ::bbs::ChildCommentParam mine;
    mine.set_thread_id(thread);
    mine.set_parent_id(parent);
    mine.set_child_id(read->children(0).comment_id());
    // The owner of a board may delete any comment on it, but this shows that a reply by someone
    // else is refused to her, even under her own comment.
    EXPECT_EQ(ann.RefusalOf(::bbs::ChildCommentClient(ann.Invoker()).DeleteChildComment(mine)), "BbsNotYourComment");
    mimi.Send(replies.DeleteChildComment(mine));
    // A deleted reply no longer counts towards its comment, unlike a deleted comment, which keeps
    // its place in the thread.
    EXPECT_EQ(Newest(ann, thread).children_num(), 0);
}

// Once Ann blocks Mimi, Mimi can ask nothing more of her on any board: no post on hers, no answer to her comment on
// another's, no naming her and no like, and Ann is told of none. What Mimi asks of others still goes.
TEST_F(BoardServiceTest, ABlockedPlayerCanNeitherWriteToTheBlockerNorTellHerAnything)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string annsThread = OwnThread(ann);
    // Both of Ann's comments are written before the block, so that Mimi has something of hers to
    // answer and to like.
    ann.Send(Board(ann).WriteComment(Write(annsThread, "mine")));
    const std::string annsComment = Newest(ann, annsThread).comment_id();
    ann.Send(Board(ann).WriteComment(Write(MimisBoard, "hello Mimi")));
    const std::string onMimis = Newest(ann, MimisBoard).comment_id();
    ::common::MycodeRequest blocked;
    blocked.set_mycode(mimi.Mycode());
    ann.Send(::block::BlockClient(ann.Invoker()).Block(blocked));
    // Clears what came before, so that the empty list checked below speaks only of what Mimi tries
    // after the block.
    ann.Edit([](Sandbox::Player player) { player.State<::notice::NoticeList>().Clear(); });

    ::bbs::ChildCommentClient replies(mimi.Invoker());
    const auto Reply = [](const std::string& thread, const std::string& parent, const std::string& mention) {
        ::bbs::WriteChildCommentParam write;
        write.set_thread_id(thread);
        write.set_comment_id(parent);
        write.set_comment("answer");
        write.set_mention_mycode(mention);
        return write;
    };
    ::bbs::ReactionCommentParam like;
    like.set_thread_id(annsThread);
    like.set_comment_id(annsComment);
    like.set_reaction(::bbs_enum::GOOD);
    EXPECT_EQ(mimi.RefusalOf(Board(mimi).WriteComment(Write(annsThread, "still here"))), "BbsBlocked");
    EXPECT_EQ(mimi.RefusalOf(replies.WriteChildComment(Reply(MimisBoard, onMimis, ""))), "BbsBlocked");
    EXPECT_EQ(mimi.RefusalOf(Board(mimi).ReactComment(like)), "BbsBlocked");
    // Her own board is still open to her, and this comment gives her something to answer that
    // isn't Ann's.
    mimi.Send(Board(mimi).WriteComment(Write(MimisBoard, "on my own")));
    const std::string mimisOwn = Newest(mimi, MimisBoard).comment_id();
    // The board and the comment are both Mimi's, so only the naming of Ann can be the reason for
    // this refusal.
    EXPECT_EQ(mimi.RefusalOf(replies.WriteChildComment(Reply(MimisBoard, mimisOwn, ann.Mycode()))), "BbsBlocked");
    EXPECT_TRUE(ann.State<::notice::NoticeList>().notice_info_list().empty());
    // A refused post must also leave nothing in the thread: Ann's comment is still the newest, and
    // its likes are still at 0.
    EXPECT_EQ(Newest(ann, annsThread).comment_id(), annsComment);
    EXPECT_EQ(Newest(ann, annsThread).reaction_num(), 0);

    // The reply refused above goes through once it no longer names Ann.
    mimi.Send(replies.WriteChildComment(Reply(MimisBoard, mimisOwn, "")));
    ann.Send(Board(ann).WriteComment(Write(MimisBoard, "the blocker may write")));
}

// Each new player finds Sora's welcome under Mimi's first comment, naming them.
TEST_F(BoardServiceTest, ANewPlayerIsWelcomedByNameUnderMimisFirstComment)
{
    ::bbs::CommentDetailRequestParam detail;
    detail.set_thread_id(MimisBoard);
    detail.set_comment_id("mimi-welcome");
    detail.mutable_list_param()->set_limit(50);
    const auto read = ann.Send(::bbs::ChildCommentClient(ann.Invoker()).GetCommentDetail(detail));
    // Also guards the index below, which counts back from the size.
    ASSERT_GE(read->children_size(), 3);
    // The welcome for this new player comes after the replies that were already there, so it is
    // the last.
    const auto& welcome = read->children(read->children_size() - 1);
    EXPECT_EQ(welcome.user_info().mycode(), "SORA0002");
    EXPECT_EQ(welcome.mentioned_user_info().mycode(), ann.Mycode());
    EXPECT_FALSE(welcome.mentioned_user_info().is_mine() && welcome.user_info().is_mine());
}

TEST_F(BoardServiceTest, AReportNamesAnotherPlayersCommentThatExists)
{
    // The newest comment on Mimi's board, which Ann did not write; its writer and id fill the
    // report.
    const auto comment = ann.Send(Board(ann).GetThreadComments(Page(MimisBoard, 0, 1)))->comment_infos(0);
    ::report::ReportParam report;
    report.set_report_type(::report_enum::BBS_COMMENT);
    report.set_reason_code(::report_enum::FRAUD);
    report.set_mycode(comment.user_info().mycode());
    // The first level names the thread and the second the comment in it.
    report.set_lev1_id(MimisBoard);
    report.set_lev2_id(comment.comment_id());
    ::report::ReportClient reports(ann.Invoker());
    ann.Send(reports.Report(report));
    report.set_lev2_id("no-such-comment");
    EXPECT_EQ(ann.RefusalOf(reports.Report(report)), "NotFound");
    report.set_lev2_id(comment.comment_id());
    // The comment exists again here, but the player reported is now Ann herself, who is also the
    // one reporting.
    report.set_mycode(ann.Mycode());
    EXPECT_NE(ann.RefusalOf(reports.Report(report)), "none");
    // Of the three reports sent so far only the first was accepted, so a stored count of 1 shows
    // that the refused ones were not kept.
    sandbox.Edit(
        [](Sandbox::Context& context) { EXPECT_EQ(context.Shared<stored::Reports>("reports").reports_size(), 1); });

    // A report may name no reason. The reporter's own words come with the reason "other" alone, one character at least
    // and no more than the popup's field holds: 100 UTF-16 units.
    struct Case {
        ::report_enum::ReasonCode reason;
        std::string text;
        // Whether the report is accepted; the name of a refusal is left open.
        bool taken;
    };
    // Each of these is one UTF-16 unit but three bytes in UTF-8, so a limit counted in bytes would
    // see 300 and refuse the text.
    std::string hundredKana;
    for (int index = 0; index < 100; ++index)
        hundredKana += "あ";
    const std::vector<Case> cases{
        {::report_enum::ETC, hundredKana, true},
        {::report_enum::ETC, "", false},
        {::report_enum::ETC, std::string(101, 'a'), false},
        {::report_enum::FRAUD, "x", false},
        {::report_enum::FRAUD, "", true},
        {::report_enum::REPORT_TYPE_NONE, "", true},
    };
    ::report::ReportParam profile;
    // A report on a profile needs only the player, so no thread or comment is named.
    profile.set_report_type(::report_enum::PROFILE);
    profile.set_mycode(comment.user_info().mycode());
    for (const Case& each : cases) {
        // Both fields are set anew for each case, so nothing carries over in the shared request.
        profile.set_reason_code(each.reason);
        profile.set_reason_text(each.text);
        EXPECT_EQ(ann.RefusalOf(reports.Report(profile)) == "none", each.taken) << each.reason << " " << each.text;
    }
}

} // namespace
} // namespace Verant::Pomlet
