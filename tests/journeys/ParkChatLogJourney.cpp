#include "support/game/ParkGameJourney.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/park/log/ParkChatLogLayoutItemCell.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "block/block.client.h"
#include "chatgen1/chatlog/chatlog.client.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "report/report.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/report.pb.h"
#include "support/RecordingDevice.h"
#include "support/Said.h"
#include "support/game/ParkRoomGuest.h"
#include "support/game/SecondPlayer.h"
#include "translate/translate.client.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

namespace Verant::Pomlet {
namespace {

using Park::ParkChatLogHandler;
using Park::ParkHandlerBase;
using Park::ParkScene;

class ParkChatLogJourney : public ParkGameJourney {
protected:
    /// Writes `count` comments into the room's log as residents said them, oldest first.
    void SeedLog(const std::string& roomId, int count)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::ChatRoomLog log(context, roomId);
            for (int index = 0; index < count; ++index) {
                ::chatlog::CommentInfo comment;
                comment.set_comment_id("seed-" + std::to_string(index));
                std::string text = "ひとこと " + std::to_string(index);
                for (int more = 0; more < index % 4; ++more)
                    text += " そしてもうすこし長いおはなしのつづき";
                comment.set_message(text);
                comment.set_create_time(1'700'000'000'000 + index * 60'000);
                comment.mutable_user_info()->set_mycode(index % 2 ? "KUMO0003" : "MIMI0001");
                comment.mutable_user_info()->mutable_hom()->set_name(index % 2 ? "クモ" : "<size=200>ミミ");
                log.Append(std::move(comment));
            }
        });
    }

    /// The comment ids the log's list shows, newest first.
    static std::vector<std::string> Rows(const Park::ParkChatLogLayer& layer)
    {
        std::vector<std::string> ids;
        const auto& list = layer.ListController();
        ids.reserve(static_cast<std::size_t>(list.RowCount()));
        for (int index = 0; index < list.RowCount(); ++index)
            ids.push_back(list.Row(index).CommentInfo->comment_id());
        return ids;
    }

    /// The shown cell of the comment with this id.
    static Ref<Park::ParkChatLogLayoutItemCell> CellOf(const Park::ParkChatLogLayer& layer, const std::string& id)
    {
        for (const auto& cell : layer.GetNode().GetAllInChildren<Park::ParkChatLogLayoutItemCell>()) {
            if (cell->GetNode().IsActiveInHierarchy() && cell->Data().CommentInfo &&
                cell->Data().CommentInfo->comment_id() == id)
                return cell;
        }
        return {};
    }

    /// A button of the name inside the cell, shown or not.
    static Ref<Q7Button> ButtonIn(const Park::ParkChatLogLayoutItemCell& cell, std::string_view name)
    {
        for (const Ref<Q7Button>& button : cell.GetNode().GetAllInChildren<Q7Button>(Search::IncludeInactive))
            if (button->GetNode().Name() == name)
                return button;
        return {};
    }
};

