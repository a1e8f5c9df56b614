#include "support/game/ParkGameJourney.h"

#include "app/field/Cell.h"
#include "app/field/PotObject.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/rigs/RectHolder.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/device/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/player.pb.h"
#include "support/TextInk.h"
#include "support/UiSearch.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace Verant::Pomlet {
namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The player's casts as they are sent, asked for and refused, with a second player in the room.
class ParkTrickCastJourney : public ParkGameJourney {
protected:
    void Submit()
    {
        Input::Send(KeyInput{Key::Enter});
        Advance(0.3);
    }

    /// Types a trick's command into the chat bar, which then asks for what the trick needs under the trick's own
    /// description, without the chat's hint; the picture of the question is `picture`.
    void TypeCommand(const std::string& command, std::string_view asks, const std::string& picture)
    {
        Tap("chatButton");
        WaitFor("chatInputField");
        Input::SendText(command);
        Submit();
        WaitForText(asks);
        Advance(0.5);
        Screenshot(picture);
        EXPECT_FALSE(ShowsText("ひとことを入力"))
            << "the chat's hint is no way to ask for what " << command << " needs";
    }

    void Erase(int characters)
    {
        for (int index = 0; index < characters; ++index)
            Input::Send(KeyInput{Key::Backspace});
        Advance(0.1);
    }

    /// Draws the footer's trick panel out to its full height and taps a spell.
    void Cast(const std::string& spell)
    {
        // The panel folds down to its first row after a while; a spell below it is there but out of reach.
        const auto reachable = [&] {
            return std::ranges::any_of(UiSearch::ShownTexts(), [&](const UiSearch::ShownText& shown) {
                return shown.text == spell && UiSearch::AccessTo(*shown.node).point;
            });
        };
        if (!reachable()) {
            Tap("spellSwitch");
            Advance(0.6);
        }
        TapText(spell);
        Advance(0.3);
    }

    static bool Heard(const std::vector<std::string>& lines, std::string_view act)
    {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(act); });
    }

    /// The ids of the piles of droppings lying in the gate's room, as the server keeps them.
    std::vector<std::string> Piles(const std::string& roomId)
    {
        std::vector<std::string> ids;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& entry : Sandbox::Park::Rooms(context).rooms[roomId].state)
                if (entry.has_object_entry() && entry.object_entry().item_id() == "9100-0-002-CU")
                    ids.push_back(entry.entry_id());
        });
        return ids;
    }

    /// The cell the server keeps for the first pile in the room, the one a newcomer lays it on.
    CellPosition StoredPileCell(const std::string& roomId)
    {
        CellPosition cell{};
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& entry : Sandbox::Park::Rooms(context).rooms[roomId].state)
                if (entry.has_object_entry() && entry.object_entry().item_id() == "9100-0-002-CU") {
                    const auto position = nlohmann::json::parse(entry.additinal_json()).at("position");
                    cell = {position.at("x").get<int>(), position.at("y").get<int>(), position.at("z").get<int>()};
                    return;
                }
        });
        return cell;
    }

    std::int64_t Dd() { return sandbox.State<stored::Wallet>().free_dd() + sandbox.State<stored::Wallet>().paid_dd(); }
};

TEST_F(ParkTrickCastJourney, ATypedTimeAsksForItsSecondsRefusesTooManyAndPlaysForTheRoom)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Advance(1);

    // The command is not said: the bar asks for the seconds instead.
    TypeCommand("チクタク", "設定したい秒数を5〜60の間で入力してください", "time-asks");
    EXPECT_FALSE(Heard(mimi.HeardUntilNow(), "/cht")) << "a trick's word is no chat line";

    Input::SendText("61");
    Submit();
    WaitForText("hintText", "規定の時間を超えています");
    Screenshot("time-too-long");
    // The refusal's balloon stands above the description of what is asked, which stays readable beneath it.
    const std::optional<Rect> asked = LetterBounds(*Find("descriptionLabel")->Get<Text>());
    ASSERT_TRUE(asked);
    EXPECT_FALSE(Find("hintBalloon")->Get<RectTransform>()->WorldBounds().Overlaps(*asked));
    Erase(2);
    Input::SendText("30");
    Submit();
    RunUntil([&] { return !IsShown("chatInputField"); }, "the bar put away");
    EXPECT_TRUE(mimi.Hears("/ht", park->Handler()->Players().Self()->MyCode())) << "the other player hears the trick";
    Advance(1);
    Screenshot("time-runs");

    // The next chat line has the chat's hint again.
    Tap("chatButton");
    WaitForText("wordCount", "0/20");
    EXPECT_TRUE(ShowsText("ひとことを入力"));
}

