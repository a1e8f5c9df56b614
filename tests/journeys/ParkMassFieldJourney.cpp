#include "support/game/ParkGameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/home/PotMainOperationScene.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldHandler.h"
#include "app/park/massfield/ParkMassFieldHomImage.h"
#include "app/park/massfield/ParkMassFieldHomOperator.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/virtual/ParkVirtualCharacter.h"
#include "app/park/virtual/ParkVirtualProfileLayers.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/park/zodovodi/action/GhostEffectComponent.h"
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "app/profile/MiniProfileLayer.h"
#include "app/rigs/RectHolder.h"
#include "chatgen1/chatlog/chatlog.client.h"
#include "chatgen1/chatroom/chatroom.client.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sortable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Scenes.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/upload.pb.h"
#include "support/Steps.h"
#include "support/game/ParkRoomGuest.h"
#include "support/game/SecondPlayer.h"
// After the scene, whose services name the game's namespace.
#include "app/field/overhead/VizirivOverhead.h"
#include "app/park/player/ParkPomlet.h"
#include "app/rigs/avatar/Diz.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <functional>

namespace Verant::Pomlet {

namespace {

using Park::MassFieldParkPlayer;
using Park::ParkMassFieldHandler;
using Park::ParkMassFieldHomOperator;
using Park::ParkMassFieldThumbnail;
using Park::ParkScene;

constexpr std::string_view MassFieldArea = "AREA_001_M";

/// The wide meadow, where many players meet: each Diz is a picture in a slot of the panels, the creatures walk.
class ParkMassFieldJourney : public ParkGameJourney {
protected:
    Ref<ParkMassFieldHandler> EnterTheField()
    {
        StartOnTheIsland();
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=" + std::string(MassFieldArea));
        const Ref<ParkScene> park = WaitForRoom("the pair in the field");
        const Ref<ParkMassFieldHandler> field = park->Handler().As<ParkMassFieldHandler>();
        EXPECT_TRUE(field) << "the meadow is a mass field";
        return field;
    }

    /// The player's connection to the chat breaks under the field, as a network that fails, and the field finds itself
    /// again; `meanwhile` runs once it has broken.
    void BreakTheConnectionUntilTheFieldJoinsAgain(ParkMassFieldHandler& field,
                                                   const std::function<void()>& meanwhile = {})
    {
        const int joins = sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom);
        std::uint64_t mid = 0;
        sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
        sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
        if (meanwhile)
            meanwhile();
        RunUntil(
            [&] {
                return sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom) > joins &&
                       field.GetChatRoomHandler()->IsJoined();
            },
            "the field joined again");
    }

    /// The other player comes into the field and says where its pair stands and which slot it holds.
    Ref<MassFieldParkPlayer> ComeIn(ParkRoomGuest& other, const ParkMassFieldHandler& field)
    {
        const int slot = other.EnterArea(std::string(MassFieldArea));
        other.Join();
        other.StandAt({slot, 0, 0}, {30, 30, 0});
        Ref<MassFieldParkPlayer> found;
        RunUntil(
            [&] {
                found = field.Players().Get(other.Player().Mycode()).As<MassFieldParkPlayer>();
                return found && found->IsAppeared() && found->Ready();
            },
            "the other player in the field");
        EXPECT_EQ(found->PlayerIndex(), slot);
        return found;
    }

    static bool Pictured(const ParkMassFieldThumbnail& slot)
    {
        return slot.HomImage()->HasPicture() && slot.HomImage()->Figure().IsActiveInHierarchy();
    }

    void TapSlot(const ParkMassFieldHandler& field, const ParkMassFieldThumbnail& slot)
    {
        const Rect area = slot.GetRectHolder()->GetHitAreaRect();
        TapTheRoom(Vec2(field.MainCamera()->WorldToScreen({area.x + area.width / 2, area.y + area.height / 2, 0})));
    }
};