TEST_F(ParkChatLogJourney, TheLogReadsBackTheRoomPageByPageTakesInWhatIsSaidAndShowsNoLineTwice)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string roomId = room.RoomId();
    SeedLog(roomId, 120);
    int total = 0;
    sandbox.Edit([&](Sandbox::Context& context) { total = Sandbox::ChatRoomLog(context, roomId).Size(); });
    // The resident's greeting came first.
    ASSERT_GE(total, 120);
    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log);
    EXPECT_FALSE(log->IsActivated()) << "a street's log starts switched off";
    EXPECT_EQ(sandbox.CallCount(::chatlog::ChatLog::GetChatLog), 0) << "and reads nothing until it is on";

    // Switched on, it opens on the newest fifty, the newest at the bottom.
    EXPECT_TRUE(log->SwitchLogLayer());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    RunUntil([&] { return layer->ListController().RowCount() == 50; }, "the first page");
    EXPECT_TRUE(log->GetIsLogOpen());
    EXPECT_EQ(Rows(*layer).front(), "seed-119");
    Advance(0.5);
    Screenshot("open");
    EXPECT_FALSE(ShowsText("big")) << "nothing yet";
    EXPECT_TRUE(ShowsText("<size=200>ミミ")) << "another player's name shows as typed";

    // Drawn down past its oldest line, it brings the next fifty, and then the last twenty.
    for (const int expected : {100, total}) {
        layer->ListController().ScrollRect().ScrollToTop();
        Advance(0.2);
        Drag("scroll", {0, -400});
        RunUntil([&] { return layer->ListController().RowCount() == expected; }, "an older page");
        Advance(0.5);
    }
    Screenshot("oldest");
    const auto pages = sandbox.Requests(::chatlog::ChatLog::GetChatLog);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].list_param().offset(), 50);
    EXPECT_EQ(log->Model().Cache()->NextOffset(), -1);

    // Another player speaks, with tags that stay text; the log takes the line in once, though the room hears of it
    // again after a reconnection.
    SecondPlayer mimi(*this, sandbox, "mimi");
    const auto gate = mimi.Send(::roadmap::RoadMapClient(mimi.Invoker()).GetJoinGateInfo({}));
    ASSERT_EQ(gate->cr_id(), roomId);
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(roomId);
    join.set_cr_ty("gt");
    join.set_my_cd(mimi.Mycode());
    const auto heard = ::chatstream::ChatStreamClient(mimi.Invoker()).JoinChatRoom(join);
    mimi.Next(heard);
    const auto speaking = ::chatstream::ChatStreamClient(mimi.Invoker()).SendMessage();
    Await(speaking.Write(Said(roomId, "/cht", "<size=80>big</size>", {0})));
    const auto saidBy = [&](const std::string& text) {
        const auto& list = layer->ListController();
        int count = 0;
        for (int index = 0; index < list.RowCount(); ++index)
            count += list.Row(index).CommentInfo->message() == text ? 1 : 0;
        return count;
    };
    RunUntil([&] { return saidBy("<size=80>big</size>") == 1; }, "the new line");
    Advance(1);
    log->AddNewComment(roomId, true);
    Advance(1.5);
    const auto rows = Rows(*layer);
    EXPECT_EQ(saidBy("<size=80>big</size>"), 1);
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size()) << "no line twice";
    layer->ResetScrollPosition();
    Advance(0.5);
    EXPECT_TRUE(ShowsText("<size=80>big</size>"));
    Screenshot("said");

    // The log is the server's: a restart of the game finds it as it was.
    int kept = 0;
    sandbox.Edit([&](Sandbox::Context& context) { kept = Sandbox::ChatRoomLog(context, roomId).Size(); });
    EXPECT_EQ(kept, static_cast<int>(rows.size()));
    heard.call->Cancel();
    speaking.call->Cancel();
}

TEST_F(ParkChatLogJourney, AnOwnCommentIsDeletedForEverybodyAndAnotherPlayersIsReported)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string roomId = room.RoomId();
    SeedLog(roomId, 3);
    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log && log->SwitchLogLayer());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    // The resident's greeting is in the log too.
    RunUntil([&] { return layer->ListController().RowCount() >= 3; }, "the first page");
    const int before = layer->ListController().RowCount();

    // The player says something, which the log takes in.
    bool sent = false;
    room.Messages().SendTextMessage("またね", {park, [&sent](bool success, const std::string&) { sent = success; }},
                                    {});
    RunUntil([&] { return sent && layer->ListController().RowCount() == before + 1; }, "the own line in the log");
    Advance(0.5);
    const std::string own = Rows(*layer).front();

    // Its menu offers deletion, which asks first; yes deletes it for the whole room.
    const auto cells = layer->GetNode().GetAllInChildren<Park::ParkChatLogLayoutItemCell>();
    const auto ownCell = std::ranges::find_if(cells, [&](const auto& cell) {
        return cell->GetNode().IsActiveInHierarchy() && cell->Data().CommentInfo &&
               cell->Data().CommentInfo->comment_id() == own;
    });
    ASSERT_NE(ownCell, cells.end());
    for (const Ref<Q7Button>& button : (*ownCell)->GetNode().GetAllInChildren<Q7Button>())
        if (button->GetNode().Name() == "menuButton")
            Tap(*button);
    Advance(0.3);
    Screenshot("menu");
    Tap("deleteButton");
    WaitForText("削除されたコメントは復旧できません");
    Screenshot("delete-question");
    TapText("削除する");
    RunUntil([&] { return layer->ListController().Row(0).CommentInfo->is_delete(); }, "the comment marked deleted");
    Advance(0.5);
    WaitForText("このコメントは削除されました");
    Screenshot("deleted");
    bool deleted = false;
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::ChatRoomLog kept(context, roomId);
        deleted = kept.At(kept.Size() - 1).is_delete();
    });
    EXPECT_TRUE(deleted);

    // Another player's comment is reported with a reason.
    log->OpenReportLayer(layer->ListController().Row(1).CommentInfo);
    WaitFor("fraudToggle");
    Tap("fraudToggle");
    Tap("okButton");
    WaitForText("通報しますか？");
    Tap("yesButton");
    WaitForText("通報が完了しました");
    Screenshot("reported");
    const auto reports = sandbox.Requests(::report::Report::Report);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().lev1_id(), roomId);
    EXPECT_EQ(reports.front().lev2_id(), layer->ListController().Row(1).CommentInfo->comment_id());
    EXPECT_EQ(reports.front().report_type(), ::report_enum::CHAT_LOG);
}

