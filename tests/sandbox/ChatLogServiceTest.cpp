/*
 * Checks how the sandbox server stores a chat room's log, pages it, adapts it to each reader and
 * refuses it to players who were never in the room. Tests mostly write comments and rooms straight
 * into the server's state with Edit, then read them as one or more SecondPlayers through the chat
 * log client. A reader must have sat in the room, or have come in through its key, before the log
 * is given out, so that step precedes the reading. Tests about stored data also restart the server
 * on the same database, and a player built on the old server has to be gone before that.
 */
#include "block/block.client.h"
#include "chatgen1/chatlog/chatlog.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "report/report.client.h"
#include "sandbox/Server.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/park.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/report.pb.h"
#include "sandbox/state/upload.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

// SitInRoom expects the gate to hand out exactly this room, since Seed and Page use the same id.
constexpr const char* Room = "GATE_001-1";

class ChatLogServiceTest : public EngineTest {
protected:
    // Starts the server on a database file, or restarts it on the same one. The old server is
    // destroyed first: with a plain assignment the new one would be built while the old still
    // lived, and both would have the file at once. After a restart a test sees only what was
    // written to the file.
    void Start()
    {
        sandbox.reset();
        sandbox = std::make_unique<Sandbox::Server>(Sandbox::Options{.database = TemporaryFolder() / "state.sqlite"});
    }

    /// Comments 0 to count - 1, oldest first, every other one by `author`.
    void Seed(int count, const std::string& author)
    {
        // Even numbers are by KUMO0003 and odd ones by the author given: of four comments, c0 and
        // c2 are KUMO0003's, c1 and c3 the author's. Tests rely on this to pick an own or a
        // foreign comment by its id.
        sandbox->Edit([&](Sandbox::Context& context) {
            Sandbox::ChatRoomLog log(context, Room);
            for (int index = 0; index < count; ++index) {
                ::chatlog::CommentInfo comment;
                comment.set_comment_id("c" + std::to_string(index));
                comment.set_message("line " + std::to_string(index));
                comment.mutable_user_info()->set_mycode(index % 2 ? author : "KUMO0003");
                log.Append(std::move(comment));
            }
        });
    }

    // The offset counts back from the newest comment, so offset 0 with limit 3 asks for the last
    // three. Tests about another room replace the room id afterwards.
    static ::chatlog::ChatLogReq Page(int offset, int limit)
    {
        ::chatlog::ChatLogReq request;
        request.set_room_id(Room);
        request.mutable_list_param()->set_offset(offset);
        request.mutable_list_param()->set_limit(limit);
        return request;
    }

    /// The reader sits down at the park's gate, in the room whose log the tests fill: a room's log is read by those who
    /// have sat in it.
    static void SitInRoom(SecondPlayer& reader)
    {
        // An ASSERT leaves only the function it stands in: on a mismatch the failure is recorded,
        // but the calling test runs on.
        ASSERT_EQ(reader.Send(::roadmap::RoadMapClient(reader.Invoker()).GetJoinGateInfo({}))->cr_id(), Room);
    }

    // Keeps the order of the page, so comparing the result checks the order as well as the choice
    // of comments.
    static std::vector<std::string> Ids(const ::chatlog::ChatLogRes& page)
    {
        std::vector<std::string> ids;
        for (const auto& comment : page.comment_infos())
            ids.push_back(comment.comment_id());
        return ids;
    }

    // This first server has default options. A test that restarts calls Start before it writes
    // anything, so that its data goes into the file that the next Start opens.
    std::unique_ptr<Sandbox::Server> sandbox = std::make_unique<Sandbox::Server>();
};

