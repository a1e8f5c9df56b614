#include "support/game/BoardGameJourney.h"

#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsPageLayer.h"
#include "app/board/attach/ItemAttachLayer.h"
#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotScene.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "app/yamishop/YamiShopScene.h"
#include "bbs/bbs.client.h"
#include "bbs/child_comment.client.h"
#include "block/block.client.h"
#include "engine/ui/Text.h"
#include "enum/bbs_enum.pb.h"
#include "report/report.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/services/HiddenShopRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/board.pb.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"
#include "translate/translate.client.h"

#include <string>

namespace Verant::Pomlet {

namespace {

/// The bulletin board as a player meets it, with Mimi writing on it meanwhile.
class BoardJourney : public BoardGameJourney {};

} // namespace

// The own board from the footer's menu: what Mimi wrote shows as she typed it; a like, a bookmark and a report of
// hers, and the deletion of the player's own comment, each go to the server once and show at once.
TEST_F(BoardJourney, TheOwnBoardShowsWhatMimiWroteAndTakesLikesBookmarksReportsAndDeletions)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string own = WriteAsThePlayer(thread, "はじめての書きこみ");
    const std::string hers = Write(mimi, thread, "<b>やあ</b> {0} 🌸 <size=100>!");

    OpenOwnBoard();
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetMyBbs), 1);
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetBbsSummaryInfo), 1);
    const auto page = sandbox.Requests(::bbs::Bbs::GetThreadComments).back();
    EXPECT_EQ(page.thread_id(), thread);
    EXPECT_EQ(page.list_param().offset(), 0);
    EXPECT_EQ(page.list_param().limit(), 50);
    EXPECT_EQ(page.order(), ::common_enum::DESCENDING);
    WaitForText(hers + "/message", "<b>やあ</b> {0} 🌸 <size=100>!");
    WaitForText(own + "/message", "はじめての書きこみ");
    Screenshot("own-board");

    // A like counts once, and shows at once.
    Tap(hers + "/likeButton");
    WaitForText(hers + "/goodCount", "1");
    EXPECT_EQ(Thread(thread).comments(1).likers_size(), 1);
    Tap(hers + "/bookmarkButton");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::SetFavoriteComment) == 1; }, "the bookmark");
    Advance(1);
    EXPECT_TRUE(IsShown(hers + "/onIcon"));
    Screenshot("liked");

    // The owner's menu on another's comment: report, copy, delete.
    Tap(hers + "/otherButton");
    WaitFor("BbsDropDownLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("reportCommentButton"));
    EXPECT_TRUE(IsShown("copyCommentButton"));
    EXPECT_TRUE(IsShown("deleteCommentButton"));
    EXPECT_FALSE(IsShown("pinButton"));
    Screenshot("menu");
    Tap("reportCommentButton");
    WaitFor("AccountReportPopupLayer");
    Advance(1);
    Tap("fraudToggle");
    Tap("AccountReportPopupLayer/okButton");
    WaitFor("BbsDialogLayer");
    Advance(1);
    Screenshot("report-question");
    Tap("BbsDialogLayer/okButton");
    WaitForText("通報が完了しました");
    WaitForGone("AccountReportPopupLayer");
    WaitForGone("BbsDropDownLayer");
    const auto report = sandbox.Requests(::report::Report::Report).back();
    EXPECT_EQ(report.report_type(), ::report_enum::BBS_COMMENT);
    EXPECT_EQ(report.mycode(), "MIMI0001");
    EXPECT_EQ(report.lev1_id(), thread);
    EXPECT_EQ(report.lev2_id(), hers);

    // The player's own comment: delete, copy, pin; deleting leaves its place saying so.
    Advance(1);
    Tap(own + "/otherButton");
    WaitFor("BbsDropDownLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("pinButton"));
    EXPECT_FALSE(IsShown("reportCommentButton"));
    Tap("deleteCommentButton");
    WaitFor("BbsDialogLayer");
    Advance(1);
    Tap("BbsDialogLayer/okButton");
    WaitForText(own + "/message", "このコメントは削除されました");
    EXPECT_TRUE(Thread(thread).comments(0).deleted());
    EXPECT_FALSE(IsShown(own + "/otherButton"));
    Screenshot("deleted");

    // What Mimi writes meanwhile comes with the reload row, and so does her like of a comment shown already.
    const std::string later = Write(mimi, thread, "またね");
    ::bbs::ReactionCommentParam like;
    like.set_thread_id(thread);
    like.set_comment_id(hers);
    like.set_reaction(::bbs_enum::GOOD);
    mimi.Send(::bbs::BbsClient(mimi.Invoker()).ReactComment(like));
    Tap("footerRow/moreButton");
    WaitForText(later + "/message", "またね");
    WaitForText(hers + "/goodCount", "2");
    // A second press takes the player's like back, and Mimi's stays.
    Advance(1);
    Tap(hers + "/likeButton");
    WaitForText(hers + "/goodCount", "1");
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::CancelReactComment), 1);
    EXPECT_EQ(Thread(thread).comments(1).likers(0), "MIMI0001");
    EXPECT_TRUE(IsShown(hers + "/goodIconOff"));
}