// A reply starts from the open log, whose bar stands just above the line of text: the name answered shows where it
// covers nothing of the log.
TEST_F(ParkChatLogJourney, AReplyFromTheLogNamesWhomItAnswersClearOfTheLog)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    SeedLog(room.RoomId(), 3);
    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log && log->SwitchLogLayer());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    RunUntil([&] { return layer->ListController().RowCount() >= 3; }, "the first page");
    Advance(0.5);

    const Ref<Park::ParkChatLogLayoutItemCell> cell = CellOf(*layer, "seed-2");
    ASSERT_TRUE(cell);
    Tap(*ButtonIn(*cell, "menuButton"));
    Tap("replyButton");
    WaitFor("mention");
    Advance(0.5);
    Screenshot("reply");
    EXPECT_EQ(Find<Text>("mentionLabel")->GetText(), "@" + OthersText("<size=200>ミミ")) << "the name as typed";
    EXPECT_FALSE(BoundsOf("mention").Overlaps(BoundsOf("expandButton")));
}

TEST_F(ParkChatLogJourney, ALineInAnotherLanguageIsOfferedItsTranslationAndShowsWhatComesBack)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string roomId = room.RoomId();
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::ChatRoomLog log(context, roomId);
        const auto add = [&](std::string id, std::string text, int minute) {
            ::chatlog::CommentInfo comment;
            comment.set_comment_id(std::move(id));
            comment.set_message(std::move(text));
            comment.set_create_time(1'700'000'000'000 + minute * 60'000);
            comment.mutable_user_info()->set_mycode("KUMO0003");
            comment.mutable_user_info()->mutable_hom()->set_name("クモ");
            log.Append(std::move(comment));
        };
        add("unknown", "The sea is calm today", 0);
        add("unchanged", "Blue sky", 1);
    });
    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log && log->SwitchLogLayer());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    RunUntil([&] { return static_cast<bool>(CellOf(*layer, "unchanged")); }, "the seeded lines");
    Advance(0.5);

    // A line that the translator does not know comes back marked as a sample.
    Tap(*ButtonIn(*CellOf(*layer, "unknown"), "translationButton"));
    RunUntil([&] { return CellOf(*layer, "unknown")->Data().IsTranslatedState; }, "the translation");
    WaitForText("【翻訳の見本】The sea is calm today");
    EXPECT_TRUE(ButtonIn(*CellOf(*layer, "unknown"), "prevButton")->GetNode().IsActiveInHierarchy());
    Screenshot("translated");

    // Back to the words as written.
    Tap(*ButtonIn(*CellOf(*layer, "unknown"), "prevButton"));
    WaitForText("The sea is calm today");
    EXPECT_FALSE(CellOf(*layer, "unknown")->Data().IsTranslatedState);
    Advance(0.5);

    // What the server gives back is the translation, the same words included, with the way back to the line as
    // written.
    ::translate::TranslateReply same;
    same.set_translated_text("Blue sky");
    sandbox.Inject(::translate::Translate::Translate, Sandbox::Fault::Reply(same).Times(1));
    Tap(*ButtonIn(*CellOf(*layer, "unchanged"), "translationButton"));
    RunUntil([&] { return CellOf(*layer, "unchanged")->Data().IsTranslatedState; }, "the translation");
    EXPECT_TRUE(ButtonIn(*CellOf(*layer, "unchanged"), "prevButton")->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(ShowsText("この文章は翻訳できませんでした"));
    Screenshot("same-words");

    bool sent = false;
    room.Messages().SendTextMessage("Good morning",
                                    {park, [&sent](bool success, const std::string&) { sent = success; }}, {});
    RunUntil([&] { return sent && Rows(*layer).front() != "unchanged"; }, "the own line in the log");
    Advance(0.5);

    // Every line in another language offers its translation, the player's own English line to a reader in Japanese
    // too.
    const Ref<Park::ParkChatLogLayoutItemCell> own = CellOf(*layer, Rows(*layer).front());
    ASSERT_TRUE(own);
    EXPECT_TRUE(ButtonIn(*own, "translationButton")->GetNode().IsActiveInHierarchy());
}

