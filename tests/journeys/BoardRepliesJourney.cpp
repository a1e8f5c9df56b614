#include "support/game/BoardGameJourney.h"

#include "account/account.client.h"
#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsHandler.h"
#include "app/board/attach/ItemAttachLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotScene.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "bbs/bbs.client.h"
#include "bbs/child_comment.client.h"
#include "block/block.client.h"
#include "engine/device/Clipboard.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "notice/notice.pb.h"
#include "profile/profile.client.h"
#include "report/report.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/board.pb.h"
#include "sandbox/state/friend.pb.h"
#include "wishlist/wishlist.client.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// Replies on the board: the conversation under a comment, whom a reply names, and what a reply's row does.
class BoardRepliesJourney : public BoardGameJourney {
protected:
    /// A reply to Mimi's comment that names her, up to the question whose items it is to carry.
    void AskWhoseItemsAReplyToMimiCarries(const std::string& hers)
    {
        Tap(hers + "/childButton");
        WaitFor("BbsChildLayer");
        Advance(1.5);
        OpenMentionBalloon();
        EXPECT_TRUE(IsShown("addMentionButton"));
        Tap("BbsBalloonPopupLayer/mentionButton");
        WaitForGone("BbsBalloonPopupLayer");
        Advance(0.5);
        Tap("addItemButton");
        WaitFor("partnerListButton");
        Advance(1);
    }
};

} // namespace

// A reply on Mimi's comment names her, and she is told; a mention of the player pushed meanwhile shows at once; a
// comment left unsent is saved, offered after a restart, resumed and posted, and then forgotten.
TEST_F(BoardRepliesJourney, AReplyNamesMimiWhoIsToldAndACommentSavedUnsentIsResumedAfterARestart)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "<b>たのしい</b>ね <size=100>!");
    OpenOwnBoard();

    Tap(hers + "/childButton");
    WaitFor("BbsChildLayer");
    Advance(1.5);
    EXPECT_EQ(sandbox.Requests(::bbs::ChildComment::GetCommentDetail).back().comment_id(), hers);
    WaitForText("headerSubject", "ミミへの返信");
    // Her words head the page folded to their first 23 characters, tags and all, as she typed them.
    WaitForText("<b>たのしい</b>ね <size=100>...");
    Screenshot("replies");
    OpenMentionBalloon();
    Screenshot("mention-balloon");
    Tap("BbsBalloonPopupLayer/mentionButton");
    WaitForGone("BbsBalloonPopupLayer");
    WaitForText("homName", "ミミ");
    Type("inputDescription", "ありがとう！");
    Advance(0.5);
    Screenshot("reply-composer");
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    const auto written = sandbox.Requests(::bbs::ChildComment::WriteChildComment).back();
    EXPECT_EQ(written.comment(), "ありがとう！");
    EXPECT_EQ(written.mention_mycode(), "MIMI0001");
    EXPECT_EQ(written.thread_id(), thread);
    const auto told = mimi.State<::notice::NoticeList>().notice_info_list();
    EXPECT_TRUE(std::ranges::any_of(told, [](const auto& notice) { return notice.key() == "bbs_mentioned"; }));
    RunUntil([&] { return WaitFor<BbsChildLayer>()->Entries().size() == 2; }, "the reply in the list");
    Advance(1);
    Screenshot("replied");

    // Mimi names the player in a reply of her own: the notice pushed meanwhile waits for the island, and shows once it
    // has loaded.
    BbsHandler::AddPush("ミミさんがあなたをメンションしました");
    Tap("BbsChildLayer/closeButton");
    WaitForGone("BbsChildLayer");
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Advance(1);
    Tap("reloadButton");
    WaitForHome();
    WaitForText("ミミさんがあなたをメンションしました");
    OpenOwnBoard();

    // Left unsent, a comment is kept on the device, and offered again after a restart.
    const int writes = sandbox.CallCount(::bbs::Bbs::WriteComment);
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    Type("inputDescription", "また あとで書く");
    Advance(0.5);
    Tap("BbsCreateCommentLayer/closeButton");
    WaitFor("BbsDialogLayer");
    Advance(1);
    Screenshot("save-question");
    Tap("BbsDialogLayer/okButton");
    WaitForGone("BbsCreateCommentLayer");
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::WriteComment), writes);

    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    Advance(1);
    OpenOwnBoard();
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsTempCommentLayer");
    WaitForText("comment", "また あとで書く");
    Advance(1);
    Screenshot("saved-offer");
    Tap("BbsTempCommentLayer/okButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    EXPECT_EQ(Find<Q7InputField>("inputDescription")->GetText(), "また あとで書く");
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::WriteComment).back().comment(), "また あとで書く");
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::WriteComment).back().thread_id(), thread);
    WaitForGone("BbsCreateCommentLayer");
    // Posted, it is forgotten: the next comment starts afresh.
    Advance(1);
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    EXPECT_FALSE(IsShown("BbsTempCommentLayer"));
}