// The server restarts under the field, and before the player finds the field again another player comes in and takes
// the player's slot: back in the field, the own Diz jumps out of the slot it had and into the one that the server gives
// it now.
TEST_F(ParkMassFieldJourney, BackAfterALostConnectionTheOwnDizMovesToTheSlotThatTheServerGivesNow)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    const ParkMassFieldHomOperator& panels = *field->Panels();
    const Ref<MassFieldParkPlayer> self = field->Players().Self().As<MassFieldParkPlayer>();
    const std::string own = self->MyCode();
    ASSERT_EQ(self->PlayerIndex(), 0);
    RunUntil([&] { return Pictured(*panels.UserThumbnails()[0]); }, "the own Diz in its slot");

    sandbox.Inject(::roadmap::RoadMap::RefreshCurrentRoomInfo, Sandbox::Fault::Hold().Times(1));
    sandbox.Stop();
    sandbox.Start();
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) == 1; }, "the refresh");
    // Meanwhile another player comes in and takes the lowest slot free, the player's.
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    EXPECT_EQ(mimi.EnterArea(std::string(MassFieldArea)), 0);
    mimi.Join();
    sandbox.Release();

    RunUntil(
        [&] {
            const Ref<ParkMassFieldThumbnail>& slot = panels.UserThumbnails()[1];
            return self->PlayerIndex() == 1 && slot->MyCode() == own && Pictured(*slot);
        },
        "the own Diz in its new slot");
    EXPECT_NE(panels.UserThumbnails()[0]->MyCode(), own) << "the old slot is not the player's any more";
    RunUntil([&] { return field->GetChatRoomHandler()->IsJoined(); }, "the field joined again");
    Advance(1);
    Screenshot("new-slot");
}

// A crowd keeps the server busy: it may take the player's join of the room's stream seconds after the player's first
// lines reach it, and it refuses a line from a player who has not joined yet. The player says nothing in the room
// before it has heard that its join was taken, so that the others learn where its creature stands.
TEST_F(ParkMassFieldJourney, APlayerWhoseJoinTheServerTakesLateStillTellsTheOthersWhereItsCreatureStands)
{
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.EnterArea(std::string(MassFieldArea));
    mimi.Join();
    const int joins = sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom);
    // Longer than the server waits for a join before it refuses the lines that the player says first.
    sandbox.Inject(::chatstream::ChatStream::JoinChatRoom, Sandbox::Fault::Delay(std::chrono::seconds(5)));
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    EXPECT_TRUE(mimi.Hears("/init", field->Players().Self()->MyCode()));
    EXPECT_EQ(sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom), joins + 1) << "joined once";
}

// The room found again after the player's streams broke lists everybody in it, who are set up where they are not yet:
// another player already in the field keeps the one creature that it had.
TEST_F(ParkMassFieldJourney, BackAfterItsStreamsBrokeTheFieldShowsAnotherPlayersCreatureOnce)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string uid = ComeIn(mimi, *field)->Pomlet()->PomletUid();
    const auto creaturesOfMimi = [&] {
        return std::ranges::count_if(
            field->SceneTransform()->GetAllInChildren<Park::ParkPomlet>(Search::IncludeInactive),
            [&](const Ref<Park::ParkPomlet>& pomlet) { return pomlet->PomletUid() == uid; });
    };
    ASSERT_EQ(creaturesOfMimi(), 1);

    BreakTheConnectionUntilTheFieldJoinsAgain(*field);
    Advance(3);
    EXPECT_EQ(creaturesOfMimi(), 1);
}

// A fetch of the log's newest comments that a broken connection takes with it cannot tell what became of it: the
// player is told so and taken back to the title.
TEST_F(ParkMassFieldJourney, ALogFetchThatABrokenConnectionTakesWithItEndsTheVisitOnTheTitle)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    ComeIn(mimi, *field);
    const int fetches = sandbox.CallCount(::chatlog::ChatLog::GetChatLog);
    sandbox.Inject(::chatlog::ChatLog::GetChatLog, Sandbox::Fault::Delay(std::chrono::seconds(3)));
    mimi.Say("abcdefg");
    RunUntil([&] { return sandbox.CallCount(::chatlog::ChatLog::GetChatLog) > fetches; }, "the log's fetch");

    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
    sandbox.ClearFaults();
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    TapText("OK");
    WaitFor("startButton");
}

