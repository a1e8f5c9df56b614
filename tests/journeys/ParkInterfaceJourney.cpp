#include "support/game/GameJourney.h"

#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/footer/ParkChatInput.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/ui/widgets/Q7Image.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/device/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sandbox/Server.h"
#include "sandbox/services/ParkRules.h"
#include "support/game/SecondPlayer.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkScene;

/// What a player in the park does with the bars at the bottom and the top of a room: write, send phrases, leave.
class ParkInterfaceJourney : public GameJourney {
protected:
    Ref<ParkScene> EnterThePark()
    {
        StartOnTheIsland();
        Advance(1);
        Tap("visitToggle");
        WaitFor("parkButton");
        Advance(0.5);
        Tap("parkButton");
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        RunUntil([&] { return park->Handler() && park->Handler()->Players().IsSelfReady(); }, "the pair in the park");
        WaitFor("chatButton");
        return park;
    }

    /// Another player who sits in the gate and hears what the room hears.
    struct Listener {
        SecondPlayer player;
        ServerStreamingCall<::chatstream::ReceiveMessageStream> heard;
    };

    std::unique_ptr<Listener> ListenInTheGate(const std::string& neighbour)
    {
        auto listener = std::unique_ptr<Listener>(new Listener{SecondPlayer(*this, sandbox, neighbour), {}});
        const auto gate = listener->player.Send(
            ::roadmap::RoadMapClient(listener->player.Invoker()).GetJoinGateInfo(::roadmap::GateInfoReq()));
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(gate->cr_id());
        join.set_cr_ty("gt");
        join.set_my_cd(listener->player.Mycode());
        listener->heard = ::chatstream::ChatStreamClient(listener->player.Invoker()).JoinChatRoom(join);
        // The room is heard from its first message on, the listener's own arrival: a line said before that is not.
        listener->player.Next(listener->heard);
        return listener;
    }

    /// The next message of that kind from the game's player, skipping the rest.
    Ref<::chatstream::ReceiveMessageStream> NextHeard(Listener& listener, std::string_view act, const std::string& from)
    {
        for (;;) {
            auto message = listener.player.Next(listener.heard);
            if (!message)
                return nullptr;
            if (message->act() == act && message->my_cd() == from)
                return message;
        }
    }

    void Submit()
    {
        Input::Send(KeyInput{Key::Enter});
        Advance(0.3);
    }
};

TEST_F(ParkInterfaceJourney, APlayerWritesFromTheFooterAndTheRoomHearsItWithoutTrailingBlanks)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::string self = park->Handler()->Players().Self()->MyCode();
    const auto mimi = ListenInTheGate("mimi");
    Screenshot("footer");
    // The phrases stand open as the player reaches for the chat button among them.
    const Ref<Park::ParkFooterLayerBase> footer = WaitFor<Park::ParkFooterLayerBase>();
    const auto phrasesOpen = [&] { return footer->TemplateMessagePanelOpenStateObservable()->Value(); };
    Tap("phraseSwitch");
    RunUntil(phrasesOpen, "the phrases open");

    Tap("chatButton");
    WaitFor("chatInputField");
    WaitForText("wordCount", "0/20");
    EXPECT_TRUE(ShowsText("ひとことを入力"));
    const auto writing = NextHeard(*mimi, "/wrt", self);
    ASSERT_TRUE(writing);
    EXPECT_EQ(writing->act_p(0), 1);

    // Typed through the input method: the composition shows, and only what is committed counts.
    Input::Send(CompositionInput{.text = "こんにちは"});
    Advance(0.1);
    Input::Send(CompositionInput{});
    Input::SendText("こんにちは　 ");
    Advance(0.2);
    WaitForText("wordCount", "5/20");
    Screenshot("writing");
    Submit();
    const auto stopped = NextHeard(*mimi, "/wrt", self);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->act_p(0), -1);
    const auto said = NextHeard(*mimi, "/cht", self);
    ASSERT_TRUE(said);
    EXPECT_EQ(said->act_m(), "こんにちは");
    RunUntil([&] { return !IsShown("chatInputField"); }, "the bar put away");
    Advance(1);
    // Saying the line leaves the phrases open as the player had them.
    EXPECT_TRUE(phrasesOpen());
    Screenshot("said");

    // The bar comes back empty the next time.
    Tap("chatButton");
    WaitForText("wordCount", "0/20");
}