// A reply that names Mimi may carry items of hers: the balloon offers both lists, and hers opens on her duplicates.
TEST_F(BoardRepliesJourney, AReplyThatNamesMimiTakesItemsFromHerDuplicates)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "なにかちょうだい");
    OpenOwnBoard();
    AskWhoseItemsAReplyToMimiCarries(hers);
    Screenshot("whose-items");
    Tap("partnerListButton");
    WaitFor("ItemAttachLayer");
    RunUntil([&] { return sandbox.CallCount(::wishlist::DoubleList::List) == 1; }, "her duplicates");
    EXPECT_EQ(sandbox.Requests(::wishlist::DoubleList::List).back().mycode(), "MIMI0001");
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetInfo).back().mycode(), "MIMI0001");
    if (IsShown("PopupLayer")) {
        Tap("PopupLayer/okButton");
        WaitForGone("PopupLayer");
    }
    WaitForText("doubleTabText", "相手のダブり");
    EXPECT_FALSE(IsShown("haveTab"));
    EXPECT_FALSE(IsShown("wishTab"));
    const auto picker = WaitFor<ItemAttachLayer>();
    RunUntil([&] { return picker->List().Count() > 0; }, "her duplicates in the grid");
    Advance(1);
    Screenshot("her-duplicates");
    ASSERT_GE(picker->List().Count(), 2u);
    const auto idAt = [&](int index) { return picker->List().GetData(index)->Items[0].Item->id(); };
    // A wish on the last of her duplicates, and with wished ones first, it leads the list.
    const std::string wished = idAt(static_cast<int>(picker->List().Count()) - 1);
    Tap(wished + "/wishlistButton");
    WaitForText("ウィッシュリストに追加されました");
    EXPECT_EQ(sandbox.Requests(::wishlist::WishList::Regist).back().item_id(), wished);
    EXPECT_TRUE(IsShown(wished + "/wishOn"));
    Tap("wishFirstToggle");
    RunUntil([&] { return idAt(0) == wished; }, "the wished one first");
    const std::string first = idAt(0);
    Tap(first + "/cellButton");
    Tap("confirmButton");
    WaitForGone("ItemAttachLayer");
    Type("inputDescription", "これどうぞ");
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    const auto written = sandbox.Requests(::bbs::ChildComment::WriteChildComment).back();
    EXPECT_EQ(written.mention_mycode(), "MIMI0001");
    ASSERT_EQ(written.item_list_size(), 1);
    EXPECT_EQ(written.item_list(0).item_id(), first);
}

// A keeper who wrote on the board and then left the game reads as one who left, on their comment, over its replies
// and among those a reply may name, and naming them is refused on the device.
TEST_F(BoardRepliesJourney, AKeeperWhoLeftReadsAsSuchWhereverTheyWrote)
{
    std::string theirs;
    {
        SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
        theirs = Write(ann, OwnThreadId(ann), "またね");
        ann.Send(::account::AccountClient(ann.Invoker()).SecedeFromApp({}));
    }
    OpenOwnBoard();
    WaitForText(theirs + "/nickname", "退会済みの飼い主さん");
    WaitForText(theirs + "/message", "またね");

    Tap(theirs + "/childButton");
    WaitFor("BbsChildLayer");
    WaitForText("headerSubject", "退会済みの飼い主さんへの返信");
    Advance(1.5);
    OpenMentionBalloon();
    WaitForText("BbsBalloonPopupLayer/homName", "退会済みの飼い主さん");
    Screenshot("mention-one-who-left");
    Tap("BbsBalloonPopupLayer/mentionButton");
    WaitForText("退会済みの飼い主様のため\nメンションできませんでした");
    EXPECT_FALSE(IsShown("BbsCreateCommentLayer/mentionLayer"));
}