// Seven comments, c0 to c6, are read three at a time: offset 0 gives c4 to c6, offset 3 gives c1
// to c3, and offset 6 has only c0 left. The next_offset of a page is what to ask for to get the
// older one, and -1 says that the first comment has been reached.
TEST_F(ChatLogServiceTest, PagesCountBackFromTheNewestAndRunOldestFirstToTheFirstComment)
{
    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    SitInRoom(ann);
    Seed(7, ann.Mycode());
    ::chatlog::ChatLogClient log(ann.Invoker());
    const auto newest = ann.Send(log.GetChatLog(Page(0, 3)));
    EXPECT_EQ(Ids(*newest), (std::vector<std::string>{"c4", "c5", "c6"}));
    EXPECT_EQ(newest->next_offset(), 3);
    EXPECT_EQ(newest->chat_log_info().comment_num(), 7);
    EXPECT_TRUE(newest->comment_infos(1).user_info().is_mine() && !newest->comment_infos(0).user_info().is_mine())
        << "c5 is ann's, and ann reads it";
    const auto older = ann.Send(log.GetChatLog(Page(3, 3)));
    EXPECT_EQ(Ids(*older), (std::vector<std::string>{"c1", "c2", "c3"}));
    const auto oldest = ann.Send(log.GetChatLog(Page(6, 3)));
    EXPECT_EQ(Ids(*oldest), std::vector<std::string>{"c0"});
    EXPECT_EQ(oldest->next_offset(), -1);
    // An offset past the oldest comment still gets a reply, only without comments.
    const auto beyond = ann.Send(log.GetChatLog(Page(9, 3)));
    EXPECT_TRUE(beyond->comment_infos().empty());
    EXPECT_TRUE(beyond->has_chat_log_info()) << "a page always says what the log holds";
    EXPECT_NE(ann.RefusalOf(log.GetChatLog(Page(-1, 3))), "");
}

TEST_F(ChatLogServiceTest, OnlyAnAuthorDeletesAndTheDeletedCommentKeepsItsPlaceAfterARestart)
{
    Start();
    // Held by pointer so that the player can be dropped before the server it was built on is
    // replaced.
    auto ann = std::make_unique<SecondPlayer>(*this, *sandbox, SecondPlayer::NewAccount);
    // Copied because the checks at the end need the code after the player is gone.
    const std::string annCode = ann->Mycode();
    Seed(4, annCode);
    ::chatlog::CommentParam kumos;
    kumos.set_room_id(Room);
    kumos.set_comment_id("c2");
    EXPECT_NE(ann->RefusalOf(::chatlog::ChatLogClient(ann->Invoker()).DeleteChatLog(kumos)), "");
    ::chatlog::CommentParam own = kumos;
    own.set_comment_id("c3");
    ann->Send(::chatlog::ChatLogClient(ann->Invoker()).DeleteChatLog(own));

    // Reporting: only another's comment that is in the log, and its words kept as written.
    ::report::ReportParam report;
    report.set_report_type(::report_enum::CHAT_LOG);
    report.set_reason_code(::report_enum::ETC);
    report.set_reason_text("<b>mean</b>");
    report.set_lev1_id(Room);
    report.set_lev2_id("c2");
    report.set_mycode("KUMO0003");
    ann->Send(::report::ReportClient(ann->Invoker()).Report(report));
    ::report::ReportParam ownReport = report;
    ownReport.set_lev2_id("c3");
    ownReport.set_mycode(annCode);
    EXPECT_NE(ann->RefusalOf(::report::ReportClient(ann->Invoker()).Report(ownReport)), "");
    // The player goes before Start destroys the server.
    ann.reset();

    Start();
    std::vector<::chatlog::CommentInfo> kept;
    stored::Reports reports;
    // Both are copied out, so the checks below do not depend on the context after Edit has ended.
    sandbox->Edit([&](Sandbox::Context& context) {
        kept = Sandbox::ChatRoomLog(context, Room).Comments();
        reports = context.Shared<stored::Reports>("reports");
    });
    // Deleting marks a comment and does not remove it: all four are still there, and c3 is still
    // at index 3. c2 is by KUMO0003, so Ann's attempt has left it unmarked.
    ASSERT_EQ(kept.size(), 4);
    EXPECT_FALSE(kept[2].is_delete());
    EXPECT_TRUE(kept[3].is_delete());
    // The one report is that on c2; the one Ann made on her own comment has not been stored.
    ASSERT_EQ(reports.reports_size(), 1);
    EXPECT_EQ(reports.reports(0).reporter_mycode(), annCode);
    EXPECT_EQ(reports.reports(0).report().reason_text(), "<b>mean</b>");
}