// Another player's words reach a player who reads the park in Chinese as they were typed, in either language: an
// emoji, a word as long as a line may be, a line break and a tag stay as they are in the balloon and in the log.
TEST_F(ParkChatLogJourney, AnotherPlayersWordsInEitherLanguageShowAsTypedInTheBalloonAndTheLog)
{
    StartOnTheIsland();
    ChangeLanguage("zh-TW");
    Advance(1);
    Tap("visitToggle");
    WaitFor("parkButton");
    Advance(0.5);
    Tap("parkButton");
    const Ref<ParkScene> park = WaitForRoom("the pair in the park");
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    StandInTheGate(mimi, room);
    const std::string she = mimi.Player().Mycode();

    const std::vector<std::string> lines = {"Good morning 😀", "早安，大家好！🌸", "Supercalifragilistic",
                                            "第一行\n第二行", "<color=red>紅</color>"};
    for (std::size_t index = 0; index < lines.size(); ++index) {
        mimi.Say(lines[index]);
        RunUntil([&] { return Says(room, she, OthersText(lines[index])); }, "her words over her avatar");
        Advance(1);
        Screenshot("balloon-" + std::to_string(index));
    }
    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log && log->SwitchLogLayer());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    const auto logged = [&](const std::string& text) {
        const auto& list = layer->ListController();
        for (int index = 0; index < list.RowCount(); ++index)
            if (list.Row(index).CommentInfo->message() == text)
                return true;
        return false;
    };
    RunUntil([&] { return std::ranges::all_of(lines, logged); }, "every line in the log");
    Advance(0.5);
    for (const std::string& line : {lines[3], lines[4]})
        EXPECT_TRUE(ShowsText(line)) << line;
    Screenshot("log");
}