TEST_F(ParkTrickCastJourney, AClubTrickWaitsForMembersAndSaysSo)
{
    EnterThePark();
    // Typed as its word, as a player who knows it would.
    Tap("chatButton");
    WaitFor("chatInputField");
    Input::SendText("キラリン");
    Submit();
    WaitForText("V.O.X.クラブ会員さま先行配布技につきお使いいただくことができません");
    Screenshot("members-first");
}

// The server ends the room's send stream when it cannot save a cast. The player, who does nothing more, is told at
// once that the room is lost and led home, rather than left in a room that no longer takes what it does.
TEST_F(ParkTrickCastJourney, ACastThatTheServerCannotSaveEndsTheVisitWithTheRoomsNotice)
{
    EnterThePark();
    const std::int64_t before = Dd();
    Cast("ポロリ");
    WaitForText("50dd");
    sandbox.FailWrites();
    TapText("50dd");
    WaitForText("マイアイランドへ戻ります");
    EXPECT_EQ(Dd(), before) << "the cast that was not saved cost nothing";
    Advance(1);
    Screenshot("cast-lost");
    while (IsShown("okButton")) {
        Tap("okButton");
        Advance(0.5);
    }
    WaitForHome();
}

// The balance comes down while the player chooses how much to drop; however the amounts are put aside, by the close
// button or by a flick down, it goes back up with its buttons working, and nothing is cast.
TEST_F(ParkTrickCastJourney, PuttingTheDroppingsAsideGivesTheHeaderBack)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::int64_t before = Dd();
    const auto ways = std::vector<std::pair<std::string, std::function<void()>>>{
        {"close", [&] { Tap("ddCloseButton"); }},
        {"flick", [&] { Flick("ddBackground", {0, -200}); }},
    };
    for (const auto& [way, putAside] : ways) {
        SCOPED_TRACE(way);
        Cast("ポロリ");
        WaitForText("50dd");
        const Ref<GlobalHeader> header = park->Handler()->GetGlobalHeader();
        ASSERT_TRUE(header);
        EXPECT_TRUE(header->IsShowHeader());
        const Ref<Node> amounts = Find("ddPanel");
        putAside();
        RunUntil([&] { return !amounts->IsActiveInHierarchy(); }, "the amounts put aside");
        RunUntil([&] { return !header->IsShowHeader(); }, "the balance gone back up", 3);
        EXPECT_TRUE(Find("vereraTab")->FindDescendant("button")->Get<Q7Button>()->IsInteractable());
        Screenshot("put-aside-" + way);
    }
    EXPECT_EQ(Dd(), before);
}

TEST_F(ParkTrickCastJourney, DroppingsCostTheCasterOnceAndTheOtherPlayerPicksThemUp)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::int64_t before = Dd();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Advance(1);

    Cast("ポロリ");
    WaitForText("50dd");
    Screenshot("droppings-panel");
    TapText("50dd");
    RunUntil([&] { return !Piles(mimi.RoomId()).empty(); }, "the server's pile");
    EXPECT_EQ(Dd(), before - 50);
    RunUntil([&] { return room.GetAreaStateObjectHandler()->Objects().size() == 1; }, "the pile in the room", 15);
    // The pile lies among the room's objects, sorted by its cell as a newcomer lays it: over a bench or another
    // standing object whose ground holds the cell, whichever cell the cast draws.
    const Ref<PotObject> dropped = room.GetAreaStateObjectHandler()->Objects().front().potObject.Lock();
    ASSERT_TRUE(dropped);
    const CellPosition pileCell = StoredPileCell(mimi.RoomId());
    const Vec3 pileSpot = Cell::ToScreenSpace(pileCell);
    EXPECT_EQ(dropped->SortOrder(), room.GetAreaStateObjectHandler()->OrderToLieAt(pileSpot));
    EXPECT_GE(dropped->SortOrder(), Cell::CalculateOrderInLayer(pileSpot));
    Screenshot("droppings-lie");
    // Those who saw it fall see it where a newcomer lays it: on the cell the server keeps.
    const Ref<PotObject> lying = room.GetAreaStateObjectHandler()->Objects().front().potObject.Lock();
    ASSERT_TRUE(lying);
    const Vec3 shown = lying->GetNode().WorldPosition();
    const Vec3 stored = Cell::ToScreenSpace(StoredPileCell(mimi.RoomId()));
    EXPECT_NEAR(shown.x, stored.x, 1e-3);
    EXPECT_NEAR(shown.y, stored.y, 1e-3);

    // The other player picks it up: it is gone from the room for everybody, and paid once.
    const std::string pile = Piles(mimi.RoomId()).front();
    mimi.Send(Park::ParkChatRoomObjectPickupMessage("", pile, 1000));
    RunUntil([&] { return room.GetAreaStateObjectHandler()->Objects().empty(); }, "the pile picked up");
    RunUntil([&] { return mimi.Player().State<stored::Wallet>().free_dd() >= 50; }, "the pick-up paid");
    EXPECT_TRUE(Piles(mimi.RoomId()).empty());
    Screenshot("droppings-gone");
}