TEST_F(ChatLogServiceTest, ALongLogOfAnEarlierDataFolderLoadsAndKeepsItsNewestInOrder)
{
    // An earlier version kept a room's whole log in one record, however long.
    Start();
    // 200 more than a log keeps, so c0 to c199 have to go and c200 becomes the oldest one served.
    constexpr int Written = Sandbox::ChatRoomLog::MostKept + 200;
    sandbox->Edit([&](Sandbox::Context& context) {
        // Writes the single record directly, without ChatRoomLog, to leave the older layout in the
        // database for the next start to find.
        auto& whole = context.Shared<stored::ParkChatLog>(std::string("park-log/") + Room);
        for (int index = 0; index < Written; ++index) {
            auto& comment = *whole.add_comments();
            comment.set_comment_id("c" + std::to_string(index));
            comment.mutable_user_info()->set_mycode("KUMO0003");
        }
    });
    // The restart makes the server load the record from the file instead of going on with what it
    // has in memory.
    Start();

    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    SitInRoom(ann);
    ::chatlog::ChatLogClient log(ann.Invoker());
    // The limit holds for loaded comments too, although none of them went through ChatRoomLog's
    // Append here.
    EXPECT_EQ(ann.Send(log.GetChatLog(Page(0, 1)))->chat_log_info().comment_num(), Sandbox::ChatRoomLog::MostKept);
    std::vector<std::string> served;
    // Follows next_offset until it turns negative. Each page is older than the one before but runs
    // oldest first in itself, so putting it in front of what is already there gives the whole log
    // in order. A comment skipped or served twice where two pages meet would show in the
    // comparison.
    for (int offset = 0; offset >= 0;) {
        const auto page = ann.Send(log.GetChatLog(Page(offset, 100)));
        auto ids = Ids(*page);
        served.insert(served.begin(), ids.begin(), ids.end());
        offset = page->next_offset();
    }
    std::vector<std::string> newest;
    for (int index = Written - Sandbox::ChatRoomLog::MostKept; index < Written; ++index)
        newest.push_back("c" + std::to_string(index));
    EXPECT_EQ(served, newest);

    // Looked at only after the log has been read through, when its comments have been served from
    // their new place.
    sandbox->Edit([&](Sandbox::Context& context) {
        EXPECT_EQ(context.Shared<stored::ParkChatLog>(std::string("park-log/") + Room).comments_size(), 0)
            << "the whole record has gone into pages";
    });
}

TEST_F(ChatLogServiceTest, ADeletedCommentSaysOnlyThatItWasToEveryReader)
{
    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, *sandbox, SecondPlayer::NewAccount);
    Seed(2, ann.Mycode());
    ::chatlog::CommentParam own;
    own.set_room_id(Room);
    own.set_comment_id("c1");
    ann.Send(::chatlog::ChatLogClient(ann.Invoker()).DeleteChatLog(own));
    // Ann wrote c1 and Ben did not, and both are held to the same result: not even the writer gets
    // the words back.
    for (SecondPlayer* reader : {&ann, &ben}) {
        SitInRoom(*reader);
        const auto page = reader->Send(::chatlog::ChatLogClient(reader->Invoker()).GetChatLog(Page(0, 10)));
        // The deleted comment keeps its id and its place in the page; only its words are gone.
        ASSERT_EQ(Ids(*page), (std::vector<std::string>{"c0", "c1"}));
        EXPECT_EQ(page->comment_infos(0).message(), "line 0");
        EXPECT_TRUE(page->comment_infos(1).is_delete());
        EXPECT_EQ(page->comment_infos(1).message(), "") << "the words taken back reach nobody";
    }
}