TEST_F(ParkMassFieldJourney, AnotherPlayersCreatureInTheFieldOpensItsRecord)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<MassFieldParkPlayer> visitor = ComeIn(mimi, *field);
    TapCreature(*field, *visitor->Pomlet());
    WaitForText("バイオレコード");
    EXPECT_TRUE(ShowsText(visitor->UserData()->pom_sts().pomlet_name()));
    Advance(0.5);
    Screenshot("record");
}

TEST_F(ParkMassFieldJourney, EveryDizStandsInItsSlotItsWordsFitTheBalloonAndItsSlotOpensItsProfile)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    const ParkMassFieldHomOperator& panels = *field->Panels();
    const auto& self = *field->Players().Self().As<MassFieldParkPlayer>();
    const std::string own = self.MyCode();
    ASSERT_EQ(self.PlayerIndex(), 0) << "the first in the field takes the first slot";
    EXPECT_FALSE(self.Diz()) << "no avatar walks in the field";
    ASSERT_TRUE(self.Pomlet());
    EXPECT_GE(self.Pomlet()->GetNode().WorldPosition().y, panels.PomletLiftLimit()->WorldPosition().y)
        << "the pair starts above the panels";
    const ParkMassFieldThumbnail& ownSlot = *panels.UserThumbnails()[0];
    RunUntil([&] { return Pictured(ownSlot); }, "the own Diz in its slot");
    EXPECT_EQ(ownSlot.MyCode(), own);

    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<MassFieldParkPlayer> visitor = ComeIn(mimi, *field);
    const ParkMassFieldThumbnail& mimiSlot = *panels.UserThumbnails()[visitor->PlayerIndex()];
    RunUntil([&] { return Pictured(mimiSlot); }, "mimi's Diz in her slot");
    EXPECT_EQ(mimiSlot.MyCode(), "MIMI0001");
    Advance(1);
    Screenshot("crowd");

    // The balloon of a slot shows six units of width; the log keeps the whole line.
    mimi.Say("abcdefg");
    RunUntil([&] { return mimiSlot.MessageBalloon()->ShownText() == "abcdef…"; }, "the shortened balloon");
    Advance(1);
    Screenshot("balloon");

    // Her balloons rise over her slot, and over her creature as anywhere.
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        mimi.Player().Mycode(),
        Park::ZodOvodiActionParameters::CreateForSpotEffect("trick-balloon", mimi.Player().Mycode(), "").ToJson()));
    const auto onSlot = [&] {
        const Ref<Node> shown = mimiSlot.ZodOvodiParent()->FindDescendant("balloon_h", Search::ActiveOnly);
        return shown && !shown->IsDestroyed();
    };
    RunUntil(onSlot, "the balloons over her slot");
    Advance(0.6);
    Screenshot("trick");
    RunUntil([&] { return !onSlot(); }, "the balloons gone", 10);

    // Her ghost floats behind her creature, there being no avatar to float beside.
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        mimi.Player().Mycode(),
        Park::ZodOvodiActionParameters::CreateForGhost("trick-ghost", mimi.Player().Mycode(), "", 4242).ToJson()));
    RunUntil(
        [&] { return static_cast<bool>(visitor->Pomlet()->GetNode().GetInChildren<Park::GhostEffectComponent>()); },
        "the ghost behind her creature");
    Advance(0.5);
    const auto ghost = visitor->Pomlet()->GetNode().GetInChildren<Park::GhostEffectComponent>();
    for (const Ref<SpriteMesh>& part :
         visitor->Pomlet()->GetNode().GetAllInChildren<SpriteMesh>(Search::IncludeInactive))
        EXPECT_GT(ghost->ImageTransform().WorldPosition().z, part->Depth()) << "every part of her creature is in front";
    Screenshot("ghost");

    TapSlot(*field, mimiSlot);
    WaitFor<MiniProfileLayer>();
    Screenshot("profile");
}