// The player plants a word on everyone in the room, the caster too, who is told so as every target is; the header
// shows the word to the caster alone, as typed, and when the other player says it the bomb goes off on her pair.
TEST_F(ParkTrickCastJourney, AWordsBombIsPlantedOnEveryoneInTheRoomAndGoesOffOnTheOneWhoSaysIt)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.StandAt({30, 26, 0}, {34, 27, 0});
    Ref<Park::ParkPlayer> target;
    RunUntil(
        [&] {
            target = room.Players().Get(mimi.Player().Mycode());
            return target && target->Appeared().Value() && target->Ready() && room.Players().IsSelfReady();
        },
        "Mimi jumped in");
    Advance(1);

    TypeCommand("ドカン", "爆発させたい言葉を入力してください", "bomb-asks");
    Input::SendText("<b>りんご</b>");
    Submit();
    RunUntil([&] { return mimi.Hears("/ht", room.Players().Self()->MyCode()); }, "the other player told of the cast");
    WaitForText("noticeLabel", "<b>りんご</b>");
    Advance(0.5);
    Screenshot("bomb-planted");
    const Ref<Park::ParkPlayer> caster = room.Players().Self();
    WaitForText(caster->UserData()->hm_eq().hom_name() + "さんが\n爆弾をしかけました");
    const auto bombs = room.GetZodOvodiActionHandler()->GetRunningZodOvodiActions(Park::ZodOvodiActionType::WordsBomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_THAT(bombs.front()->Parameters().TargetPlayerMycodeList(),
                testing::UnorderedElementsAre(caster->MyCode(), mimi.Player().Mycode()));

    mimi.Say("<b>りんご</b>");
    RunUntil(
        [&] { return !room.GetZodOvodiActionHandler()->RunningZodOvodiExists(Park::ZodOvodiActionType::WordsBomb); },
        "the bomb gone off");
    for (const int frame : {1, 2, 3}) {
        Advance(0.15);
        Screenshot("bomb-goes-off-" + std::to_string(frame));
    }
    // What set it off is still said over her, as typed, though without the balloon's sound.
    ASSERT_TRUE(target->Diz() && target->Diz()->MessageBalloon());
    EXPECT_TRUE(target->Diz()->MessageBalloon()->GetNode().IsActiveInHierarchy());
    // The tags she typed are shown, not applied.
    EXPECT_EQ(target->Diz()->MessageBalloon()->ShownText(), "<lt>b>りんご<lt>/b>");

    // Mimi plants one on the player, who is told so and sets it off by saying the word.
    const std::string self = room.Players().Self()->MyCode();
    mimi.Send(
        Park::ParkChatRoomZodOvodiMessage("", Park::ZodOvodiActionParameters::CreateForWordsBomb(
                                                  "trick-bomb", mimi.Player().Mycode(), "ドカン", "みかん", {self})
                                                  .ToJson()));
    WaitForText("ミミさんが\n爆弾をしかけました");
    RunUntil(
        [&] { return room.GetZodOvodiActionHandler()->RunningZodOvodiExists(Park::ZodOvodiActionType::WordsBomb); },
        "Mimi's bomb");
    Tap("chatButton");
    WaitFor("chatInputField");
    Input::SendText("みかん");
    Submit();
    RunUntil(
        [&] { return !room.GetZodOvodiActionHandler()->RunningZodOvodiExists(Park::ZodOvodiActionType::WordsBomb); },
        "the bomb gone off on the player");
    for (const int frame : {1, 2, 3, 4, 5, 6}) {
        Advance(0.1);
        Screenshot("own-bomb-goes-off-" + std::to_string(frame));
    }
}

// The words of a sign are asked for under their own description, and the sign stands in the room with them.
TEST_F(ParkTrickCastJourney, ATaughtSignAsksForItsWordsUnderItsOwnDescription)
{
    // The sign is learnt at the fourth level.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(4);
    });
    const Ref<ParkScene> park = EnterThePark();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Advance(1);

    TypeCommand("オシエテ", "伝えたい言葉を入力してください", "teach-asks");
    Input::SendText("こんにちは");
    Submit();
    RunUntil([&] { return mimi.Hears("/ht", park->Handler()->Players().Self()->MyCode()); },
             "the other player told of the sign");
    WaitForText("こんにちは");
    Advance(0.5);
    Screenshot("teach-stands");
}