// What was said in a room and what lies there are read by those who have sat in it, also once they have moved on, as
// the log of the room just left is still asked for; nobody reads a room by naming it.
TEST_F(ChatLogServiceTest, ARoomIsReadByThoseWhoHaveSatInItAndByNobodyWhoOnlyNamesIt)
{
    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, *sandbox, SecondPlayer::NewAccount);
    Seed(2, ann.Mycode());
    SitInRoom(ann);
    ::roadmap::StateInfoReq state;
    state.set_cr_id(Room);
    // Asks for the log and for the room's state in one go, as both are expected to follow the same
    // rule. A pair of "none" means that both were answered.
    const auto Reads = [&](SecondPlayer& reader) {
        return std::pair{reader.RefusalOf(::chatlog::ChatLogClient(reader.Invoker()).GetChatLog(Page(0, 10))),
                         reader.RefusalOf(::roadmap::RoadMapClient(reader.Invoker()).GetStateInfo(state))};
    };
    EXPECT_EQ(Reads(ann), std::pair(std::string("none"), std::string("none")));
    EXPECT_EQ(Reads(ben), std::pair(std::string("NotInRoom"), std::string("NotInRoom")));

    ::roadmap::ChangeChatRoomReq area;
    area.set_ar_id("AREA_001_01");
    // Ann must really have changed rooms, or the next check would only repeat that she may read
    // the room she sits in.
    ASSERT_NE(ann.Send(::roadmap::RoadMapClient(ann.Invoker()).DirectJoinChatRoom(area))->cr_id(), Room);
    EXPECT_EQ(Reads(ann), std::pair(std::string("none"), std::string("none"))) << "the room ann has just left";
    ::chatlog::ChatLogReq elsewhere = Page(0, 10);
    // Having sat in some rooms opens only those: this one Ann has never entered.
    elsewhere.set_room_id("AREA_001_02-1");
    EXPECT_EQ(ann.RefusalOf(::chatlog::ChatLogClient(ann.Invoker()).GetChatLog(elsewhere)), "NotInRoom");
}

// A room that a secret room's key opened talks in private: its log is read by those who came in through the key, and
// by nobody who only names it.
TEST_F(ChatLogServiceTest, AKeysRoomsLogIsReadOnlyByThoseWhoCameThroughItsKey)
{
    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, *sandbox, SecondPlayer::NewAccount);
    constexpr const char* KeyRoom = "secret-7";
    sandbox->Edit([&](Sandbox::Context& context) {
        auto& room = Sandbox::Park::Rooms(context).rooms[KeyRoom];
        // Assigning the whole struct replaces every field, cameThroughKey included, so Ann can be
        // added to that set only afterwards.
        room = {.id = KeyRoom, .type = "ar", .gateId = "GATE_001", .areaId = "AREA_001_S", .keyed = true};
        // This entry alone lets Ann read the log; she never sits down in the room. The set takes
        // her Mid, whereas the comment below names its writer by Mycode.
        room.cameThroughKey.insert(ann.Mid());
        ::chatlog::CommentInfo comment;
        comment.set_comment_id("c0");
        comment.set_message("just us");
        comment.mutable_user_info()->set_mycode(ann.Mycode());
        Sandbox::ChatRoomLog(context, KeyRoom).Append(std::move(comment));
    });
    ::chatlog::ChatLogReq request = Page(0, 10);
    request.set_room_id(KeyRoom);
    EXPECT_EQ(ann.Send(::chatlog::ChatLogClient(ann.Invoker()).GetChatLog(request))->comment_infos(0).message(),
              "just us");
    EXPECT_EQ(ben.RefusalOf(::chatlog::ChatLogClient(ben.Invoker()).GetChatLog(request)), "NotInRoom");
    // A room that does not exist is refused with the same answer as one that is closed to the
    // reader, so the answer does not tell which room ids are in use.
    request.set_room_id("secret-8");
    EXPECT_EQ(ann.RefusalOf(::chatlog::ChatLogClient(ann.Invoker()).GetChatLog(request)), "NotInRoom")
        << "a room that is no more, or never was";
}