// Under Mimi's comment the player likes her reply, which alone counts it, sees who likes it, reports it by its own id,
// and deletes a reply of their own, which keeps its place as deleted; the owner of the board deletes no one else's
// reply.
TEST_F(BoardRepliesJourney, TheRepliesAreLikedReportedAndDeletedEachOnItsOwnRow)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "しつもんです");
    Reply(mimi, thread, hers, "こたえてね");
    std::string mine;
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& parent = Sandbox::BoardRules::RequireComment(Sandbox::BoardRules::RequireThread(context, thread), hers);
        auto& reply = *parent.add_replies();
        mine = Sandbox::BoardRules::NewCommentId(context);
        reply.set_comment_id(mine);
        reply.set_writer_mycode(mycode);
        reply.set_message("あとでね");
        reply.set_create_time(context.Now());
    });
    const std::string herReply = Thread(thread).comments().rbegin()->replies(0).comment_id();
    OpenOwnBoard();
    Tap(hers + "/childButton");
    WaitFor("BbsChildLayer");
    WaitForText(herReply + "/message", "こたえてね");
    Advance(1.5);

    Tap(herReply + "/likeButton");
    WaitForText(herReply + "/goodCount", "1");
    const auto liked = sandbox.Requests(::bbs::ChildComment::ReactChildComment).back().comment();
    EXPECT_EQ(liked.thread_id(), thread);
    EXPECT_EQ(liked.parent_id(), hers);
    EXPECT_EQ(liked.child_id(), herReply);
    EXPECT_EQ(Thread(thread).comments().rbegin()->likers_size(), 0) << "the comment over the replies is not liked";
    Advance(1);
    Tap(herReply + "/goodReactionConfirmButton");
    WaitFor("BbsGoodReactionListLayer");
    RunUntil([&] { return sandbox.CallCount(::bbs::ChildComment::GetChildCommentReactions) == 1; }, "who likes it");
    EXPECT_EQ(sandbox.Requests(::bbs::ChildComment::GetChildCommentReactions).back().comment().child_id(), herReply);
    WaitFor("BbsGoodReactionListLayer/" + mycode);
    Advance(1);
    PressBack();
    WaitForGone("BbsGoodReactionListLayer");

    // Her words go to the clipboard exactly as stored, and the menu closes.
    Tap(herReply + "/otherButton");
    WaitFor("BbsDropDownLayer");
    Advance(1);
    Tap("copyCommentButton");
    WaitForText("コピーしました");
    WaitForGone("BbsDropDownLayer");
    EXPECT_EQ(Clipboard::Get().Text(), "こたえてね");
    Advance(1);

    Tap(herReply + "/otherButton");
    WaitFor("BbsDropDownLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("reportCommentButton"));
    EXPECT_TRUE(IsShown("copyCommentButton"));
    EXPECT_FALSE(IsShown("deleteCommentButton")) << "not even on the player's own board";
    Tap("reportCommentButton");
    WaitFor("AccountReportPopupLayer");
    Advance(1);
    Tap("fraudToggle");
    Tap("AccountReportPopupLayer/okButton");
    WaitFor("BbsDialogLayer");
    Advance(1);
    Tap("BbsDialogLayer/okButton");
    WaitForText("通報が完了しました");
    WaitForGone("BbsDropDownLayer");
    const auto report = sandbox.Requests(::report::Report::Report).back();
    EXPECT_EQ(report.report_type(), ::report_enum::BBS_CHILD_COMMENT);
    EXPECT_EQ(report.mycode(), "MIMI0001");
    EXPECT_EQ(report.lev1_id(), herReply);
    EXPECT_EQ(report.lev2_id(), "");
    Advance(1);

    Tap(mine + "/otherButton");
    WaitFor("BbsDropDownLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("reportCommentButton"));
    Tap("deleteCommentButton");
    WaitFor("BbsDialogLayer/deleteComment");
    Advance(1);
    Tap("BbsDialogLayer/okButton");
    WaitForText(mine + "/message", "このコメントは削除されました");
    EXPECT_TRUE(Thread(thread).comments().rbegin()->replies(1).deleted());
    EXPECT_EQ(TextOf(hers + "/childCount"), "2") << "the thread's count stays until the replies are read again";
    Screenshot("reply-deleted");
}

// A reply written from the list of joined threads moves its comment to the top of that list at once, without reading
// the list again, and the reply page reads its replies again with the new one.
TEST_F(BoardRepliesJourney, AReplyFromTheJoinedThreadsMovesItsCommentToTheTop)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string older = WriteAsThePlayer(thread, "まえのはなし");
    sandbox.AdvanceClock(std::chrono::minutes(5));
    const std::string newer = WriteAsThePlayer(thread, "あたらしいはなし");
    TapBoardMenu("threadButton");
    WaitFor("BbsBookmarkLayer");
    WaitForText(older + "/message", "まえのはなし");
    Advance(1);
    const auto above = [this](const std::string& upper, const std::string& lower) {
        return Find(upper)->WorldPosition().y > Find(lower)->WorldPosition().y;
    };
    EXPECT_TRUE(above(newer, older));

    Tap(older + "/viewCommentButton");
    WaitFor("BbsChildLayer");
    Advance(1.5);
    Tap("BbsChildLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    const int details = sandbox.CallCount(::bbs::ChildComment::GetCommentDetail);
    Type("inputDescription", "つづきです");
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    WaitForGone("BbsCreateCommentLayer");
    RunUntil([&] { return sandbox.CallCount(::bbs::ChildComment::GetCommentDetail) == details + 1; }, "the replies");
    WaitForText("つづきです");
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetCommentedList), 1);
    Tap("BbsChildLayer/closeButton");
    WaitForGone("BbsChildLayer");
    Advance(1);
    EXPECT_TRUE(above(older, newer)) << "the comment just answered leads the list";
}

