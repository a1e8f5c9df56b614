/*
 * Sends park chat messages through their wire form, an act, a string and a list of numbers, and
 * checks what CreateParkChatRoomMessage makes of them. The first test builds messages, takes them
 * apart and reads them back; the others feed in hand-written acts through Received, which always
 * gives the code "MIMI0001". A message that can't be read comes back as null, so tests check for
 * that or go through As, which throws when the kind is not the expected one.
 */
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet::Park {
namespace {

using enum ParkChatRoomMessageType;

/// The message as its kind, which it must be.
template<typename Message>
Ref<Message> As(const Ref<ParkChatRoomMessageData>& message)
{
    // The throw ends the test at once, so callers can read the typed fields without checking the
    // result first.
    auto typed = message.As<Message>();
    if (!typed)
        throw std::runtime_error("the message is of another kind");
    return typed;
}

Ref<ParkChatRoomMessageData> Received(std::string_view act, const std::string& actM = {},
                                      const std::vector<int>& actP = {})
{
    return CreateParkChatRoomMessage("MIMI0001", act, actM, actP);
}

TEST(ParkChatRoomMessage, EveryKindGoesOutAndComesBackAsItself)
{
    const std::array<Color, 3> colours{Color{0.5f, 0, 1, 1}, Color{1, 1, 1, 1}, Color{0.2f, 0.4f, 0.6f, 0.8f}};
    // The checks after the loop pick messages by index (0, 1, 4 and 6), so a new kind belongs at
    // the end of this list.
    const std::vector<Ref<ParkChatRoomMessageData>> sent{
        Make<ParkChatRoomLeaveMessage>("KUMO0003", true, 3, 4),
        Make<ParkChatRoomCreatureMoveMessage>("KUMO0003", ParkDefines::ParkOperationCreatureType::Pomlet,
                                              CellPosition{31, 27, 5}, AvatarDef::Direction::LEFT_DOWN),
        Make<ParkChatRoomCreatureLiftMessage>("KUMO0003", ParkDefines::ParkOperationCreatureType::Diz),
        Make<ParkChatRoomPhraseMessage>("KUMO0003", 4),
        Make<ParkChatRoomTextMessage>("KUMO0003", "a, b,MIMI0001", true),
        Make<ParkChatRoomWritingMessage>("KUMO0003", false),
        Make<ParkChatRoomFeedMessage>("KUMO0003", 80, colours, true, 3, 120, -5000),
        Make<ParkChatRoomShowerMessage>("KUMO0003", false, 2, 40),
        Make<ParkChatRoomPoopMessage>("KUMO0003", 12, true, false, 2, 41),
        Make<ParkChatRoomPlumpPygmyFeedMessage>("KUMO0003", 10, 20, 30),
        Make<ParkChatRoomObjectPickupMessage>("KUMO0003", "entry-7", 2),
        Make<ParkChatRoomDeleteTextMessage>("KUMO0003", "comment-9"),
    };
    // The loop compares only the kind and the wire form. A field that is dropped on the way out
    // would go unnoticed here, which is why single fields are checked by name below.
    for (const auto& message : sent) {
        const auto back = CreateParkChatRoomMessage(message->Mycode, message->Act(), message->ActM, message->ActP);
        ASSERT_TRUE(back) << message->Act();
        EXPECT_TRUE(back->IsEqualType(*message)) << message->Act();
        EXPECT_EQ(back->ActM, message->ActM);
        EXPECT_EQ(back->ActP, message->ActP);
    }
    const auto leave = As<ParkChatRoomLeaveMessage>(Received("/out", sent[0]->ActM, sent[0]->ActP));
    EXPECT_TRUE(leave->KeyDelete);
    EXPECT_EQ(leave->PomletDollId, 4);
    const auto move = As<ParkChatRoomCreatureMoveMessage>(Received("/mov", sent[1]->ActM, sent[1]->ActP));
    EXPECT_EQ(move->Position, (CellPosition{31, 27, 0})) << "only x and y travel";
    EXPECT_EQ(move->CreatureType, ParkDefines::ParkOperationCreatureType::Pomlet);
    // The flag marks a reply, whose string ends in a comma and the target's code. The split is at
    // the last comma: "a, b,MIMI0001" gives "a, b" and "MIMI0001".
    const auto reply = As<ParkChatRoomTextMessage>(Received("/cht", sent[4]->ActM, sent[4]->ActP));
    EXPECT_EQ(reply->Text, "a, b") << "commas in what was typed survive";
    EXPECT_EQ(reply->TargetMyCode, "MIMI0001");
    const auto feed = As<ParkChatRoomFeedMessage>(Received("/food", sent[6]->ActM, sent[6]->ActP));
    // Colour channels travel as whole numbers up to 255. The first red is 0.5, and 0.5 × 255 =
    // 127.5 goes out as 128, so it comes back as 128 / 255 and not as exactly 0.5.
    EXPECT_EQ(sent[6]->ActP[2], 128) << "half a channel is 128";
    EXPECT_FLOAT_EQ(feed->Colors[0].r, 128 / 255.0f);
    EXPECT_EQ(feed->Size, -5000);
    EXPECT_TRUE(feed->IsLevelUp);
}

TEST(ParkChatRoomMessage, WhatOtherPlayersSendIsReadWithoutTrustingIt)
{
    struct Case {
        std::string_view act;
        std::string actM;
        std::vector<int> actP;
        ParkChatRoomMessageType expected;
    };
    const std::string tenThousand(10'000, 'x');
    // Rows for one act show where the line runs. "/mov" takes an unknown word but not two numbers
    // in place of three, "/out" survives a string that is not JSON, and "/quest_progress" refuses
    // an array but accepts an object whose number is far too large for an integer. Acts are
    // matched by case, so "/CHT" is no kind at all.
    const std::vector<Case> cases{
        {"/exit", "", {-1}, Leave},
        {"/out", "not json", {}, Leave},
        {"/mov", "nonsense", {1, 2, 7}, Move},
        {"/mov", "pmt", {1, 2}, None},
        {"/phr", "", {}, None},
        {"/wrt", "", {}, None},
        {"/sys", "", {}, None},
        {"/food", "", {0, 1, 2}, None},
        {"/food", "", {1}, Feed},
        {"/shower", "", {1, 2}, None},
        {"/poop", "", {1, 2, 3, 4}, None},
        {"/pp_food", "", {0, 1, 2}, None},
        {"/obj_pu", "entry", {}, None},
        {"/quest_progress", "[1,2]", {}, None},
        {"/quest_progress", R"({"quest_id":"q","before_count":1e40})", {}, QuestProgress},
        {"/ht", "{}", {}, None},
        {"/ht", R"({"htid":"1"})", {}, ZodOvodi},
        {"/ht_react", R"({"htid":"1","imyc":"x"})", {}, None},
        {"/jin", R"({"ncknm":5})", {}, Join},
        {"/cht", tenThousand, {0}, Text},
        {"/cht", "<color=red>{0}</color>\x01", {0}, Text},
        {"/pin", "", {}, None},
        {"/pos", "", {1, 2, 3, 4, 5, 6}, None},
        {"/coordinate", "", {}, None},
        {"/CHT", "hi", {0}, None},
        {"", "", {}, None},
    };
    for (const Case& row : cases) {
        const auto message = Received(row.act, row.actM, row.actP);
        // Null is counted as None, so None in a row means that no message was made. The string is
        // cut to 40 characters because one row carries ten thousand.
        EXPECT_EQ(message ? message->MessageType() : None, row.expected) << row.act << " " << row.actM.substr(0, 40);
    }
    // A nickname of the wrong JSON type leaves NickName unset, yet the join itself still stands.
    EXPECT_FALSE(As<ParkChatRoomJoinMessage>(Received("/jin", R"({"ncknm":5})"))->NickName);
    EXPECT_EQ(As<ParkChatRoomTextMessage>(Received("/cht", "<b>hi</b>", {0}))->Text, "<b>hi</b>");
    // Without a comma there is nothing to split, so the whole string becomes the target and the
    // text is empty.
    const auto reply = As<ParkChatRoomTextMessage>(Received("/cht", "no comma", {1}));
    EXPECT_EQ(reply->Text, "");
    EXPECT_EQ(reply->TargetMyCode, "no comma");
    // The string "yes" does not count as true, and a single number is not enough to give HomDollId
    // a value other than -1.
    const auto leave = As<ParkChatRoomLeaveMessage>(Received("/exit", R"({"key_delete":"yes"})", {5}));
    EXPECT_FALSE(leave->KeyDelete);
    EXPECT_EQ(leave->Act(), "/out") << "an exit reads as a leave";
    EXPECT_EQ(leave->HomDollId, -1);
    // Should the message be null, the comparison is made with "none" and fails, instead of reading
    // through null.
    EXPECT_EQ(Received("/rec", "", {}) ? Received("/rec", "", {})->Mycode : "none", "")
        << "a reconnect is never the player's own";
}

TEST(ParkChatRoomMessage, OnlyTheKindsThatAreConfirmedReachTheirSenderAgain)
{
    // One payload has to suit all six acts: "/mov" needs its three numbers, and "/sys" is refused
    // when it has none.
    for (const auto& [act, ignoreSelf] : std::vector<std::pair<std::string_view, bool>>{
             {"/cht", false}, {"/sys", false}, {"/dchat", false}, {"/rec", false}, {"/mov", true}, {"/out", true}}) {
        const auto message = Received(act, "pmt", {1, 2, 0});
        ASSERT_TRUE(message) << act;
        EXPECT_EQ(message->IgnoreSelf(), ignoreSelf) << act;
    }
    // IsEqualType looks at the kind and not at the contents, so an exit equals a leave.
    EXPECT_FALSE(Received("/cht", "hi", {0})->IsEqualType(*Received("/sys", "", {90001})));
    EXPECT_TRUE(Received("/out")->IsEqualType(*Received("/exit")));
}

} // namespace
} // namespace Verant::Pomlet::Park