TEST_F(ChatLogServiceTest, EachReaderLearnsWhichCommentsCameFromAPlayerOnEitherSideOfABlock)
{
    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, *sandbox, SecondPlayer::NewAccount);
    SecondPlayer cat(*this, *sandbox, SecondPlayer::NewAccount);
    sandbox->Edit([&](Sandbox::Context& context) {
        Sandbox::ChatRoomLog log(context, Room);
        // The order here, Ann, Ben, Cat, is the order of the flags expected below.
        for (const SecondPlayer* author : {&ann, &ben, &cat}) {
            ::chatlog::CommentInfo comment;
            comment.set_comment_id(author->Mycode());
            comment.set_message("hello");
            comment.mutable_user_info()->set_mycode(author->Mycode());
            log.Append(std::move(comment));
        }
    });
    ::common::MycodeRequest blocked;
    blocked.set_mycode(ann.Mycode());
    ben.Send(::block::BlockClient(ben.Invoker()).Block(blocked));

    // How a comment's writer stands to the reader: "to" means that the reader blocks the writer,
    // "from" that the writer blocks the reader. Ben blocks Ann, so Ben reads Ann's comment with
    // {true, false} and Ann reads Ben's with {false, true}. The defaulted comparison is what lets
    // whole vectors be compared.
    struct Flags {
        bool to;
        bool from;
        bool operator==(const Flags&) const = default;
    };
    const auto Read = [&](SecondPlayer& reader) {
        SitInRoom(reader);
        std::vector<Flags> flags;
        const auto page = reader.Send(::chatlog::ChatLogClient(reader.Invoker()).GetChatLog(Page(0, 10)));
        for (const auto& comment : page->comment_infos())
            flags.push_back({comment.user_info().is_block_to(), comment.user_info().is_block_from()});
        // Two on either side of a block never sit in one room: each reads the log once the one before has gone.
        reader.Send(::roadmap::RoadMapClient(reader.Invoker()).ExitChat({}));
        return flags;
    };
    // Ann's, Ben's and Cat's comments, as each of them reads the log.
    EXPECT_EQ(Read(ben), (std::vector<Flags>{{true, false}, {false, false}, {false, false}}));
    EXPECT_EQ(Read(ann), (std::vector<Flags>{{false, false}, {false, true}, {false, false}}));
    // Cat has no part in the block and gets no flags, not even on the comments of the two who
    // have.
    EXPECT_EQ(Read(cat), (std::vector<Flags>{{false, false}, {false, false}, {false, false}}));
}

// A comment keeps the name of whom it answers as it was said: to a reader whom that player blocks, another's comment
// answering them comes without the answer's name, its words and writer as they were; every other reader sees it whole.
TEST_F(ChatLogServiceTest, AnAnswerToAPlayerWhoBlocksTheReaderComesWithoutWhomItAnswers)
{
    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, *sandbox, SecondPlayer::NewAccount);
    SecondPlayer cat(*this, *sandbox, SecondPlayer::NewAccount);
    sandbox->Edit([&](Sandbox::Context& context) {
        Sandbox::ChatRoomLog log(context, Room);
        // Cat writes both comments, and nobody blocks Cat. What changes between readers can
        // therefore come only from the player who is answered, not from the writer.
        for (const SecondPlayer* answered : {&ann, &ben}) {
            ::chatlog::CommentInfo comment;
            comment.set_comment_id(answered->Mycode());
            comment.set_message("hi there");
            comment.mutable_user_info()->set_mycode(cat.Mycode());
            comment.set_mentioned_mycode(answered->Mycode());
            comment.set_mentioned_name(answered == &ann ? "Ann" : "Ben");
            log.Append(std::move(comment));
        }
    });
    ::common::MycodeRequest blocked;
    blocked.set_mycode(ann.Mycode());
    ben.Send(::block::BlockClient(ben.Invoker()).Block(blocked));

    // Whom each of Cat's two comments answers, as the reader reads the log.
    const auto Read = [&](SecondPlayer& reader) {
        SitInRoom(reader);
        std::vector<std::string> answered;
        const auto page = reader.Send(::chatlog::ChatLogClient(reader.Invoker()).GetChatLog(Page(0, 10)));
        for (const auto& comment : page->comment_infos()) {
            EXPECT_EQ(comment.message(), "hi there");
            EXPECT_EQ(comment.user_info().mycode(), cat.Mycode());
            answered.push_back(comment.mentioned_name() + "/" + (comment.mentioned_mycode().empty() ? "" : "code"));
        }
        // Makes way for the next reader, as Ann and Ben cannot sit in the room together once one
        // blocks the other.
        reader.Send(::roadmap::RoadMapClient(reader.Invoker()).ExitChat({}));
        return answered;
    };
    // Ben blocks Ann, so Ann loses Ben's name from the second comment but keeps her own in the
    // first.
    EXPECT_EQ(Read(ann), (std::vector<std::string>{"Ann/code", "/"}));
    // The hiding works in one direction only: Ben, who set the block, still reads that Cat
    // answered Ann.
    EXPECT_EQ(Read(ben), (std::vector<std::string>{"Ann/code", "Ben/code"})) << "the blocker's choice";
    EXPECT_EQ(Read(cat), (std::vector<std::string>{"Ann/code", "Ben/code"}));
}