// Words in another language than the player's offer a translation on their row, and the player's own do not; the
// answer takes the words' place, and the return button brings the words as written back.
TEST_F(BoardJourney, ACommentInAnotherLanguageIsTranslatedOnItsRowAndBack)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string own = WriteAsThePlayer(thread, "はじめての書きこみ");
    const std::string hers = Write(mimi, thread, "The sea is calm today");

    OpenOwnBoard();
    WaitForText(hers + "/message", "The sea is calm today");
    EXPECT_FALSE(IsShown(own + "/translationButtonParent"));
    Tap(hers + "/translationButton/translationButton");
    WaitForText(hers + "/message", "【翻訳の見本】The sea is calm today");
    const auto asked = sandbox.Requests(::translate::Translate::Translate).back();
    EXPECT_EQ(asked.text(), "The sea is calm today");
    EXPECT_EQ(asked.board_param().thread_id(), thread);
    EXPECT_EQ(asked.board_param().comment_id(), hers);
    Screenshot("translated");
    Tap(hers + "/prevButton");
    WaitForText(hers + "/message", "The sea is calm today");
    WaitForText(own + "/message", "はじめての書きこみ");
}

// Mimi's long board opens on its newest fifty with her pinned welcome above; pulling past the oldest brings the next
// page, and the thread opened again comes back to where the player stopped reading.
TEST_F(BoardJourney, ALongBoardPagesBackAndReopensWhereThePlayerStopped)
{
    OpenMimisProfile();
    Tap("ProfileLayer/footer7");
    WaitFor("BbsPageLayer");
    Advance(1.5);
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::GetBbs).back().mycode_request().mycode(), "MIMI0001");
    WaitForText("headerPersonalSubject", "ミミのけいじばん");
    EXPECT_TRUE(IsShown("bbsPageLayoutPinnedItem"));
    Screenshot("mimis-board");

    const int pages = sandbox.CallCount(::bbs::Bbs::GetThreadComments);
    const auto pageLayer = WaitFor<BbsPageLayer>();
    EXPECT_EQ(pageLayer->Entries().size(), 51u);
    Find<Q7ScrollRect>("BbsPageLayer/scroll")->ScrollToTop();
    Advance(0.2);
    Drag("BbsPageLayer/scroll", {0, -400});
    RunUntil([&] { return pageLayer->Entries().size() == 101u; }, "the second page");
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::GetThreadComments).back().list_param().offset(), 50);
    Screenshot("older-page");

    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Advance(1);
    Tap("ProfileLayer/footer7");
    WaitFor("BbsPageLayer");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::GetThreadComments) > pages + 1; }, "the thread again");
    EXPECT_GT(sandbox.Requests(::bbs::Bbs::GetThreadComments).back().list_param().limit(), 50)
        << "the first page reaches the row last read";
    Advance(2);
    Screenshot("reopened");
}

// The lists from the board menu: the comment the player wrote, with Mimi's reply new to the player, on the tab of
// joined threads; Mimi's comment the player bookmarked on the other tab, with the count of bookmarks in use; and who
// likes the player's comment, with Mimi among them.
TEST_F(BoardJourney, TheListsGatherWhatThePlayerWroteAndBookmarkedAndWhoLikesIt)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string own = WriteAsThePlayer(thread, "みんなで水やりしよう");
    const std::string hers = Write(mimi, thread, "いいね、さんせい！");
    ::bbs::ReactionCommentParam like;
    like.set_thread_id(thread);
    like.set_comment_id(own);
    like.set_reaction(::bbs_enum::GOOD);
    mimi.Send(::bbs::BbsClient(mimi.Invoker()).ReactComment(like));
    Reply(mimi, thread, own, "わたしも行くね");

    OpenOwnBoard();
    WaitForText(own + "/goodCount", "1");
    Tap(own + "/goodReactionConfirmButton");
    WaitFor("BbsGoodReactionListLayer");
    WaitFor("MIMI0001");
    Advance(1);
    const auto likers = sandbox.Requests(::bbs::Bbs::GetCommentReactions).back();
    EXPECT_EQ(likers.comment_id(), own);
    EXPECT_EQ(likers.list_param().offset(), 0);
    EXPECT_EQ(likers.list_param().limit(), 50);
    WaitForText("MIMI0001/nameText", "ミミ");
    EXPECT_TRUE(IsShown("MIMI0001/islandButton"));
    Screenshot("who-likes");
    Tap("BbsGoodReactionListLayer/closeButton");
    WaitForGone("BbsGoodReactionListLayer");
    Tap(hers + "/bookmarkButton");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::SetFavoriteComment) == 1; }, "the bookmark");
    Advance(1);
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Advance(1);

    const int summaries = sandbox.CallCount(::bbs::Bbs::GetBbsSummaryInfo);
    TapBoardMenu("threadButton");
    WaitFor("BbsBookmarkLayer");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::GetCommentedList) == 1; }, "the joined threads");
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetBbsSummaryInfo), summaries + 1);
    WaitForText(own + "/message", "みんなで水やりしよう");
    Advance(1);
    WaitForText("counterText", "最大50件まで確認できます");
    EXPECT_EQ(TextOf(own + "/newCountText"), "1");
    EXPECT_TRUE(IsShown(own + "/newCountIcon"));
    Screenshot("joined-threads");

    // The replies open over the list, and the new one is new no longer.
    Tap(own + "/viewCommentButton");
    WaitFor("BbsChildLayer");
    EXPECT_EQ(sandbox.Requests(::bbs::ChildComment::GetCommentDetail).back().comment_id(), own);
    EXPECT_FALSE(IsShown(own + "/newCountIcon"));
    Advance(1.5);
    Tap("BbsChildLayer/closeButton");
    WaitForGone("BbsChildLayer");
    Advance(0.5);

    Tap("favoriteTab");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::GetFavoriteCommentList) == 1; }, "the bookmarks");
    WaitForText(hers + "/message", "いいね、さんせい！");
    WaitForText("counterText", "登録数1/30");
    Advance(1);
    Screenshot("bookmarks");
    // Taken off, it stays in the list until the tab loads again, and the count goes down.
    Tap(hers + "/bookmarkButton");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::UnsetFavoriteComment) == 1; }, "the bookmark taken off");
    WaitForText("counterText", "登録数0/30");
    EXPECT_TRUE(IsShown(hers + "/offIcon"));
    Tap("BbsBookmarkLayer/closeButton");
    WaitForGone("BbsBookmarkLayer");
}