// Replies come fifty at a time, oldest first: pulled past their end, the page asks for the next ones from where the
// last answer said, and the end of the line moves to the newest reply shown.
TEST_F(BoardRepliesJourney, ALongConversationPagesOnPastItsFiftiethReply)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "なんでもきいてね");
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& parent = Sandbox::BoardRules::RequireComment(Sandbox::BoardRules::RequireThread(context, thread), hers);
        for (int index = 0; index < 60; ++index) {
            auto& reply = *parent.add_replies();
            reply.set_comment_id(Sandbox::BoardRules::NewCommentId(context));
            reply.set_writer_mycode(index % 2 ? "MIMI0001" : "SORA0002");
            reply.set_message("へんじ " + std::to_string(index + 1));
            reply.set_create_time(context.Now() - (60 - index) * 60'000);
        }
    });
    OpenOwnBoard();
    Tap(hers + "/childButton");
    const auto page = WaitFor<BbsChildLayer>();
    RunUntil([&] { return page->Entries().size() == 51u; }, "the first fifty replies and the footer");
    Advance(1.5);
    EXPECT_TRUE(page->Entries()[49]->IsLast());
    Find<Q7ScrollRect>("BbsChildLayer/scroll")->ScrollToBottom();
    Advance(0.2);
    Drag("BbsChildLayer/scroll", {0, 400});
    RunUntil([&] { return page->Entries().size() == 61u; }, "the next replies");
    const auto asked = sandbox.Requests(::bbs::ChildComment::GetCommentDetail).back();
    EXPECT_EQ(asked.list_param().offset(), 50);
    EXPECT_EQ(asked.list_param().limit(), 50);
    EXPECT_FALSE(page->Entries()[49]->IsLast());
    EXPECT_TRUE(page->Entries()[59]->IsLast());
    EXPECT_EQ(page->Entries()[59]->CommentInfo()->message(), "へんじ 60");
    Advance(1);
    Screenshot("sixty-replies");
}

// Over the joined threads alone, with no thread page under it, the reply page reads its replies again from its
// reload row, and the comment at its head, unfolded, is bookmarked from there.
TEST_F(BoardRepliesJourney, TheRepliesOverTheJoinedThreadsReloadAndTheirCommentIsBookmarked)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string own = WriteAsThePlayer(thread, "だれか来てね");
    TapBoardMenu("threadButton");
    WaitFor("BbsBookmarkLayer");
    WaitForText(own + "/message", "だれか来てね");
    Advance(1);
    Tap(own + "/viewCommentButton");
    WaitFor("BbsChildLayer");
    WaitFor("nodata");
    Advance(1.5);

    Reply(mimi, thread, own, "いくよ");
    // With no reply yet there is no reload row: the page is opened again, as a player would.
    Tap("BbsChildLayer/closeButton");
    WaitForGone("BbsChildLayer");
    Advance(0.5);
    Tap(own + "/viewCommentButton");
    WaitForText("いくよ");
    Advance(1.5);
    const std::string later = "またあとで";
    Reply(mimi, thread, own, later);
    Tap("BbsChildLayer/footerRow/moreButton");
    WaitForText(later);

    Tap("bbsChildHeaderItem/hideButton");
    WaitFor("bbsChildHeaderItem/bookmarkButton");
    Advance(1);
    Tap("bbsChildHeaderItem/bookmarkButton");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::SetFavoriteComment) == 1; }, "the bookmark");
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::SetFavoriteComment).back().comment_id(), own);
    Advance(1);
    EXPECT_TRUE(IsShown("bbsChildHeaderItem/onIcon"));
    Screenshot("head-bookmarked");
}