TEST_F(ChatLogServiceTest, ACommentShowsTheWritersCreatureInItsPictureAsItIsNow)
{
    SecondPlayer ann(*this, *sandbox, SecondPlayer::NewAccount);
    ann.Edit([](Sandbox::Player self) {
        auto& creatures = *self.State<stored::Creatures>().mutable_pomlets();
        // Two creatures share the pomlet_id 1001, and the one in storage is added first. Taking
        // the first match would show the wrong picture; the main creature's is expected.
        for (const char* uid : {"stored-one", "main-one"}) {
            auto& pomlet = *creatures.Add();
            pomlet.set_pomlet_uid(uid);
            pomlet.set_pomlet_id("1001");
            // Turning one side into a std::string compares the text, not the two pointers.
            pomlet.set_member_status(uid == std::string("main-one") ? ::pomlet_enum::MAIN_POMLET
                                                                    : ::pomlet_enum::IN_STORAGE);
        }
        // Pictures taken later are kept apart from the creatures, by uid. The creature added below
        // has no entry here, so its own thumb_url has to be used.
        auto& pictures = *self.State<stored::Thumbnails>().mutable_pomlet_urls();
        pictures["stored-one"] = "sandbox://images/stored-one.png";
        pictures["main-one"] = "sandbox://images/main-one.png";
        // One that came with a picture and was never taken anew.
        auto& born = *creatures.Add();
        born.set_pomlet_uid("born-one");
        born.set_pomlet_id("1002");
        born.set_thumb_url("sandbox://images/born-one.png");
    });
    sandbox->Edit([&](Sandbox::Context& context) {
        ::chatlog::CommentInfo comment;
        comment.set_comment_id("c0");
        comment.mutable_user_info()->set_mycode(ann.Mycode());
        // The stored comment names only the kind of creature and carries no picture, so the
        // address in the reply must have been looked up among Ann's creatures.
        comment.mutable_user_info()->mutable_pomlet()->set_pomlet_id("1001");
        // Passed as a copy, because the same comment is changed and appended again as c1; only the
        // last Append may move it.
        Sandbox::ChatRoomLog(context, Room).Append(comment);
        comment.set_comment_id("c1");
        comment.mutable_user_info()->mutable_pomlet()->set_pomlet_id("1002");
        Sandbox::ChatRoomLog(context, Room).Append(std::move(comment));
    });
    SitInRoom(ann);
    const auto page = ann.Send(::chatlog::ChatLogClient(ann.Invoker()).GetChatLog(Page(0, 2)));
    ASSERT_EQ(page->comment_infos_size(), 2);
    std::vector<std::string> shown;
    for (const auto& info : page->comment_infos())
        shown.push_back(info.user_info().pomlet().thumb_url());
    // Only the end of each address is compared, which leaves open what the server puts in front of
    // the image path.
    EXPECT_THAT(shown, testing::UnorderedElementsAre(testing::EndsWith("/images/main-one.png"),
                                                     testing::EndsWith("/images/born-one.png")));
}

} // namespace
} // namespace Verant::Pomlet