// At the limit of thirty bookmarks a new one asks no server: a popup says so and leads to the bookmarks.
TEST_F(BoardJourney, ABookmarkBeyondTheLimitLeadsToTheBookmarks)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    std::vector<std::string> kept;
    kept.reserve(30);
    for (int index = 0; index < 30; ++index)
        kept.push_back(Write(mimi, thread, "メモ " + std::to_string(index)));
    const std::string last = Write(mimi, thread, "もうひとつ");
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& marks = *player.State<stored::BoardReader>().mutable_favourites();
        for (const std::string& id : kept) {
            auto& mark = *marks.Add();
            mark.set_thread_id(thread);
            mark.set_comment_id(id);
        }
    });
    OpenOwnBoard();
    WaitForText(last + "/message", "もうひとつ");
    Tap(last + "/bookmarkButton");
    WaitForText("ブックマークへ");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::SetFavoriteComment), 0);
    Screenshot("bookmark-limit");
    TapText("ブックマークへ");
    WaitFor("BbsBookmarkLayer");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::GetFavoriteCommentList) == 1; }, "the bookmarks");
    WaitForText("counterText", "登録数30/30");
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetCommentedList), 0) << "it opens on the bookmarks alone";
    const auto& entries = WaitFor<BbsPageLayer>()->Entries();
    const auto entry = std::ranges::find_if(entries, [&](const Ref<BbsCommentInfo>& shown) {
        return shown->CommentInfo() && shown->CommentInfo()->comment_id() == last;
    });
    ASSERT_NE(entry, entries.end());
    EXPECT_FALSE((*entry)->CommentInfo()->is_favorite()) << "the comment's bookmark stays off";
}

