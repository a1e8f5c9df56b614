#include "support/game/ParkGameJourney.h"

#include "app/core/scene/SceneType.h"
#include "app/dressup/pomlet/DressupPomletScene.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "care/care.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Format.h"
#include "profile/profile.client.h"
#include "support/Steps.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkDollObject.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "sandbox/frame/Fault.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkPlayer;
using Park::ParkScene;

constexpr std::string_view RecordTitle = "バイオレコード";

/// The records of the creatures met in the park: the own one's with its care, and a doll's.
class ParkBioRecordJourney : public ParkGameJourney {
protected:
    bool Shown(std::string_view target)
    {
        const auto found = FindAll(target);
        return !found.empty() && found.front()->IsActiveInHierarchy();
    }

    /// Has Mimi step out of the room, so that her creature's doll lands in the gate, and gives a point where a tap
    /// reaches the doll alone; none when it stands nowhere in the clear.
    std::optional<Vec2> MimisCreaturesDoll(ParkHandlerBase& room, ParkRoomGuest& mimi)
    {
        const Ref<ParkPlayer> her = StandInTheGate(mimi, room);
        // Her dolls land where her pair stands when her goodbye comes over the streams, some frames later, and her
        // creature wanders off as soon as it has jumped in: onto her avatar's place, or behind what stands in the gate,
        // where its doll would show nowhere. Her pair stands still on the cells she told the room, where the server
        // keeps her dolls.
        StandStill(room, false);
        her->Diz()->SetCellPosition(30, 26, 0);
        her->Pomlet()->SetCellPosition(34, 27, 0);
        Step();
        const std::string doll = Format("PomletDoll{0}", mimi.StepOut().second);
        RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "mimi stepped out");
        RunUntil([&] { return static_cast<bool>(room.SceneTransform()->FindDescendant(doll, Search::ActiveOnly)); },
                 "her creature's doll");
        // Until it has landed it stands nowhere for long.
        Advance(ParkHandlerBase::SecUntilDollLanding + 1);
        // The own pair stands aside, where it does not cover the doll.
        StandStill(room);
        const Vec3 dollAt = room.SceneTransform()->FindDescendant(doll, Search::ActiveOnly)->WorldPosition();
        for (Node* figure : {&room.Players().Self()->Diz()->GetNode(), &room.Players().Self()->Pomlet()->GetNode()})
            if (std::abs(figure->WorldPosition().x - dollAt.x) < 3)
                figure->SetWorldPosition(figure->WorldPosition() +
                                         Vec3(figure->WorldPosition().x < dollAt.x ? -3 : 3, 0, 0));
        std::optional<Vec2> point;
        std::string why;
        EXPECT_TRUE(StepUntil([&] { return (point = DollPoint(room, doll, why)).has_value(); }, 30))
            << "her creature's doll in the clear: " << why;
        return point;
    }

    /// A point of the screen where the doll of that name takes a tap and nothing that answers before it stands; none,
    /// with `why` saying what stands over each point of it.
    std::optional<Vec2> DollPoint(const ParkHandlerBase& room, std::string_view name, std::string& why)
    {
        const Ref<Node> node = room.SceneTransform()->FindDescendant(name, Search::ActiveOnly);
        const Ref<Park::ParkDollObject> doll = node ? node->Get<Park::ParkDollObject>() : nullptr;
        if (!doll) {
            why = "no doll";
            return std::nullopt;
        }
        const Camera& camera = *room.MainCamera();
        // The avatar's doll, which stands beside it, takes a tap first.
        const auto others = room.SceneTransform()->GetAllInChildren<Park::ParkDollObject>();
        int points = 0;
        int underFigures = 0;
        int underObjects = 0;
        int underScreens = 0;
        int underDolls = 0;
        for (const float up : Steps(0, 3, 0.1f))
            for (const float side : Steps(-1, 1, 0.1f, StepEnd::Through)) {
                const Vec2 at(camera.WorldToScreen(node->WorldPosition() + Vec3(side, up, 0)));
                if (!doll->IsHit(camera, at))
                    continue;
                ++points;
                const bool figure = FigureAt(room, at);
                const bool object = static_cast<bool>(room.Taps().GetHitIslandObject(at));
                const bool screen = !ReachesTheRoom(at);
                const bool otherDoll = std::ranges::any_of(others, [&](const Ref<Park::ParkDollObject>& other) {
                    return other != doll && other->IsHit(camera, at);
                });
                if (!figure && !object && !screen && !otherDoll)
                    return at;
                underFigures += figure;
                underObjects += object;
                underScreens += screen;
                underDolls += otherDoll;
            }
        std::string figures;
        for (const Ref<ParkPlayer>& player : room.Players())
            for (const Node* figure : {player->Diz() ? &player->Diz()->GetNode() : nullptr,
                                       player->Pomlet() ? &player->Pomlet()->GetNode() : nullptr})
                if (figure)
                    figures += Format(" {0} at ({1}, {2})", player->MyCode(), figure->WorldPosition().x,
                                      figure->WorldPosition().y);
        why = Format("of the {0} points of the doll at ({1}, {2}), {3} lie under a figure, {4} under an object, {5} "
                     "under a screen and {6} under another doll; the figures:{7}",
                     points, node->WorldPosition().x, node->WorldPosition().y, underFigures, underObjects, underScreens,
                     underDolls, figures);
        return std::nullopt;
    }
};