// Her duplicates are asked for once an opening: a refused answer says why and leaves her grid empty, the next kind of
// item the player picks asks again, and the kinds after that are sorted from that one answer (she holds twice no
// fashion, so only the whole list shows any).
TEST_F(BoardRepliesJourney, HerDuplicatesAreAskedForAgainAfterARefusalAndOnlyOnceAfterThat)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string hers = Write(mimi, OwnThreadId(mimi), "なにかちょうだい");
    WaitFor<PotScene>()->LocalData().SetBool(LocalSaveKey::AttachItemOpen, true);
    OpenOwnBoard();
    AskWhoseItemsAReplyToMimiCarries(hers);
    sandbox.Inject(::wishlist::DoubleList::List, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("partnerListButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    Advance(1);
    const auto picker = WaitFor<ItemAttachLayer>();
    EXPECT_EQ(picker->List().Count(), 0u);
    EXPECT_EQ(sandbox.CallCount(::wishlist::DoubleList::List), 1);

    Tap("ItemAttachLayer/fashionTab");
    RunUntil([&] { return sandbox.CallCount(::wishlist::DoubleList::List) == 2; }, "her duplicates asked again");
    Advance(1);
    Tap("ItemAttachLayer/allTab");
    RunUntil([&] { return picker->List().Count() > 0; }, "all her duplicates");
    EXPECT_EQ(sandbox.CallCount(::wishlist::DoubleList::List), 2) << "a kind of item asked the server again";
    Screenshot("after-a-refusal");
}

// Whom a reply names heads it: the player in the player's own colours, a player the player has blocked as such,
// without pictures and without a way to their profile, and a player who has blocked the player not at all. The
// player's own replies offer no reply to themselves, and the tree line ends at the last reply.
TEST_F(BoardRepliesJourney, AReplysNamedPlayerHeadsItAsTheBlocksBetweenThemAllow)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    SecondPlayer sora(*this, sandbox, "sora");
    SecondPlayer kumo(*this, sandbox, "kumo");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "みんなでおはなし");
    sandbox.EditPlayer([&](Sandbox::Player self) { self.State<stored::Blocks>().add_mycodes(sora.Mycode()); });
    ::common::MycodeRequest block;
    block.set_mycode(mycode);
    kumo.Send(::block::BlockClient(kumo.Invoker()).Block(block));
    std::vector<std::string> replies;
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& comment = Sandbox::BoardRules::RequireComment(Sandbox::BoardRules::RequireThread(context, thread), hers);
        const auto reply = [&](const std::string& writer, const std::string& named) {
            auto& written = *comment.add_replies();
            written.set_comment_id(Sandbox::BoardRules::NewCommentId(context));
            written.set_writer_mycode(writer);
            written.set_message("へんじ");
            written.set_create_time(context.Now());
            written.set_mention_mycode(named);
            replies.push_back(written.comment_id());
        };
        reply(mimi.Mycode(), mycode);
        reply(mimi.Mycode(), sora.Mycode());
        reply(mimi.Mycode(), kumo.Mycode());
        reply(mycode, mimi.Mycode());
    });
    OpenOwnBoard();
    Tap(hers + "/childButton");
    WaitFor("BbsChildLayer");
    Advance(1.5);
    const std::string toMe = replies[0], toBlocked = replies[1], toBlocker = replies[2], mine = replies[3];
    WaitForText(mine + "/message", "へんじ");
    Screenshot("named");

    EXPECT_EQ(TextOf(toBlocked + "/mentionNickname"), "ブロック済みの飼い主さん");
    EXPECT_FALSE(IsShown(toBlocked + "/mentionThumbnail"));
    EXPECT_FALSE(Find<Q7Button>(toBlocked + "/mentionInfo")->IsInteractable());
    EXPECT_FALSE(IsShown(toBlocker + "/mentionInfo"));
    EXPECT_TRUE(IsShown(toBlocker + "/mentionButton"));

    const Color otherName = Find<Text>(mine + "/mentionNickname")->GetColor();
    EXPECT_EQ(Find<Graphic>(mine + "/thumbnailFlame")->GetColor(), Color::White());
    EXPECT_FALSE(IsShown(mine + "/mentionButton"));
    for (const std::string& reply : {toBlocked, toBlocker}) {
        EXPECT_TRUE(IsShown(reply + "/treeLine")) << reply;
        EXPECT_FALSE(IsShown(reply + "/treeLineEnd")) << reply;
    }
    EXPECT_TRUE(IsShown(mine + "/treeLineEnd"));
    EXPECT_FALSE(IsShown(mine + "/treeLine"));

    const int asked = sandbox.CallCount(::profile::Profile::GetInfo);
    Tap(toBlocked + "/mentionInfo");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::profile::Profile::GetInfo), asked) << "a blocked player's profile opened";

    // The first reply, at the top of the conversation, names the player.
    Find<Q7ScrollRect>("BbsChildLayer/scroll")->SetVerticalNormalizedPosition(1);
    Advance(1);
    EXPECT_NE(Find<Text>(toMe + "/mentionNickname")->GetColor(), otherName);
    EXPECT_NE(Find<Graphic>(toMe + "/thumbnailFlame")->GetColor(), Color::White());
    EXPECT_TRUE(IsShown(toMe + "/mentionButton"));
    EXPECT_TRUE(IsShown(toMe + "/treeLine"));
    Screenshot("named-the-player");

    Find<Q7ScrollRect>("BbsChildLayer/scroll")->ScrollToBottom();
    Advance(1);
    Tap(mine + "/mentionInfo");
    RunUntil([&] { return sandbox.CallCount(::profile::Profile::GetInfo) == asked + 1; }, "Mimi's profile");
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetInfo).back().mycode(), mimi.Mycode());
}