// Without the summary of the player's bookmarks, which failed to come, the lists still show their comments, and only
// the line of their limits is left out.
TEST_F(BoardJourney, TheListsShowTheirCommentsWhenTheSummaryFails)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string own = WriteAsThePlayer(OwnThreadId(mimi), "きょうのできごと");
    sandbox.Inject(::bbs::Bbs::GetBbsSummaryInfo, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    TapBoardMenu("threadButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText(own + "/message", "きょうのできごと");
    EXPECT_FALSE(IsShown("counterText"));
    Advance(1);
    Screenshot("without-summary");
}

// Items for a comment: the picker opens on the wish list with its hint the first time; on the belongings the player
// picks three, and a sixteenth kind is refused; closing drops this opening's picks, confirming hands them to the
// composer, and the comment goes with them.
TEST_F(BoardJourney, ThePickerAttachesUpToFifteenKindsAndClosingLeavesTheCommentAsItWas)
{
    OpenOwnBoard();
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    Type("inputDescription", "おすそわけです");
    Tap("addItemButton");
    WaitFor("ItemAttachLayer");
    WaitForText("コメントに添付するアイテムを");
    Advance(1);
    Screenshot("picker-hint");
    Tap("PopupLayer/okButton");
    WaitForGone("PopupLayer");
    EXPECT_TRUE(IsShown("wishTab/on") || Find<Q7Toggle>("wishTab")->IsOn()) << "the player's own lists open on wishes";
    Tap("haveTab");
    Advance(1);
    const auto picker = WaitFor<ItemAttachLayer>();
    ASSERT_GE(picker->List().Count(), 16u);
    const auto idAt = [&](std::size_t index) {
        return picker->List().GetData(static_cast<int>(index))->Items[0].Item->id();
    };
    for (std::size_t index = 0; index < 3; ++index)
        Tap(idAt(index) + "/cellButton");
    WaitForText("selectCount", "選択中:3/15");
    Advance(0.5);
    Screenshot("three-picked");

    // Closed, the picks of this opening are dropped and the composer keeps what it had.
    Tap("ItemAttachLayer/closeButton");
    WaitForGone("ItemAttachLayer");
    const auto composer = WaitFor<BbsCreateCommentLayer>();
    EXPECT_TRUE(composer->Items()->empty());
    EXPECT_EQ(Find<Q7InputField>("inputDescription")->GetText(), "おすそわけです");

    Tap("addItemButton");
    WaitFor("ItemAttachLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("PopupLayer")) << "the hint shows the first time only";
    Tap("haveTab");
    Advance(1);
    const auto again = WaitFor<ItemAttachLayer>();
    for (std::size_t index = 0; index < 15; ++index) {
        Tap(idAt(index) + "/cellButton");
        Advance(0.1);
    }
    Tap(idAt(15) + "/cellButton");
    WaitForText("アイテムは最大15種類まで選択できます");
    Advance(0.5);
    Screenshot("sixteenth-refused");
    Tap("PopupLayer/okButton");
    WaitForGone("PopupLayer");
    EXPECT_FALSE(IsShown(idAt(15) + "/flameImage"));
    // One put back, the sixteenth goes in.
    Tap(idAt(0) + "/cellButton");
    Tap(idAt(15) + "/cellButton");
    WaitForText("selectCount", "選択中:15/15");
    const std::vector<::bbs::BbsItemInfo> chosen = again->GetAttachItem();
    Tap("confirmButton");
    WaitForGone("ItemAttachLayer");
    RunUntil([&] { return composer->Items()->size() == 15u; }, "the items in the composer");
    Advance(0.5);
    Screenshot("attached");
    EXPECT_EQ(Find<Q7InputField>("inputDescription")->GetText(), "おすそわけです");

    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    const auto written = sandbox.Requests(::bbs::Bbs::WriteComment).back();
    ASSERT_EQ(written.item_list_size(), 15);
    for (int index = 0; index < 15; ++index)
        EXPECT_EQ(written.item_list(index).item_id(), chosen[static_cast<std::size_t>(index)].item_id());
    EXPECT_EQ(written.item_list(14).item_id(), idAt(15)) << "a pick goes after those attached before";
}

// Everyone's boards: the categories come folded, a heading unfolds its threads, and a thread opens over the list.
TEST_F(BoardJourney, TheOfficialThreadsOpenFromTheirCategories)
{
    OpenCategoryList();
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetCategoryList), 1);
    EXPECT_FALSE(IsShown("bbs-water"));
    UnfoldCategory(0, "bbs-water");
    Screenshot("categories");
    Tap("bbs-water/button");
    WaitFor("BbsPageLayer");
    WaitForText("headerSocialSubject", "お水ちょうだい！");
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::GetThreadComments).back().thread_id(), "bbs-water");
    Advance(1);
    PressBack();
    WaitForGone("BbsPageLayer");
    EXPECT_TRUE(IsShown("BbsCategoryLayer")) << "the list stays under the thread";
}

// On the day that the hidden shop's stain lies on the thread of shops and more, that thread's page shows it and
// leads into the shop; the other threads show none.
TEST_F(BoardJourney, TheThreadOfShopsAndMoreCarriesTheHiddenShopsStainOnItsDay)
{
    // The setting master carries the stain's next six days.
    std::int64_t day = Sandbox::GameDay(JourneyDate.UnixMilliseconds());
    for (int ahead = 0; Sandbox::HiddenShopRules::StainOn(day) != ::store_enum::SOCIAL_BBS_SHOP_ETC; ++ahead, ++day)
        ASSERT_LT(ahead, 6) << "the stain never lies on the thread of shops and more";
    SetDateWhilePlaying(DateTime::FromUnixMilliseconds(Sandbox::HiddenShopRules::DayStart(day)).AddHours(12));
    OpenCategoryList();
    UnfoldCategory(0, "bbs-water");
    Tap("bbs-water/button");
    WaitForText("headerSocialSubject", "お水ちょうだい！");
    Advance(1);
    EXPECT_FALSE(IsShown("BbsPageLayer/yamiShopButton"));
    PressBack();
    WaitForGone("BbsPageLayer");

    UnfoldCategory(1, "bbs-shop-etc");
    Tap("bbs-shop-etc/button");
    WaitForText("headerSocialSubject", "おみせ・そのほか");
    WaitFor("BbsPageLayer/yamiShopButton");
    Advance(1);
    Screenshot("shops-thread-stain");
    Tap("BbsPageLayer/yamiShopButton");
    WaitFor<YamiShopScene>();
    RunUntil([&] { return sandbox.CallCount(::store::Store::GetDetail) > 0; }, "the hidden shop asked for");
    EXPECT_EQ(sandbox.Requests(::store::Store::GetDetail).back().stain_location(), ::store_enum::SOCIAL_BBS_SHOP_ETC);
}