TEST_F(ParkBioRecordJourney, TheOwnCreaturesRecordWashesAndFeedsItInTheRoomForEveryoneThere)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string own = room.Players().Self()->MyCode();
    TapCreature(room, *room.Players().Self()->Pomlet());
    WaitForText(RecordTitle);
    EXPECT_TRUE(Shown("careButtonsHeader"));
    EXPECT_TRUE(Shown("fashionButton"));
    EXPECT_FALSE(Shown("cageButton")) << "the storage is the island's";
    EXPECT_FALSE(Shown("editButton"));
    Advance(0.5);
    Screenshot("own-record");

    // Washed where it stands: the server counts it, and the room sees the shower.
    Tap("washButton");
    RunUntil([&] { return sandbox.CallCount(::care::Care::Shower) == 1; }, "the shower");
    EXPECT_TRUE(mimi.Hears("/shower", own));
    WaitForText("気になる匂いがとれました");

    // Fed from its list: one feed call, and the room sees it begin to eat and end with its new satiation.
    Tap("feedButton");
    WaitForText("あげる");
    Advance(0.5);
    Tap("foodItem[0]/feedButton");
    RunUntil([&] { return sandbox.CallCount(::care::Care::Feed) == 1; }, "the feed");
    EXPECT_TRUE(mimi.Hears("/food", own));
    EXPECT_TRUE(mimi.Hears("/food", own)) << "the end of the meal";
    Screenshot("eating");
}

// A tap on the room over an open record closes it, also where another player's creature stands: in the park a record
// never passes to the creature under the finger.
TEST_F(ParkBioRecordJourney, ATapOverAnOpenRecordClosesItAndOpensNoOtherCreatures)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> other = StandInTheGate(mimi, room);
    TapCreature(room, *room.Players().Self()->Pomlet());
    WaitForText(RecordTitle);
    Advance(0.5);
    // Her creature stands beside the own one, which the record keeps in view over it.
    Park::ParkPomlet& hers = *other->Pomlet();
    const Vec3 own = room.Players().Self()->Pomlet()->GetNode().WorldPosition();
    const Camera& camera = *room.MainCamera();
    std::optional<Vec2> point;
    for (const float side : {1.5f, -1.5f, 2.5f, -2.5f})
        if (!point) {
            hers.GetNode().SetWorldPosition(own + Vec3(side, 0, 0));
            Step();
            for (const float up : Steps(0, 2, 0.25f))
                if (const Vec2 at(camera.WorldToScreen(hers.GetNode().WorldPosition() + Vec3(0, up, 0)));
                    !point && room.GetHitPomlet(at).Get() == &hers)
                    point = at;
        }
    ASSERT_TRUE(point) << "her creature beside the own one";
    TapTheRoom(*point);
    WaitForGone("BioRecordLayer");
    Advance(0.5);
    EXPECT_FALSE(IsShown("OthersPomletBioRecordLayer")) << "the record did not pass to her creature";
    EXPECT_FALSE(ShowsText(RecordTitle));
}