TEST_F(ParkInterfaceJourney, WhatCannotBeSentReopensTheBarWithItsReasonAndSendsNothing)
{
    const Ref<ParkScene> park = EnterThePark();
    Tap("chatButton");
    WaitFor("chatInputField");
    Input::SendText("   ");
    Submit();
    WaitForText("hintText", "文字が入力されていません");
    Screenshot("empty");

    Input::SendText("あいうえおかきくけこさしすせそたちつてとな");
    Advance(0.2);
    WaitForText("wordCount", "21/20");
    Screenshot("over-limit");
    Submit();
    WaitForText("hintText", "20文字を超えています");
    EXPECT_TRUE(IsShown("chatInputField"));
    Advance(4);
    EXPECT_FALSE(IsShown("hintText")) << "the hint goes after its three seconds";

    // An emoji typed or pasted is refused: the field keeps the text it had, without a word.
    Input::Send(KeyInput{Key::SelectAll});
    Input::Send(KeyInput{Key::Backspace});
    Input::SendText("ねこ");
    WaitForText("wordCount", "2/20");
    for (const std::string refused : {"😀", "🐱かわいい"}) {
        Input::SendText(refused);
        Advance(0.4);
        EXPECT_EQ(TextOf("chatInputField"), "ねこ") << refused;
        EXPECT_EQ(TextOf("wordCount"), "2/20") << refused;
        EXPECT_FALSE(IsShown("hintText")) << refused;
    }
    Screenshot("emoji");
}

TEST_F(ParkInterfaceJourney, APhraseOfThePanelIsSentAtOnce)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::string self = park->Handler()->Players().Self()->MyCode();
    const auto mimi = ListenInTheGate("mimi");
    Tap("phraseSwitch");
    Advance(0.5);
    Screenshot("phrases");
    TapText("よろしくね！");
    const auto phrase = NextHeard(*mimi, "/phr", self);
    ASSERT_TRUE(phrase);
    ASSERT_EQ(phrase->act_p_size(), 1);
    EXPECT_EQ(phrase->act_p(0), 2);
}

TEST_F(ParkInterfaceJourney, TheHeaderNamesTheRoomAndItsHomeButtonAsksBeforeLeaving)
{
    const Ref<ParkScene> park = EnterThePark();
    WaitForText("roomName", park->Handler()->CurrentRoomData().Name);
    EXPECT_FALSE(park->Handler()->CurrentRoomData().Name.empty());
    EXPECT_TRUE(IsShown("ParkHeader/informationButton")) << "the gate tells about itself";
    Screenshot("header");
    Tap("closeButton");
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
}

// A line said as the streams break never has its answer. The game finds the room again as another room of the street,
// where the server lists nobody, and leaves the wait behind with the room that it left: neither that room nor the
// island that the player goes on to shows the connecting mark for the line, and no word of it comes once its time is
// over.
TEST_F(ParkInterfaceJourney, ALineUnansweredInARoomThatIsLeftIsNotAwaitedAfterIt)
{
    const Ref<ParkScene> park = EnterThePark();
    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    const Ref<Park::ParkHandlerBase> left = park->Handler();
    ASSERT_GT(sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid), 0);
    int answers = 0;
    left->Messages().SendTextMessage("またね", {park, [&answers](bool, const std::string&) { ++answers; }}, {});
    RunUntil(
        [&] {
            const Ref<Park::ParkHandlerBase> now = park->Handler();
            return now && now != left && now->Players().IsSelfReady();
        },
        "the room found again");
    Advance(1);
    EXPECT_FALSE(IsShown("Connecting")) << DescribeState();
    Tap("closeButton");
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
    Advance(Park::ChatRoomHandler::ResponseTimeoutSeconds);
    EXPECT_FALSE(IsShown("Connecting")) << DescribeState();
    EXPECT_FALSE(IsShown("ToastLayer")) << DescribeState();
    EXPECT_EQ(answers, 0) << "the line of a room left behind was answered after it";
    Screenshot("home-after-a-line-unanswered");
}

// The streams that break as the pair jumps out for home are not found again: the player who has said yes goes home,
// and is not taken back into the park.
TEST_F(ParkInterfaceJourney, StreamsThatBreakAsThePlayerGoesHomeLeadHomeAllTheSame)
{
    const Ref<ParkScene> park = EnterThePark();
    Tap("closeButton");
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    ASSERT_GT(sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid), 0);
    WaitForHome();
    Advance(2);
    EXPECT_TRUE(Scenes::FindAll<ParkScene>().empty()) << DescribeState();
}