// In Traditional Chinese a keeper below level 10 is told when comments open and writes nothing; from level 10 the
// composer opens, as it does in every other language at any level.
TEST_F(BoardJourney, InChineseCommentsOpenAtLevelTen)
{
    ChangeLanguage("zh-TW");
    OpenOwnBoard();
    Advance(1.5);
    Tap("BbsPageLayer/postButton");
    WaitForText("留言功能在Diz等級10開放");
    Advance(0.5);
    EXPECT_FALSE(IsShown("BbsCreateCommentLayer"));
    Screenshot("level-notice");
    TapText("OK");
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");

    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().mutable_level()->set_level(10); });
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    Advance(1);
    OpenOwnBoard();
    Advance(1.5);
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    WaitForText("BbsCreateCommentLayer/title", "輸入留言");
}

// The text size steps one at a time between 18 and 38, shown from the default 28; leaving without applying keeps
// nothing, and an applied size, told by a toast, reaches the comments once the board opens again.
TEST_F(BoardJourney, TheTextSizeStepsWithinItsRangeAndAppliesWhenTheBoardOpensAgain)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string hers = Write(mimi, OwnThreadId(mimi), "おおきくなあれ");
    OpenOwnBoard();
    WaitForText(hers + "/message", "おおきくなあれ");
    EXPECT_EQ(Find<Text>(hers + "/message")->FontSize(), 28);
    const auto openSizes = [this] {
        Tap("BbsPageLayer/fontSizeChangeButton");
        WaitFor("BbsFontSizeChangeLayer");
        Advance(0.5);
    };
    const auto press = [this](const char* button, int times) {
        for (int press = 0; press < times; ++press)
            Tap(button);
    };

    openSizes();
    WaitForText("fontSizeText", "0");
    press("upButton", 11);
    WaitForText("fontSizeText", "+10");
    Tap("invisibleButton");
    WaitForGone("BbsFontSizeChangeLayer");
    openSizes();
    WaitForText("fontSizeText", "0");
    press("downButton", 11);
    WaitForText("fontSizeText", "-10");
    PressBack();
    WaitForGone("BbsFontSizeChangeLayer");

    openSizes();
    WaitForText("fontSizeText", "0");
    press("upButton", 2);
    WaitForText("fontSizeText", "+2");
    Screenshot("text-size");
    Tap("applyButton");
    WaitForGone("BbsFontSizeChangeLayer");
    WaitForText("投稿文の文字サイズを変更しました");
    EXPECT_EQ(Find<Text>(hers + "/message")->FontSize(), 28) << "the open page keeps its size";
    Advance(3);
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Advance(1);
    OpenOwnBoard();
    WaitForText(hers + "/message", "おおきくなあれ");
    EXPECT_EQ(Find<Text>(hers + "/message")->FontSize(), 30);
}

// The owner pins a comment of their own over the thread and takes the pin off again, each after the board's question;
// deleting a comment that has replies asks about them first.
TEST_F(BoardJourney, TheOwnerPinsAndUnpinsTheirCommentAndIsAskedBeforeDeletingOneWithReplies)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string own = WriteAsThePlayer(thread, "ピンでとめたい");
    Reply(mimi, thread, own, "いいね");
    OpenOwnBoard();
    const std::string row = "listLayout/" + own;
    WaitForText(row + "/message", "ピンでとめたい");
    EXPECT_FALSE(IsShown("bbsPageLayoutPinnedItem"));
    const auto choose = [&](const char* option, const char* dialogKind) {
        Tap(row + "/otherButton");
        WaitFor("BbsDropDownLayer");
        Advance(1);
        Tap(option);
        WaitFor(dialogKind);
        Advance(1);
    };

    choose("pinButton", "BbsDialogLayer/pinComment");
    Tap("BbsDialogLayer/okButton");
    RunUntil([&] { return Thread(thread).pinned_comment_id() == own; }, "the pin");
    WaitForGone("BbsDropDownLayer");
    WaitFor("bbsPageLayoutPinnedItem");
    Advance(1);
    Screenshot("pinned");
    Tap(row + "/otherButton");
    WaitFor("BbsDropDownLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("pinButton"));
    Tap("unPinButton");
    WaitFor("BbsDialogLayer/unPinComment");
    Advance(1);
    Tap("BbsDialogLayer/okButton");
    RunUntil([&] { return Thread(thread).pinned_comment_id().empty(); }, "the pin taken off");
    WaitForGone("bbsPageLayoutPinnedItem");

    choose("deleteCommentButton", "yesButton");
    WaitForText("返信があるコメントですが\n削除しますか？");
    Tap("yesButton");
    WaitFor("BbsDialogLayer/deleteComment");
    Advance(1);
    Tap("BbsDialogLayer/okButton");
    WaitForText(row + "/message", "このコメントは削除されました");
    EXPECT_TRUE(Thread(thread).comments().rbegin()->deleted());
}