// The player leaves a street and then the mass field while the log's fetch of a line is still on its way, said by a
// player who came in with a look to be read anew and who leaves with the player: the answer that comes after finds the
// room gone, and the log and she go quietly with it, where the log reached back into the freed room for her pictures
// and, in the field, her jump away held her and her creature for good.
TEST_F(ParkChatLogJourney, ALineFetchedForARoomThatThePlayerLeftMeanwhileEndsWithTheRoom)
{
    StartOnTheIsland();
    Advance(1);
    for (const bool field : {false, true}) {
        SCOPED_TRACE(field ? "mass field" : "street");
        if (field) {
            WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_M");
        } else {
            Tap("visitToggle");
            Tap("parkButton");
        }
        Weak<ParkHandlerBase> left;
        Weak<ParkChatLogHandler> leftLog;
        Weak<Park::ParkPlayer> leftWithIt;
        {
            const Ref<ParkScene> park = WaitForRoom("the pair in the room");
            ParkHandlerBase& room = *park->Handler();
            ParkRoomGuest mimi(*this, sandbox, "mimi");
            const std::string she = mimi.Player().Mycode();
            if (field) {
                const int slot = mimi.EnterArea("AREA_001_M");
                mimi.Join();
                mimi.StandAt({slot, 0, 0}, {30, 30, 0});
                RunUntil([&] { return room.Players().Get(she) && room.Players().Get(she)->Ready(); },
                         "her in the field");
            } else {
                StandInTheGate(mimi, room);
            }
            leftWithIt = room.Players().Get(she);
            const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
            ASSERT_TRUE(log);
            if (!log->IsActivated())
                log->SwitchLogLayer();
            RunUntil([&] { return log->Model().IsLoaded(); }, "the log's first page");
            ASSERT_TRUE(log->Model().MyCodeListForRenewThumbnailCache().contains(she)) << "her look is to be read anew";

            const int fetches = sandbox.CallCount(::chatlog::ChatLog::GetChatLog);
            sandbox.Inject(::chatlog::ChatLog::GetChatLog, Sandbox::Fault::Hold());
            mimi.Say("またね");
            RunUntil([&] { return sandbox.CallCount(::chatlog::ChatLog::GetChatLog) > fetches; }, "the log's fetch");
            left = Weak<ParkHandlerBase>(&room);
            leftLog = log;
            room.SceneHandler().LoadScene(SceneType::Pot);
        }
        WaitForHome();
        RunUntil([&] { return !left.Lock() && !leftWithIt.Lock(); }, "the room to be freed, and she with it");

        sandbox.Release();
        sandbox.ClearFaults();
        RunUntil([&] { return !leftLog.Lock(); }, "the log to be freed once its answer came");
        Advance(1);
        EXPECT_FALSE(ShowsText("通信エラー"));
        EXPECT_TRUE(Scenes::FindAll<ParkScene>().empty());
    }
}

/// The log of the park's gate on a device that speaks a language from the start.
class ParkChatLogInLanguageJourney : public ParkChatLogJourney, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        device.info.language = GetParam();
        ParkChatLogJourney::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, ParkChatLogInLanguageJourney, ::testing::Values("ja", "zh-TW", "en"));

// Kumo's lines in the room's log answer Ben and Mimi. Ben, who is elsewhere, blocks the player: the line that answered
// him shows with its words and without his name, and the one that answered Mimi still names her.
TEST_P(ParkChatLogInLanguageJourney, ALineThatAnsweredSomeoneWhoBlocksThePlayerShowsWithoutTheirName)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string own = sandbox.State<stored::Account>().mycode();
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::ChatRoomLog log(context, room.RoomId());
        const auto add = [&](const std::string& id, const std::string& answered, const std::string& name, int minute) {
            ::chatlog::CommentInfo comment;
            comment.set_comment_id(id);
            comment.set_message("Nice hat!");
            comment.set_create_time(1'700'000'000'000 + minute * 60'000);
            comment.mutable_user_info()->set_mycode("KUMO0003");
            comment.mutable_user_info()->mutable_hom()->set_name("クモ");
            comment.set_mentioned_mycode(answered);
            comment.set_mentioned_name(name);
            log.Append(std::move(comment));
        };
        add("to-ben", ben.Mycode(), "Benji", 0);
        add("to-mimi", "MIMI0001", "Mimi", 1);
    });
    ::common::MycodeRequest blocked;
    blocked.set_mycode(own);
    ben.Send(::block::BlockClient(ben.Invoker()).Block(blocked));

    const Ref<ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log && log->SwitchLogLayer());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    RunUntil([&] { return CellOf(*layer, "to-ben") && CellOf(*layer, "to-mimi"); }, "the seeded lines");
    Advance(0.5);
    Screenshot(std::string("answers-") + GetParam());
    EXPECT_FALSE(ShowsText("Benji"));
    EXPECT_TRUE(ShowsText("@Mimi"));
    EXPECT_TRUE(CellOf(*layer, "to-ben")->GetNode().IsActiveInHierarchy()) << "the line keeps its place and words";
}

} // namespace
} // namespace Verant::Pomlet