TEST_F(ParkInterfaceJourney, TheStreetListFromTheIslandLeadsStraightToAnAreaOfTheStreet)
{
    NameNewPlayersWithMarks();
    StartOnTheIsland();
    Advance(1);
    Tap("visitToggle");
    WaitFor("streetSelectButton");
    Advance(0.5);
    Tap("streetSelectButton");
    WaitForText("ポムレットどおり");
    WaitForText("いりぐちの門");
    WaitForText(MarkedIslandName); // Where the player is: their island, named as they typed it.
    EXPECT_FALSE(ShowsText("みはらしの丘")) << "a place not found yet stays out";
    EXPECT_FALSE(ShowsText("ひみつのへや"));
    EXPECT_FALSE(ShowsText("ひだまりひろば")) << "the gate's areas start folded";
    Screenshot("list");

    TapText("いりぐちの門");
    WaitForText("ひだまりひろば");
    Screenshot("unfolded");
    TapText("ひだまりひろば");
    WaitForText("ここへいきますか？");
    WaitForText("placeName", "ひだまりひろば");
    const Ref<Q7RawImage> picture = Find("ParkSelectStreetConfirmPopupLayer/thumbnail")->Get<Q7RawImage>();
    RunUntil([&] { return picture->GetTexture() && !picture->IsLoading(); }, "the place's picture");
    Advance(0.5);
    const Vec2 frame = picture->GetNode().Get<RectTransform>()->ScreenBounds().Size();
    const Vec2 drawn = picture->GetTexture()->Size();
    EXPECT_NEAR(frame.x / frame.y, drawn.x / drawn.y, 0.02f) << "the picture fills its frame, with no strips beside it";
    Screenshot("confirm");
    Tap("moveButton");
    const Ref<ParkScene> park = WaitFor<ParkScene>();
    RunUntil([&] { return park->Handler() && park->Handler()->Players().IsSelfReady(); }, "the pair in the square");
    EXPECT_EQ(park->Handler()->CurrentRoomData().AreaId, "AREA_001_01");
    // The header names the area after its gate; a name too long for one line breaks between the two names, never
    // inside one.
    WaitForText("roomName", "いりぐちの門 ひだまりひろば");
    Advance(0.5);
    const Ref<Text> name = Find("roomName")->Get<Text>();
    const auto& lines = name->Layout().Lines();
    ASSERT_LE(lines.size(), 2u);
    if (lines.size() == 2)
        EXPECT_EQ(name->GetText().substr(0, lines[1].stops.front().offset), "いりぐちの門 ");
    EXPECT_FALSE(IsShown("ParkHeader/informationButton")) << "an area has no information of its own to show";
    Screenshot("area");

    // In the park the list names the room the player is in.
    Tap("selectStreetButton");
    WaitForText("currentLocation", park->Handler()->CurrentRoomData().Name);
    EXPECT_TRUE(ShowsText("いりぐちの門"));
    Screenshot("from-the-park");
}

// A line that the room refuses, here from a player whose seat the server has lost, never hangs: the bar says that it
// did not go, the room then says that its connection failed, and the notice's button takes the pair home.
TEST_F(ParkInterfaceJourney, ALineThatTheRoomRefusesEndsInTheRoomsNoticeAndTheWayHome)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::string self = park->Handler()->Players().Self()->MyCode();
    sandbox.Edit([&](Sandbox::Context& context) {
        const std::uint64_t mid = context.PlayerByMycode(self).Mid();
        auto& rooms = Sandbox::Park::Rooms(context);
        for (auto& [id, room] : rooms.rooms)
            std::erase_if(room.seats, [&](const Sandbox::Park::ParkSeat& seat) { return seat.mid == mid; });
        rooms.seatOf.erase(mid);
    });

    Tap("chatButton");
    WaitFor("chatInputField");
    Input::SendText("こんにちは");
    Advance(0.2);
    Submit();
    WaitForText("hintText", "通信エラーが発生しました");
    WaitForText("マイアイランドへ戻ります");
    Screenshot("refused");
    while (IsShown("okButton")) {
        Tap("okButton");
        Advance(0.5);
    }
    WaitForHome();
}

} // namespace

} // namespace Verant::Pomlet