// Who likes a comment comes fifty at a time: pulled past the end, the list asks for the rest from where the first
// answer said, and once an answer says there is no more, pulling asks for nothing.
TEST_F(BoardJourney, TheLikersComeFiftyAtATimeUntilTheLast)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "みんなありがとう");
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& comment = Sandbox::BoardRules::RequireComment(Sandbox::BoardRules::RequireThread(context, thread), hers);
        for (int index = 0; index < 60; ++index)
            comment.add_likers("GONE" + std::to_string(1000 + index));
    });
    OpenOwnBoard();
    WaitForText(hers + "/goodCount", "60");
    Tap(hers + "/goodReactionConfirmButton");
    WaitFor("BbsGoodReactionListLayer");
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::GetCommentReactions) == 1; }, "the first likers");
    WaitForText("BbsGoodReactionListLayer/goodCount", "60");
    Advance(1);
    // Those who liked it have since left the game: no island to visit, no profile to open.
    WaitForText("GONE1059/nameText", "退会済みの飼い主さん");
    EXPECT_FALSE(IsShown("GONE1059/islandButton"));
    EXPECT_FALSE(Find<Q7Button>("GONE1059/profileButton")->IsInteractable());
    const auto pull = [this] {
        Find<Q7ScrollRect>("BbsGoodReactionListLayer/scroll")->ScrollToBottom();
        Advance(0.2);
        Drag("BbsGoodReactionListLayer/scroll", {0, 400});
        Advance(1);
    };
    pull();
    RunUntil([&] { return sandbox.CallCount(::bbs::Bbs::GetCommentReactions) == 2; }, "the next likers");
    const auto asked = sandbox.Requests(::bbs::Bbs::GetCommentReactions).back();
    EXPECT_EQ(asked.list_param().offset(), 50);
    EXPECT_EQ(asked.list_param().limit(), 50);
    Advance(1);
    pull();
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetCommentReactions), 2) << "the last answer said there is no more";
    Screenshot("sixty-likers");
}

// A thread read again from its page brings its new count to the open list of categories, which asks for nothing more.
TEST_F(BoardJourney, AThreadReadAgainCountsAnewInTheOpenCategories)
{
    OpenCategoryList();
    UnfoldCategory(0, "bbs-water");
    const std::string before = TextOf("bbs-water/count");
    Tap("bbs-water/button");
    WaitForText("headerSocialSubject", "お水ちょうだい！");
    Advance(1.5);
    SecondPlayer mimi(*this, sandbox, "mimi");
    Write(mimi, "bbs-water", "おみずください");
    Tap("footerRow/moreButton");
    WaitForText("おみずください");
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    WaitForText("bbs-water/count", std::to_string(std::stoi(before) + 1));
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::GetCategoryList), 1);
}

// A comment saved unsent with seven items is offered at the next writing as typed, with five of its items, the fifth
// telling of two more; discarding it leaves an empty composer and forgets its words and items, not its thread's name.
TEST_F(BoardJourney, ASavedCommentIsOfferedWithFiveOfItsItemsAndDiscarded)
{
    UserPrefs& prefs = WaitFor<PotScene>()->LocalData();
    prefs.SetString(LocalSaveKey::BbsTempThreadTitle, "ミミのけいじばん");
    prefs.SetString(LocalSaveKey::BbsTempComment, "<b>とちゅう</b>{0}");
    prefs.SetBool(LocalSaveKey::BbsTempThreadIsOfficial, false);
    prefs.SetString(LocalSaveKey::TmpAttachItem,
                    R"([{"ItemId":"3001-1-001-P"},{"ItemId":"3001-1-003-P"},{"ItemId":"3001-1-004-P"},)"
                    R"({"ItemId":"3001-1-010-P"},{"ItemId":"3001-1-011-P"},{"ItemId":"3001-1-020-P"},)"
                    R"({"ItemId":"3001-1-100-P"}])");
    OpenOwnBoard();
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsTempCommentLayer");
    Advance(1);
    EXPECT_EQ(TextOf("BbsTempCommentLayer/title"), "ミミのけいじばん");
    WaitForText("BbsTempCommentLayer/comment", "<b>とちゅう</b>{0}");
    EXPECT_EQ(FindAll("attachItemContent/thumbButton").size(), 5u);
    WaitForText("AttachItemPlus", "+2");
    Screenshot("saved-offer");
    Tap("BbsTempCommentLayer/cancelButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    EXPECT_EQ(Find<Q7InputField>("inputDescription")->GetText(), "");
    EXPECT_FALSE(IsShown("attachItemLayerHorizontal"));
    EXPECT_EQ(prefs.GetValue<std::string>(LocalSaveKey::BbsTempComment, ""), "");
    EXPECT_EQ(prefs.GetValue<std::string>(LocalSaveKey::TmpAttachItem, ""), "");
    EXPECT_EQ(prefs.GetValue<std::string>(LocalSaveKey::BbsTempThreadTitle, ""), "ミミのけいじばん");
}

// A comment that carries seven items shows five, the fifth covered with the number of the rest; a tap on the cover
// lays all seven out in the row, which grows to hold them without running over the comment under it.
TEST_F(BoardJourney, ACommentsItemsBeyondFiveShowWhenTheCoveredFifthIsTapped)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string hers = Write(mimi, thread, "みてみて",
                                   {"3001-1-001-P", "3001-1-003-P", "3001-1-004-P", "3001-1-010-P", "3001-1-011-P",
                                    "3001-1-020-P", "3001-1-100-P"});
    const std::string later = Write(mimi, thread, "つぎのこと");

    OpenOwnBoard();
    WaitForText(hers + "/message", "みてみて");
    std::vector<Ref<Node>> shown = FindAll(hers + "/attachItemContent/thumbButton");
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(FindAll(hers + "/disable").size(), 1u);
    WaitForText(hers + "/AttachItemPlus", "+2");
    Screenshot("covered");

    Tap(*shown.back());
    Advance(1);
    EXPECT_EQ(FindAll(hers + "/attachItemContent/thumbButton").size(), 7u);
    EXPECT_FALSE(IsShown(hers + "/disable"));
    EXPECT_FALSE(IsShown("ItemDetailLayer"));
    const Rect items = BoundsOf(hers + "/attachItemArea");
    const Rect next = BoundsOf(later);
    const Rect row = BoundsOf(hers);
    EXPECT_FALSE(items.Overlaps(next)) << "the items run over the next comment";
    EXPECT_FALSE(row.Overlaps(next)) << "the rows overlap";
    Screenshot("expanded");
}