// A cupid's arrow aimed at another player's slot flies at the Diz in it: the cast names the player and no creature,
// where it named the player's creature, at which every client then shot it.
TEST_F(ParkMassFieldJourney, ACupidsArrowAimedAtAnotherPlayersSlotNamesTheirDizAndNotTheirCreature)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<MassFieldParkPlayer> visitor = ComeIn(mimi, *field);
    const ParkMassFieldThumbnail& mimiSlot = *field->Panels()->UserThumbnails()[visitor->PlayerIndex()];
    RunUntil([&] { return Pictured(mimiSlot); }, "mimi's Diz in her slot");

    const Ref<Park::ParkPlayer> self = field->Players().Self();
    RunUntil([&] { return self->Ready() && !self->RunningTaskExists(); }, "the own pair at rest");
    const Ref<Park::ZodOvodiActionHandler> tricks = field->GetZodOvodiActionHandler();
    tricks->ActivateZodOvodi("trick-cupid", "", "");
    Advance(0.5);
    Screenshot("choosing a target");
    TapSlot(*field, mimiSlot);
    std::vector<Ref<Park::ZodOvodiAction>> arrows;
    RunUntil(
        [&] {
            arrows = tricks->GetRunningZodOvodiActions(Park::ZodOvodiActionType::CupidArrow);
            return !arrows.empty();
        },
        "the arrow on its way");
    const Park::ZodOvodiActionParameters& cast = arrows.front()->Parameters();
    EXPECT_EQ(cast.TargetPlayerMycodeList(), std::vector<std::string>{"MIMI0001"});
    EXPECT_TRUE(cast.TargetPomletList().empty()) << "the arrow names no creature";
    EXPECT_EQ(cast.AdditionalParameters().TryGetPomletLevel(), 1);
    // The trick list that the pick brought back goes again after a second, and the arrow is on its way to her slot.
    Advance(1.5);
    Screenshot("arrow at a slot");

    // It lands with its hit and its heart over her slot, where the panels would hide them.
    const Ref<ParkScene> park = WaitFor<ParkScene>();
    std::vector<Ref<Park::ZodOvodiActionEffectComponent>> landed;
    RunUntil(
        [&] {
            landed.clear();
            for (const auto& effect : park->GetNode().GetAllInChildren<Park::ZodOvodiActionEffectComponent>())
                if (effect->GetNode().Name().starts_with("cupid_h"))
                    landed.push_back(effect);
            return landed.size() == 2;
        },
        "the hit and the heart");
    Advance(0.2);
    Screenshot("hit over her slot");
    const ParkMassFieldThumbnail::SortInfo over = mimiSlot.GetZodOvodiSortInfo();
    for (const Ref<Park::ZodOvodiActionEffectComponent>& effect : landed) {
        const Ref<SortingGroup> group = effect->GetNode().Get<SortingGroup>();
        ASSERT_TRUE(group) << effect->GetNode().Name();
        EXPECT_EQ(group->GetSortingLayer(), SortingLayer(over.SortingLayerName)) << effect->GetNode().Name();
        EXPECT_EQ(group->SortingOrder(), over.OrderInLayer + 1) << effect->GetNode().Name();
    }
}

// Whatever a slot's Diz says stays in the window, also over the slots at the ends of the rows, where a balloon centred
// over its Diz would run off the window's edge and cut the words.
TEST_F(ParkMassFieldJourney, TheBalloonOverEverySlotStaysInTheWindow)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    const ParkMassFieldHomOperator& panels = *field->Panels();
    RunUntil([&] { return Pictured(*panels.UserThumbnails()[0]); }, "the own Diz in its slot");
    const int slots = static_cast<int>(panels.UserThumbnails().size());
    ASSERT_EQ(slots, ParkMassFieldHomOperator::MaxUserNum);
    for (int index = 0; index < slots; ++index)
        field->Panels()->ShowMessage(index, "おさんぽ日和だね", false, {}, false);
    Advance(1);
    Screenshot("balloons");
    const float width = field->MainCamera()->PixelSize().x;
    for (int index = 0; index < slots; ++index) {
        const Park::ParkMessageBalloon& balloon = *panels.UserThumbnails()[index]->MessageBalloon();
        ASSERT_TRUE(balloon.IsActive()) << "slot " << index;
        const Rect shown = balloon.Panel().ScreenBounds();
        EXPECT_GE(shown.Min().x, 0) << "the balloon over slot " << index << " runs off the left edge";
        EXPECT_LE(shown.Max().x, width) << "the balloon over slot " << index << " runs off the right edge";
    }
}