// On the hill every creature shows the evening sky's colours, which feeding would not show: its record keeps the rest.
TEST_F(ParkBioRecordJourney, OnTheHillWhoseColoursTheCreaturesTakeTheOwnRecordCannotFeed)
{
    StartOnTheIsland();
    Advance(1);
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_04");
    const Ref<ParkScene> hill = WaitForRoom("the pair on the hill");
    ParkHandlerBase& room = *hill->Handler();
    ASSERT_TRUE(room.Players().Self()->Pomlet()->appliedFixedColor);
    TapCreature(room, *room.Players().Self()->Pomlet());
    WaitForText(RecordTitle);
    // The feeding lies under its cover, the shower is open.
    EXPECT_TRUE(Shown("feedDisableButton"));
    EXPECT_FALSE(Shown("washDisableButton"));
    EXPECT_TRUE(Shown("fashionButton"));
    Advance(0.5);
    // Its tap says that it cannot be fed now, and no food list opens.
    Tap("feedDisableButton");
    RunUntil([&] { return Shown("cantFeedBalloon"); }, "the balloon that says so");
    Screenshot("hill-record");
    Advance(1);
    EXPECT_FALSE(ShowsText("あげる"));
}

TEST_F(ParkBioRecordJourney, DressingTheOwnCreatureUpFromItsRecordComesBackToTheSameRoom)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string roomId = room.RoomId();
    TapCreature(room, *room.Players().Self()->Pomlet());
    WaitForText(RecordTitle);
    Advance(0.5);
    Tap("fashionButton");
    WaitFor<DressupPomletScene>();
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::ExitChat), 0) << "the place in the room is kept";
    ASSERT_EQ(sandbox.Requests(::roadmap::RoadMap::ReserveChatRoom).size(), 1u);
    Tap("toHomeButton");
    const Ref<ParkScene> back = WaitForRoom("the pair back in the park");
    EXPECT_EQ(back->Handler()->RoomId(), roomId);
}

TEST_F(ParkBioRecordJourney, ADollsCreatureOpensTheFirstCreatureOfItsOwnersProfile)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::optional<Vec2> point = MimisCreaturesDoll(room, mimi);
    ASSERT_TRUE(point);

    TapAt(*point);
    RunUntil([&] { return sandbox.CallCount(::profile::Profile::GetInfo) == 1; }, "her profile");
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetInfo).back().mycode(), mimi.Player().Mycode());
    WaitForText(RecordTitle);
    const auto profile = mimi.Player().Send(::profile::ProfileClient(mimi.Player().Invoker()).GetInfo([&] {
        ::common::MycodeRequest request;
        request.set_mycode(mimi.Player().Mycode());
        return request;
    }()));
    ASSERT_GT(profile->pomlet_info_list_size(), 0);
    EXPECT_TRUE(ShowsText(profile->pomlet_info_list(0).name()));
    EXPECT_FALSE(Shown("careButtonsHeader"));
    EXPECT_FALSE(Shown("fashionButton"));
    Advance(0.5);
    Screenshot("doll-record");

    // A tap on open ground closes it, and the doll opens it again. The ground is where no creature stands: a tap on
    // one, the own one too, shows that one's record instead.
    std::optional<Vec2> ground;
    RunUntil([&] { return (ground = OpenGround(room)).has_value(); }, "open ground");
    TapAt(*ground);
    RunUntil([&] { return !ShowsText(RecordTitle); }, "the record closed");
    TapTheRoom(*point);
    WaitForText(RecordTitle);
}

// A player who taps a doll's creature on the way home, as the own avatar jumps out of the room, asks for its owner's
// profile; when it comes after the room has gone, the island shows no record of the creature.
TEST_F(ParkBioRecordJourney, ADollsRecordThatComesAfterThePlayerHasGoneHomeStaysOffTheIsland)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::optional<Vec2> point = MimisCreaturesDoll(room, mimi);
    ASSERT_TRUE(point);
    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    sandbox.Inject(::profile::Profile::GetInfo, Sandbox::Fault::Hold());
    // The question goes, and the room takes taps again while the avatar jumps out.
    TapTheRoom(*point);
    RunUntil([&] { return sandbox.CallCount(::profile::Profile::GetInfo) == 1; }, "her profile asked for");
    RunUntil([&] { return Scenes::FindAll<ParkScene>().empty(); }, "the park left");
    sandbox.Release();
    WaitForHome();
    WaitForRest();
    EXPECT_FALSE(ShowsText(RecordTitle)) << "the record of Mimi's creature stands on the island";
    Screenshot("home");
}

} // namespace

} // namespace Verant::Pomlet