// The pinned comment folds to its first line and a tail, hiding its time, counts and items, and opens again whole;
// pinned in its place, a comment without items leaves none of the old one's behind.
TEST_F(BoardJourney, ThePinnedCommentFoldsToItsFirstLineAndOpensAgainWhole)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string thread = OwnThreadId(mimi);
    const std::string notice = WriteAsThePlayer(thread, "おしらせです\nあしたは おやすみします");
    const std::string plain = WriteAsThePlayer(thread, "ふつうのこと");
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& board = Sandbox::BoardRules::RequireThread(context, thread);
        board.set_pinned_comment_id(notice);
        Sandbox::BoardRules::RequireComment(board, notice).add_items()->set_item_id("3001-1-001-P");
    });
    OpenOwnBoard();
    const std::string pinned = "bbsPageLayoutPinnedItem";
    WaitForText(pinned + "/message", "おしらせです\nあしたは おやすみします");
    EXPECT_TRUE(IsShown(pinned + "/attachItemArea"));
    const float open = BoundsOf(pinned + "/contentRectTransform").height;
    Screenshot("open");

    Tap(pinned + "/hideButton");
    Advance(1);
    EXPECT_EQ(TextOf(pinned + "/message"), "おしらせです...");
    EXPECT_NEAR(BoundsOf(pinned + "/contentRectTransform").height, 215, 1);
    for (const char* part : {"createTime", "bbsGoodButton", "bookmarkButton", "attachItemArea", "timeParent"})
        EXPECT_FALSE(IsShown(pinned + "/" + part)) << part;
    Screenshot("folded");

    Tap(pinned + "/hideButton");
    Advance(1);
    EXPECT_EQ(TextOf(pinned + "/message"), "おしらせです\nあしたは おやすみします");
    EXPECT_TRUE(IsShown(pinned + "/attachItemArea"));
    EXPECT_TRUE(IsShown(pinned + "/createTime"));
    EXPECT_NEAR(BoundsOf(pinned + "/contentRectTransform").height, open, 1);

    Tap("listLayout/" + plain + "/otherButton");
    WaitFor("BbsDropDownLayer");
    Advance(1);
    Tap("pinButton");
    WaitFor("BbsDialogLayer");
    Advance(1);
    Tap("BbsDialogLayer/okButton");
    WaitForText(pinned + "/message", "ふつうのこと");
    EXPECT_FALSE(IsShown(pinned + "/attachItemArea"));
    EXPECT_TRUE(FindAll(pinned + "/attachItemContent/thumbButton").empty());
}

// The place last read is kept only until the next thread opens: after another thread, a long board opens again at
// its newest comments with a first page of fifty.
TEST_F(BoardJourney, AnotherThreadInBetweenForgetsWhereTheLongBoardWasRead)
{
    OpenMimisProfile();
    Tap("ProfileLayer/footer7");
    const auto pageLayer = WaitFor<BbsPageLayer>();
    Advance(1.5);
    Find<Q7ScrollRect>("BbsPageLayer/scroll")->ScrollToTop();
    Advance(0.2);
    Drag("BbsPageLayer/scroll", {0, -400});
    RunUntil([&] { return pageLayer->Entries().size() == 101u; }, "the second page");
    Advance(1);
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Advance(1);
    PressBack();
    WaitForGone("ProfileLayer");
    Advance(1);
    PressBack();
    Advance(1);
    WaitForHome();

    OpenCategoryList();
    UnfoldCategory(0, "bbs-water");
    Tap("bbs-water/button");
    WaitForText("headerSocialSubject", "お水ちょうだい！");
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::GetThreadComments).back().list_param().limit(), 50);
    Advance(1.5);
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Tap("BbsCategoryLayer/closeButton");
    WaitForGone("BbsCategoryLayer");
    Advance(1);

    OpenMimisProfile();
    Tap("ProfileLayer/footer7");
    WaitForText("headerPersonalSubject", "ミミのけいじばん");
    const auto again = sandbox.Requests(::bbs::Bbs::GetThreadComments).back();
    EXPECT_EQ(again.list_param().offset(), 0);
    EXPECT_EQ(again.list_param().limit(), 50);
}