// While the trick list is open the slots along the bottom give way to it, and the own Diz, mirrored, stands on the
// stage that slides in at the right edge; closing the list takes it out again and brings the slots back.
TEST_F(ParkMassFieldJourney, TheTrickListSlidesTheSlotsAwayAndTheOwnDizInBesideIt)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    const ParkMassFieldHomOperator& panels = *field->Panels();
    RunUntil([&] { return Pictured(*panels.UserThumbnails()[0]); }, "the own Diz in its slot");
    const ParkMassFieldThumbnail& beside = *panels.SelfThumbnail();
    const auto onScreen = [&] {
        const Vec2 at = Vec2(field->MainCamera()->WorldToScreen(beside.GetNode().WorldPosition()));
        return at.x > 0 && at.x < field->MainCamera()->PixelSize().x;
    };
    EXPECT_FALSE(onScreen()) << "the own stage waits beyond the right edge";

    Tap("openSpellButton");
    RunUntil([&] { return panels.IsSubPanelMode(); }, "the trick list open");
    Advance(0.5);
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(Pictured(beside)) << "the stage beside the list shows the own Diz";
    EXPECT_TRUE(beside.HomImage()->IsFlipped());
    EXPECT_FALSE(panels.UserThumbnails()[0]->GetNode().IsActiveInHierarchy()) << "the slots gave way";
    // What the player says shows over the stage beside the list, inside the window.
    field->Panels()->ShowMessage(0, "おさんぽ日和だね", false, {}, true);
    Advance(1);
    const Rect balloon = beside.MessageBalloon()->Panel().ScreenBounds();
    EXPECT_GE(balloon.Min().x, 0);
    EXPECT_LE(balloon.Max().x, field->MainCamera()->PixelSize().x) << "the own balloon stands out of the window";
    Screenshot("trick-list");

    Tap("spellCloseButton");
    RunUntil([&] { return !panels.IsSubPanelMode(); }, "the trick list closed");
    Advance(0.5);
    EXPECT_FALSE(onScreen());
    EXPECT_TRUE(Pictured(*panels.UserThumbnails()[0])) << "the slots are back";
}

// With the trick list closed the own stage waits beyond the right edge, and what the player says shows over the own
// slot alone, where the stage's balloon, which grows to its left, stood at the window's edge over nothing, cut off.
// The stage that comes in with the list shows the words still being read, and takes them out with it.
TEST_F(ParkMassFieldJourney, TheOwnWordsShowOverTheOwnSlotWhileTheStageWaitsOutOfSight)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    const ParkMassFieldHomOperator& panels = *field->Panels();
    RunUntil([&] { return Pictured(*panels.UserThumbnails()[0]); }, "the own Diz in its slot");
    const ParkMassFieldThumbnail& beside = *panels.SelfThumbnail();
    field->Panels()->ShowMessage(0, "おさんぽ", false, {}, true);
    Advance(1);
    Screenshot("own-words");
    EXPECT_TRUE(panels.UserThumbnails()[0]->MessageBalloon()->IsActive()) << "the own slot shows the words";
    EXPECT_FALSE(beside.MessageBalloon()->IsActive()) << "a balloon stands over the stage out of sight";

    Tap("openSpellButton");
    RunUntil([&] { return panels.IsSubPanelMode(); }, "the trick list open");
    Advance(0.5);
    EXPECT_TRUE(beside.MessageBalloon()->IsActive()) << "the stage that came in shows the words being read";
    EXPECT_EQ(beside.MessageBalloon()->ShownText(), "おさんぽ");
    Tap("spellCloseButton");
    RunUntil([&] { return !panels.IsSubPanelMode(); }, "the trick list closed");
    EXPECT_FALSE(beside.MessageBalloon()->IsActive()) << "the words stay over the stage that went";
}