// Mimi blocks the player while the player reads the replies to her comment: the next tap on writing a reply asks the
// server first, which takes no reply under her words any more, and the page stops offering one, neither its button
// nor her row's answer, told why before anything is typed; opened again it offers none from the first.
TEST_F(BoardRepliesJourney, TheRepliesToAPlayerWhoBlocksThePlayerOfferNoWriting)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "みんなでおはなし");
    Reply(mimi, thread, hers, "へんじ");
    OpenOwnBoard();
    Tap(hers + "/childButton");
    WaitFor("BbsChildLayer");
    Advance(1.5);
    WaitForText("へんじ");
    ASSERT_TRUE(IsShown("BbsChildLayer/postButton"));
    ASSERT_TRUE(IsShown("BbsChildLayer/mentionButton"));
    ::common::MycodeRequest block;
    block.set_mycode(mycode);
    mimi.Send(::block::BlockClient(mimi.Invoker()).Block(block));

    Tap("BbsChildLayer/postButton");
    WaitForText("このユーザーは見つかりません");
    Screenshot("told");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(IsShown("BbsCreateCommentLayer"));
    EXPECT_FALSE(IsShown("BbsChildLayer/postButton"));
    EXPECT_FALSE(IsShown("BbsChildLayer/mentionButton"));
    EXPECT_FALSE(IsShown("BbsChildLayer/footer")) << "an empty band where the button was";
    Screenshot("no-replies");
    // The player's own board still takes the player's words.
    EXPECT_TRUE(IsShown("BbsPageLayer/postButton"));
    Tap("BbsChildLayer/closeButton");
    WaitForGone("BbsChildLayer");
    Advance(1);
    Tap(hers + "/childButton");
    WaitFor("BbsChildLayer");
    Advance(1.5);
    WaitForText("へんじ");
    EXPECT_FALSE(IsShown("BbsChildLayer/postButton"));
    EXPECT_FALSE(IsShown("BbsChildLayer/footer"));
    EXPECT_FALSE(IsShown("BbsChildLayer/mentionButton"));
    // Nor is a like offered on her reply.
    const auto likes = FindAll("BbsChildLayer/likeButton");
    ASSERT_FALSE(likes.empty());
    for (const Ref<Node>& like : likes)
        EXPECT_FALSE(like->Get<Q7Button>()->IsInteractable());
    EXPECT_EQ(sandbox.CallCount(::bbs::ChildComment::WriteChildComment), 1);
}

} // namespace Verant::Pomlet