TEST_F(ParkTrickCastJourney, APlayerWhoComesInSeesTheRoomWideTrickStillRunning)
{
    // The other player sets a timer in the gate before the player comes.
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        "", Park::ZodOvodiActionParameters::CreateForTime("trick-time", "", "チクタク", 40).ToJson()));
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    RunUntil([&] { return room.GetZodOvodiActionHandler()->RunningZodOvodiExists(Park::ZodOvodiActionType::Time); },
             "the timer replayed from the room's state");
    Advance(1);
    Screenshot("timer-replayed");
    EXPECT_TRUE(room.GetZodOvodiActionHandler()->GetRunningZodOvodiActions(mimi.Player().Mycode()).size() == 1);
}

// Another player's key leads into their secret room, which the header names after its owner as they typed their name.
TEST_F(ParkTrickCastJourney, AnotherPlayersKeyLeadsIntoTheirSecretRoomNamedAfterThemAsTyped)
{
    const Ref<ParkScene> park = EnterThePark();
    const Ref<ParkHandlerBase> gate = park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.Player().Edit([](Sandbox::Player player) {
        auto& profile = player.State<stored::Profile>();
        profile.set_hom_name("<b>{0}Mimi</b>");
        profile.mutable_level()->set_level(10);
    });
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        "", Park::ZodOvodiActionParameters::CreateForKey("trick-key", mimi.Player().Mycode(), "", "", {26, 22, 0},
                                                         "AREA_001_S", "<b>{0}Mimi</b>")
                .ToJson()));
    RunUntil([&] { return gate->GetAreaStateObjectHandler()->Objects().size() == 1; }, "the key in the room", 15);
    StandStill(*gate);
    Advance(1);
    Screenshot("key-lies");

    const Ref<PotObject> key = gate->GetAreaStateObjectHandler()->Objects().front().potObject.Lock();
    ASSERT_TRUE(key);
    const Rect area = key->GetNode().Get<RectHolder>()->GetHitAreaRect();
    TapAt(Vec2(gate->MainCamera()->WorldToScreen(Vec3(area.x + area.width / 2, area.y + area.height / 2, 0))));
    const Ref<ParkScene> secret = WaitForNextRoom(gate, "the pair in the key's room");
    EXPECT_EQ(secret->Handler()->CurrentRoomData().AreaId, "AREA_001_S");
    WaitForText("<b>{0}Mimi</b>さんのひみつのへや");
    Screenshot("key-room");
}

// Mimi, in her secret room with the player who came through her key, blocks the player: the player is led back out to
// the room where her key lies, as the room's way out leads, not into a room of the secret area that no key opened, and
// finds it as after any break, without her.
TEST_F(ParkTrickCastJourney, APlayerBlockedInASecretRoomIsLedBackToTheRoomWhereItsKeyLies)
{
    const Ref<ParkScene> park = EnterThePark();
    const Ref<ParkHandlerBase> gate = park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.Player().Edit([](Sandbox::Player player) { player.State<stored::Profile>().mutable_level()->set_level(10); });
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        "", Park::ZodOvodiActionParameters::CreateForKey("trick-key", mimi.Player().Mycode(), "", "", {26, 22, 0},
                                                         "AREA_001_S", "ミミ")
                .ToJson()));
    RunUntil([&] { return gate->GetAreaStateObjectHandler()->Objects().size() == 1; }, "the key in the room", 15);
    StandStill(*gate);
    Advance(1);
    const Ref<PotObject> key = gate->GetAreaStateObjectHandler()->Objects().front().potObject.Lock();
    ASSERT_TRUE(key);
    const Rect area = key->GetNode().Get<RectHolder>()->GetHitAreaRect();
    TapAt(Vec2(gate->MainCamera()->WorldToScreen(Vec3(area.x + area.width / 2, area.y + area.height / 2, 0))));
    const Ref<ParkScene> secret = WaitForNextRoom(gate, "the pair in the key's room");
    const Ref<ParkHandlerBase> keyRoom = secret->Handler();
    WaitForText("ミミさんのひみつのへや");
    mimi.EnterArea("AREA_001_S", keyRoom->RoomId());
    mimi.Join();
    ASSERT_EQ(mimi.RoomId(), keyRoom->RoomId());
    StandInTheGate(mimi, *keyRoom);

    EXPECT_EQ(BlockedBy(mimi), "/exit") << "her room hears the player go";
    const Ref<ParkScene> next = WaitForNextRoom(keyRoom, "the pair out of her room");
    const ParkHandlerBase& room = *next->Handler();
    Advance(1);
    Screenshot("blocked-out");
    EXPECT_EQ(room.RoomId(), gate->RoomId()) << "back in the room where her key lies";
    EXPECT_FALSE(ShowsText("ミミさんのひみつのへや"));
    EXPECT_FALSE(room.Players().Get(mimi.Player().Mycode()));
    EXPECT_EQ(SeatedOnTheServer(), room.RoomId());
    EXPECT_FALSE(ShowsText("通信エラー"));
}

} // namespace
} // namespace Verant::Pomlet