TEST_F(ParkMassFieldJourney, APlayerWhoLeavesPopsOutOfTheSlotWhichTheNextNewcomerTakes)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    const ParkMassFieldHomOperator& panels = *field->Panels();
    int mimiSlot = -1;
    {
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        mimiSlot = ComeIn(mimi, *field)->PlayerIndex();
        RunUntil([&] { return Pictured(*panels.UserThumbnails()[mimiSlot]); }, "mimi in her slot");
    }
    RunUntil([&] { return !field->Players().Get("MIMI0001"); }, "mimi gone");
    RunUntil([&] { return panels.UserThumbnails()[mimiSlot]->MyCode().empty(); }, "her slot free");
    EXPECT_FALSE(panels.UserThumbnails()[mimiSlot]->HomImage()->HasPicture());

    ParkRoomGuest sora(*this, sandbox, "sora");
    EXPECT_EQ(ComeIn(sora, *field)->PlayerIndex(), mimiSlot) << "the freed slot is the newcomer's";
}

// Mimi, beside the player in the field, blocks the player: the server seats the player in another field of the meadow,
// where the game follows it as after any break, the own Diz in the slot that the server gives there and Mimi nowhere;
// her field hears the player go and frees its slot.
TEST_F(ParkMassFieldJourney, APlayerBlockedInTheFieldIsLedIntoAnotherFieldWithoutTheBlocker)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string she = mimi.Player().Mycode();
    ComeIn(mimi, *field);
    EXPECT_EQ(BlockedBy(mimi), "/exit") << "Mimi's field hears the player go";

    const Ref<ParkScene> next = WaitForNextRoom(field, "the pair in another field");
    const Ref<ParkMassFieldHandler> other = next->Handler().As<ParkMassFieldHandler>();
    ASSERT_TRUE(other) << "still the meadow";
    EXPECT_NE(other->RoomId(), mimi.RoomId());
    EXPECT_EQ(SeatedOnTheServer(), other->RoomId());
    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    int slot = -1;
    sandbox.Edit([&](Sandbox::Context& context) {
        if (const auto* in = Sandbox::Park::RoomOf(context, mid))
            slot = Sandbox::Park::MassFieldIndexOf(*in, mid);
    });
    const Ref<MassFieldParkPlayer> own = other->Players().Self().As<MassFieldParkPlayer>();
    RunUntil([&] { return own->PlayerIndex() == slot && Pictured(*other->Panels()->UserThumbnails()[slot]); },
             "the own Diz in the slot that the server gives");
    EXPECT_FALSE(other->Players().Get(she));
    for (const Ref<ParkMassFieldThumbnail>& thumbnail : other->Panels()->UserThumbnails())
        EXPECT_NE(thumbnail->MyCode(), she) << "no slot shows the blocker";
    EXPECT_FALSE(ShowsText("通信エラー"));
    Advance(1);
    Screenshot("blocked-elsewhere");
}