// A like given from the pinned comment shows on the comment's row in the list too, and taken back from the row, it
// leaves the pinned comment as well.
TEST_F(BoardJourney, ThePinnedCommentAndItsRowShowOneLike)
{
    OpenMimisProfile();
    Tap("ProfileLayer/footer7");
    WaitFor("bbsPageLayoutPinnedItem");
    Advance(1.5);
    const std::string row = "listLayout/mimi-welcome";
    // Its row stands a little above the newest comments.
    for (int drag = 0; drag < 8 && !IsShown(row + "/goodCount"); ++drag) {
        Drag("BbsPageLayer/scroll", {0, -200});
        Advance(0.5);
    }
    WaitForText(row + "/goodCount", "4");
    Tap("bbsPageLayoutPinnedItem/likeButton");
    WaitForText("bbsPageLayoutPinnedItem/goodCount", "5");
    WaitForText(row + "/goodCount", "5");
    EXPECT_TRUE(IsShown(row + "/goodIconOn"));
    Advance(1);
    Tap(row + "/likeButton");
    WaitForText(row + "/goodCount", "4");
    WaitForText("bbsPageLayoutPinnedItem/goodCount", "4");
    EXPECT_TRUE(IsShown("bbsPageLayoutPinnedItem/goodIconOff"));
}

// Mimi blocks the player while the player reads her board: the player's next tap on writing asks the server first,
// which no longer takes the player's words there, and the board stops offering to write, told why, before anything is
// typed; opened again it offers no writing from the first.
TEST_F(BoardJourney, TheBoardOfAPlayerWhoBlocksThePlayerOffersNoWriting)
{
    OpenMimisProfile();
    Tap("ProfileLayer/footer7");
    WaitFor("BbsPageLayer");
    Advance(1.5);
    ASSERT_TRUE(IsShown("BbsPageLayer/postButton"));
    ::common::MycodeRequest blocked;
    sandbox.EditPlayer([&](Sandbox::Player self) { blocked.set_mycode(self.Mycode()); });
    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Send(::block::BlockClient(mimi.Invoker()).Block(blocked));

    Tap("BbsPageLayer/postButton");
    WaitForText("このユーザーは見つかりません");
    Screenshot("told");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(IsShown("BbsCreateCommentLayer"));
    EXPECT_FALSE(IsShown("BbsPageLayer/postButton"));
    Screenshot("no-writing");
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Advance(1);
    Tap("ProfileLayer/footer7");
    WaitFor("BbsPageLayer");
    Advance(1.5);
    EXPECT_FALSE(IsShown("BbsPageLayer/postButton"));
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::WriteComment), 0);
}

// A post the server refuses keeps the composer open with its words, saved nowhere, and posting again sends them again.
TEST_F(BoardJourney, ARefusedPostKeepsItsWordsForTheNextTry)
{
    OpenOwnBoard();
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    Type("inputDescription", "もういちど");
    sandbox.Inject(::bbs::Bbs::WriteComment, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    Advance(1);
    EXPECT_TRUE(IsShown("BbsCreateCommentLayer"));
    EXPECT_EQ(Find<Q7InputField>("inputDescription")->GetText(), "もういちど");
    EXPECT_EQ(WaitFor<PotScene>()->LocalData().GetValue<std::string>(LocalSaveKey::BbsTempComment, ""), "");
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::WriteComment), 2);
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::WriteComment).back().comment(), "もういちど");
    WaitForGone("BbsCreateCommentLayer");
}

// Words past the limit, which the field still takes, are not posted: the player is told why and keeps them.
TEST_F(BoardJourney, AnOverlongCommentSaysWhyItIsNotPosted)
{
    OpenOwnBoard();
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    const std::string overlong(251, 'a');
    Type("inputDescription", overlong);
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("250文字を超えています");
    EXPECT_TRUE(IsShown("BbsCreateCommentLayer"));
    EXPECT_EQ(Find<Q7InputField>("inputDescription")->GetText(), overlong);
    EXPECT_EQ(sandbox.CallCount(::bbs::Bbs::WriteComment), 0);
}

// A bookmark the server refuses leaves the comment's mark as it was, once the player has read why.
TEST_F(BoardJourney, ARefusedBookmarkLeavesTheMarkAsItWas)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    const std::string hers = Write(mimi, OwnThreadId(mimi), "ブックマークしてね");
    OpenOwnBoard();
    WaitForText(hers + "/message", "ブックマークしてね");
    EXPECT_TRUE(IsShown(hers + "/offIcon"));
    sandbox.Inject(::bbs::Bbs::SetFavoriteComment, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap(hers + "/bookmarkButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    Advance(1);
    EXPECT_TRUE(IsShown(hers + "/offIcon"));
    EXPECT_FALSE(IsShown(hers + "/onIcon"));
    EXPECT_EQ(sandbox.State<stored::BoardReader>().favourites_size(), 0);
}

} // namespace Verant::Pomlet