// Mimi steps out of the field to dress up, and her game uploads the picture of her new look, which keeps the address
// of the one before: back in her slot, the field shows her as she is now, not the picture it had of her.
TEST_F(ParkMassFieldJourney, APlayerWhoDressesUpAndComesBackShowsHerNewPictureInHerSlot)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string file = mimi.Player().Mycode() + "_profile1.png";
    const auto uploads = [&](int size) {
        sandbox.Edit([&](Sandbox::Context& context) {
            context.Shared<stored::Image>(file).set_png(Bitmap(size, size, {200, 120, 80, 255}).EncodePng());
        });
        mimi.Player().Edit([&](Sandbox::Player player) {
            player.State<stored::Thumbnails>().set_avatar_url("sandbox://images/" + file);
        });
    };
    uploads(64);
    const int slot = ComeIn(mimi, *field)->PlayerIndex();
    const auto shownSize = [&] {
        const Ref<Sprite>& shown = field->Panels()->UserThumbnails()[slot]->HomImage()->CurrentSprite();
        return shown ? static_cast<int>(shown->Size().x) : 0;
    };
    RunUntil([&] { return shownSize() == 64; }, "her picture in her slot");

    mimi.StepOut();
    RunUntil([&] { return !field->Players().Get(mimi.Player().Mycode()); }, "Mimi out to dress up");
    uploads(96);
    mimi.ComeBack();
    mimi.StandAt({slot, 0, 0}, {30, 30, 0});
    RunUntil([&] { return shownSize() == 96; }, "her new picture in her slot");
    Advance(1);
    Screenshot("new-look");
}

TEST_F(ParkMassFieldJourney, APlayerPastTheSlotsStillComesInAndItsCreatureWalks)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    // Others fill the slots first, so that the next one who comes in has a number past them.
    const auto slots = static_cast<int>(field->Panels()->UserThumbnails().size());
    ::roadmap::ChangeChatRoomReq into;
    into.set_ar_id(std::string(MassFieldArea));
    std::vector<std::unique_ptr<SecondPlayer>> crowd;
    for (int seated = 1; seated < slots; ++seated) {
        auto& other = *crowd.emplace_back(std::make_unique<SecondPlayer>(*this, sandbox, SecondPlayer::NewAccount));
        other.Send(::roadmap::RoadMapClient(other.Invoker()).DirectJoinChatRoom(into));
    }
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const int number = mimi.EnterArea(std::string(MassFieldArea));
    ASSERT_GE(number, slots);
    mimi.Join();
    mimi.StandAt({number, 0, 0}, {30, 30, 0});
    Ref<MassFieldParkPlayer> found;
    RunUntil(
        [&] {
            found = field->Players().Get(mimi.Player().Mycode()).As<MassFieldParkPlayer>();
            return found && found->IsAppeared() && found->Ready();
        },
        "the player without a slot ready");
    EXPECT_EQ(found->PlayerIndex(), number);
    EXPECT_TRUE(found->Pomlet()->GetNode().IsActiveInHierarchy());
    for (const Ref<ParkMassFieldThumbnail>& slot : field->Panels()->UserThumbnails())
        EXPECT_NE(slot->MyCode(), mimi.Player().Mycode()) << "no slot shows it";
}

TEST_F(ParkMassFieldJourney, TheMeadowsKeeperAndHerCreatureShowTheirNamesAndTheirCards)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    const Ref<Node> keeperNode = field->SceneTransform()->FindDescendant("VirtualHomTanpopo", Search::IncludeInactive);
    const Ref<Node> creatureNode =
        field->SceneTransform()->FindDescendant("VirtualPomletWatage", Search::IncludeInactive);
    ASSERT_TRUE(keeperNode && creatureNode) << "the meadow's rug and tuft carry its characters";
    const Ref<Park::ParkVirtualHom> keeper = keeperNode->Get<Park::ParkVirtualHom>();
    const Ref<Park::ParkVirtualPomlet> creature = creatureNode->Get<Park::ParkVirtualPomlet>();
    RunUntil([&] { return keeper->Diz() && keeper->Nameplate() && creature->Nameplate(); }, "the characters built");
    EXPECT_EQ(keeper->ConnectedPomlet(), creature) << "the keeper's creature is the one her id names";
    EXPECT_TRUE(keeper->Thumbnail() && creature->Thumbnail());
    RunUntil([&] { return keeper->Nameplate()->GetNode().IsActiveInHierarchy(); }, "the keeper's name shown");
    Screenshot("keeper");

    // Where no creature stands in front of her, which would take the tap first, as the players' do. The figures stand
    // still and the own creature is set down away from her; one that stands all over her is set a few steps aside,
    // where the player would tap once it walked on.
    StandStill(*field);
    const Vec3 her = keeper->Diz()->GetNode().WorldPosition();
    field->Players().Self()->Pomlet()->SetPosition({her.x - 5, her.y - 1, her.z});
    const Rect area = keeper->Diz()->GetNode().GetInChildren<RectHolder>(Search::IncludeInactive)->GetHitAreaRect();
    const auto onHer = [&](float across, float up) {
        return Vec2(field->MainCamera()->WorldToScreen({area.x + area.width * across, area.y + area.height * up, 0}));
    };
    const auto clearPoint = [&]() -> std::optional<Vec2> {
        for (const float up : Steps(0.9f, 0.1f, -0.1f))
            for (const float across : {0.5f, 0.3f, 0.7f})
                if (const Vec2 at = onHer(across, up); !field->GetHitPomlet(at))
                    return at;
        return std::nullopt;
    };
    std::optional<Vec2> clear = clearPoint();
    for (int moved = 0; moved < 4 && !clear; ++moved) {
        if (const Ref<Park::ParkPomlet> covering = field->GetHitPomlet(onHer(0.5f, 0.5f)))
            covering->GetNode().SetWorldPosition(covering->GetNode().WorldPosition() + Vec3(3, 0, 0));
        Step();
        clear = clearPoint();
    }
    ASSERT_TRUE(clear) << "some of her stands clear";
    TapTheRoom(*clear);
    WaitFor<Park::ParkVirtualMiniProfileLayer>();
    WaitForText(Localized("タンポポ"));
    Advance(1);
    Screenshot("keeper-card");
    // Her card's words are the scene's own, shown in the player's language as it changes.
    LocalizeManager::Instance().SetCurrentLang("en");
    WaitForText("homName", "Tanpopo");
    WaitForText("treeName", "Fluff Tree");
    Screenshot("keeper-card-en");
    LocalizeManager::Instance().SetCurrentLang("ja");
    WaitForText("homName", Localized("タンポポ"));
}

// A drag that takes the own creature down to the panels lets it go at their line, where it lands; the rest of that
// drag, back up the field, moves the view alone and leaves the creature where it was let go.
TEST_F(ParkMassFieldJourney, ACreatureDraggedDownToThePanelsIsLetGoAtTheirLineAndTheRestOfTheDragLeavesIt)
{
    const Ref<ParkMassFieldHandler> field = EnterTheField();
    StandStill(*field);
    const Camera& camera = *field->MainCamera();
    const Ref<IslandPomlet> pomlet = field->Players().Self()->Pomlet();
    ASSERT_TRUE(pomlet);
    const float line = field->Panels()->PomletLiftLimit()->WorldPosition().y;
    const Vec3 start = pomlet->GetNode().WorldPosition();
    Vec2 grip{};
    for (float up = 0; up < 4 && !pomlet->IsHit(camera, grip); up += 0.25f)
        grip = Vec2(camera.WorldToScreen(start + Vec3(0, up, 0)));
    ASSERT_TRUE(pomlet->IsHit(camera, grip));
    RunUntil([&] { return ReachesTheRoom(grip); }, "no screen over the creature");

    const Vec2 below = grip + Vec2(camera.WorldToScreen(Vec3(start.x, line - 4, 0)) - camera.WorldToScreen(start));
    PressPointer(grip);
    MovePointer(below, 20);
    ASSERT_EQ(pomlet->CurrentAnimation(), IslandPomlet::AnimationType::PinchOut) << "let go at the line";
    const Vec3 letGo = pomlet->GetNode().WorldPosition();
    EXPECT_GE(letGo.y, line);
    MovePointer(grip + Vec2(60, 0), 10);
    ReleasePointer();
    Step();
    const Vec3 now = pomlet->GetNode().WorldPosition();
    EXPECT_LT(glm::distance(Vec2(now), Vec2(letGo)), 0.01f) << "it went with the finger to " << now.x << ", " << now.y;
    Screenshot("let-go-at-the-line");
}

} // namespace
} // namespace Verant::Pomlet
