#include "support/game/ParkGameJourney.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/field/Cell.h"
#include "app/field/OrderExtension.h"
#include "app/field/PotObject.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/rigs/RectHolder.h"
#include "app/ui/system/GestureLayer.h"
#include "block/block.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Format.h"
#include "engine/ui/input/HitTest.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/ParkRules.h"
#include "streetstore/streetstore.client.h"
#include "support/Steps.h"
#include "support/game/ParkRoomGuest.h"
#include "support/game/StillFigures.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

void ExpectStandingObjectsDrawnFromTheirFoot(const Park::ParkHandlerBase& room,
                                             std::initializer_list<std::string_view> inFront)
{
    for (const Ref<PotObject>& object : room.GetIslandObjects()) {
        if (std::ranges::find(inFront, object->ItemId()) != inFront.end())
            continue;
        // An object's picture hangs from the node at its foot, offset back by as much as the foot lies from the
        // object's own place; an object with no such node (a swing, a backdrop) orders itself in its own way.
        const auto ownOrder = [](const Node& node) {
            const Ref<OrderExtension> extension = node.Get<OrderExtension>();
            return extension && (extension->OrderType() == OrderType::OrderImmediate ||
                                 extension->OrderType() == OrderType::OrderFoot);
        };
        const Ref<Node> art = object->GetNode().FindDescendant("art");
        if (!art || !ownOrder(*art))
            continue;
        Ref<Node> footNode = art->Parent();
        if (footNode == Ref<Node>(&object->GetNode()))
            footNode = object->GetNode().FindDescendant("pivot");
        if (!footNode)
            continue;
        const float foot = footNode->WorldPosition().y;
        for (const Ref<SpriteRenderer>& renderer : object->GetNode().GetAllInChildren<SpriteRenderer>()) {
            if (!ownOrder(renderer->GetNode()))
                continue;
            const std::string what =
                Format("{0} {1}, foot {2}, order there {3}", object->ItemId(), renderer->GetNode().Name(), foot,
                       Cell::CalculateOrderInLayer({0, foot, 0}));
            EXPECT_GT(renderer->SortingOrder(), Cell::CalculateOrderInLayer({0, foot + 0.3f, 0})) << what;
            EXPECT_LT(renderer->SortingOrder(), Cell::CalculateOrderInLayer({0, foot - 0.1f, 0})) << what;
        }
    }
}

Ref<Park::ParkPlayer> ParkGameJourney::StandInTheGate(ParkRoomGuest& other, const Park::ParkHandlerBase& room)
{
    other.StandAt({30, 26, 0}, {34, 27, 0});
    Ref<Park::ParkPlayer> found;
    RunUntil(
        [&] {
            found = room.Players().Get(other.Player().Mycode());
            // The own pair too, which jumps aside from her when it landed where she stands.
            return found && found->Appeared().Value() && found->Ready() && room.Players().IsSelfReady();
        },
        "the other player ready in the room");
    return found;
}

namespace {

/// A point of the object's touch area where a player sees it: the object that the room finds there, drawn over every
/// figure that stands there or within a step, where its pose sways and its steps reach between the frames of a tap.
/// The nearest to the middle, where a player aims when nothing is in the way; none where the object shows nowhere.
std::optional<Vec2> ShownPoint(const Park::ParkHandlerBase& room, const PotObject& object)
{
    const Camera& camera = *room.MainCamera();
    const Rect area = object.GetNode().Get<RectHolder>()->GetHitAreaRect();
    std::vector<Vec2> shares;
    for (const float x : Steps(0.05f, 1, 0.1f))
        for (const float y : Steps(0.05f, 1, 0.1f))
            shares.emplace_back(x, y);
    std::ranges::stable_sort(shares, {}, [](Vec2 share) { return glm::distance(share, Vec2(0.5f)); });
    for (const Vec2 share : shares) {
        const Vec3 world(area.x + area.width * share.x, area.y + area.height * share.y, 0);
        const Vec2 at(camera.WorldToScreen(world));
        if (object.IsHit(camera, at) && room.Taps().GetHitIslandObject(at).Get() == &object &&
            std::ranges::all_of(
                std::array{Vec3(0), Vec3(0.3f, 0, 0), Vec3(-0.3f, 0, 0), Vec3(0, 0.3f, 0), Vec3(0, -0.3f, 0)},
                [&](Vec3 around) {
                    return room.Taps().IsInFrontOfFigures(object, Vec2(camera.WorldToScreen(world + around)));
                }))
            return at;
    }
    return std::nullopt;
}

} // namespace

std::optional<Vec2> ObjectPoint(const Park::ParkHandlerBase& room, std::string_view itemId)
{
    StandStill(room, false);
    const std::vector<Ref<PotObject>> objects = room.GetIslandObjects();
    const auto object = std::ranges::find(objects, itemId, &PotObject::ItemId);
    return object == objects.end() ? std::nullopt : ShownPoint(room, **object);
}

void ParkGameJourney::LeaveForTheTitleAsAShopLoads(Park::ParkScene& park, std::string_view shop)
{
    ISceneHandler& scenes = park.SceneHandler();
    sandbox.Inject(::roadmap::RoadMap::ExitChat,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"));
    sandbox.Inject(::streetstore::StreetStore::GetDetail, Sandbox::Fault::Hold());
    TapObject(*park.Handler(), shop);
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetDetail) == 1; }, "the shop's detail asked");
    Tap("okButton");
    RunUntil([&] { return scenes.CurrentScene() == SceneType::Title; }, "the title");
    sandbox.Release();
    WaitFor("startButton");
    WaitForRest();
    Advance(2);
    Screenshot("title");
}

void ParkGameJourney::TapObject(const Park::ParkHandlerBase& room, std::string_view itemId)
{
    StandStill(room, false);
    const std::vector<Ref<PotObject>> objects = room.GetIslandObjects();
    const auto object = std::ranges::find(objects, itemId, &PotObject::ItemId);
    ASSERT_NE(object, objects.end()) << "no " << itemId << " in the room";
    std::optional<Vec2> at = ShownPoint(room, **object);
    // Hidden all over, as a player walks the own pair away from what it covers before tapping it.
    if (!at) {
        StepAsideFrom(room, itemId);
        at = ShownPoint(room, **object);
    }
    ASSERT_TRUE(at) << itemId << " shows nowhere clear of the figures in front of it";
    RunUntil([&] { return ReachesTheRoom(*at); }, Format("no screen over {0}", itemId));
    TapAt(*at);
}

void ParkGameJourney::TapTheRoom(Vec2 at)
{
    RunUntil([&] { return ReachesTheRoom(at); }, Format("no screen over the room at ({0}, {1})", at.x, at.y));
    TapAt(at);
}

void ParkGameJourney::StepAsideFrom(const Park::ParkHandlerBase& room, std::string_view itemId)
{
    StandStill(room);
    const Camera& camera = *room.MainCamera();
    for (const Ref<PotObject>& object : room.GetIslandObjects()) {
        if (object->ItemId() != itemId)
            continue;
        const Rect area = object->GetNode().Get<RectHolder>()->GetHitAreaRect();
        const auto covers = [&](const auto& figure) {
            for (const float x : Steps(0.1f, 1, 0.2f))
                for (const float y : Steps(0.1f, 1, 0.2f))
                    if (figure.IsHit(
                            camera, Vec2(camera.WorldToScreen({area.x + area.width * x, area.y + area.height * y, 0}))))
                        return true;
            return false;
        };
        const float middle = area.x + area.width / 2;
        const auto standAside = [&](auto& figure) {
            const Vec3 stood = figure.GetNode().WorldPosition();
            // Away from the object, on the side the figure stands on, a step further each time.
            const float side = stood.x < middle ? -1.0f : 1.0f;
            for (float away = 1; away <= 8 && covers(figure); ++away)
                figure.GetNode().SetWorldPosition(stood + Vec3(side * away, 0, 0));
        };
        for (const Ref<Park::ParkPlayer>& player : room.Players()) {
            if (player->Diz())
                standAside(*player->Diz());
            if (player->Pomlet())
                standAside(*player->Pomlet());
        }
        Step();
        return;
    }
    ADD_FAILURE() << "no " << itemId << " in the room";
}

Ref<Park::ParkScene> ParkGameJourney::EnterThePark()
{
    StartOnTheIsland();
    Advance(1);
    Tap("visitToggle");
    WaitFor("parkButton");
    Advance(0.5);
    Tap("parkButton");
    return WaitForRoom("the pair in the park");
}

Ref<Park::ParkScene> ParkGameJourney::WaitForRoom(std::string_view what)
{
    return WaitForNextRoom(nullptr, what);
}

Ref<Park::ParkScene> ParkGameJourney::WaitForNextRoom(const Ref<Park::ParkHandlerBase>& left, std::string_view what)
{
    const Ref<Park::ParkScene> park = WaitFor<Park::ParkScene>();
    RunUntil(
        [&] {
            return !SceneLoads() && park->Handler() && park->Handler() != left &&
                   park->Handler()->Players().IsSelfReady();
        },
        what);
    return park;
}

namespace {

/// Whether an avatar but the one given stands at that point of the room or within a step of it. An avatar answers a
/// tap before the creatures, the one drawn in front first, and its pose sways between the frames of a tap.
bool NearAnAvatar(const Park::ParkHandlerBase& room, Vec3 world, const Park::ParkPlayer* except = nullptr)
{
    const Camera& camera = *room.MainCamera();
    return std::ranges::any_of(room.Players(), [&](const Ref<Park::ParkPlayer>& player) {
        if (player.Get() == except || !player->Diz())
            return false;
        return !HoldsAStepAround(
            world, [&](Vec3 at) { return !player->Diz()->IsHit(camera, Vec2(camera.WorldToScreen(at))); });
    });
}

/// The first point of a scan around a figure where `clearAt` holds a step each way too. The first point found at all
/// lies on the edge of the figure's touch area, which a shift of a pixel between the press and the release of a tap,
/// or the figure's pose, leaves behind: it is taken only `orOnTheEdge`, where no point a step inside holds.
template<typename Clear>
std::optional<Vec2> ClearPointOf(const Camera& camera, Vec3 figure, std::span<const float> ups,
                                 std::span<const float> sides, const Clear& clearAt, bool orOnTheEdge)
{
    std::optional<Vec2> edge;
    for (const float up : ups)
        for (const float side : sides) {
            const Vec3 world = figure + Vec3(side, up, 0);
            if (!clearAt(world))
                continue;
            if (HoldsAStepAround(world, clearAt))
                return Vec2(camera.WorldToScreen(world));
            if (orOnTheEdge)
                edge = edge.value_or(Vec2(camera.WorldToScreen(world)));
        }
    return edge;
}

} // namespace

void ParkGameJourney::StandStillAndSettle(const Park::ParkHandlerBase& room)
{
    StandStill(room);
    const Camera& camera = *room.MainCamera();
    // A figure stopped halfway through a step ends the step first, and the camera that follows the pair comes to rest.
    const auto positions = [&] {
        std::vector<Vec3> all{camera.GetNode().WorldPosition(), Vec3(camera.Size())};
        for (const Ref<Park::ParkPlayer>& player : room.Players()) {
            if (player->Diz())
                all.push_back(player->Diz()->GetNode().WorldPosition());
            if (player->Pomlet())
                all.push_back(player->Pomlet()->GetNode().WorldPosition());
        }
        return all;
    };
    StandingStill still(positions);
    RunUntil([&] { return still(); }, "the figures standing still");
}

void ParkGameJourney::TapCreature(const Park::ParkHandlerBase& room, Park::ParkPomlet& pomlet)
{
    const Camera& camera = *room.MainCamera();
    const auto clearAt = [&](Vec3 world) {
        const Vec2 at(camera.WorldToScreen(world));
        return room.GetHitPomlet(at).Get() == &pomlet && !room.Taps().GetHitIslandObject(at) &&
               !room.Taps().GetObjectOverFigures(at) && !NearAnAvatar(room, world);
    };
    const std::vector<float> ups = Steps(0, 5, 0.25f);
    const std::vector<float> sides = Steps(-2, 2, 0.25f, StepEnd::Through);
    const auto clearPoint = [&] {
        return ClearPointOf(camera, pomlet.GetNode().WorldPosition(), ups, sides, clearAt, true);
    };
    StandStillAndSettle(room);
    const Vec3 stood = pomlet.GetNode().WorldPosition();
    std::optional<Vec2> point = clearPoint();
    for (float away = 1; away <= 6 && !point; ++away)
        for (const float side : {away, -away})
            if (!point) {
                pomlet.GetNode().SetWorldPosition(stood + Vec3(side, 0, 0));
                point = clearPoint();
            }
    ASSERT_TRUE(point) << "no place near its own where the creature stands in the clear";
    Step();
    // The curtain of the room's load, or another screen, may still lie over it.
    RunUntil([&] { return (point = clearPoint()).has_value() && ReachesTheRoom(*point); }, "the creature in the clear");
    TapAt(*point);
}

void ParkGameJourney::TapAvatar(const Park::ParkHandlerBase& room, const Park::ParkPlayer& player)
{
    const Camera& camera = *room.MainCamera();
    Node& avatar = player.Diz()->GetNode();
    const auto clearAt = [&](Vec3 world) {
        const Vec2 at(camera.WorldToScreen(world));
        return player.Diz()->IsHit(camera, at) && !room.Taps().GetHitIslandObject(at) &&
               !room.Taps().GetObjectOverFigures(at) && !NearAnAvatar(room, world, &player);
    };
    const std::vector<float> ups = Steps(1, 6, 0.25f);
    const std::vector<float> sides = Steps(-1, 1, 0.25f, StepEnd::Through);
    // Only a point a step inside the avatar's own figure: its pose sways too, and a tap that its edge left behind
    // goes to whatever stands behind it.
    const auto clearPoint = [&] { return ClearPointOf(camera, avatar.WorldPosition(), ups, sides, clearAt, false); };
    StandStillAndSettle(room);
    const Vec3 stood = avatar.WorldPosition();
    std::optional<Vec2> point = clearPoint();
    for (float away = 1; away <= 6 && !point; ++away)
        for (const float side : {away, -away})
            if (!point) {
                avatar.SetWorldPosition(stood + Vec3(side, 0, 0));
                point = clearPoint();
            }
    ASSERT_TRUE(point) << "no place near its own where the avatar stands in the clear";
    Step();
    // Looked at in the frame before the press, with no screen over it, so that no frame goes by between.
    RunUntil([&] { return (point = clearPoint()).has_value() && ReachesTheRoom(*point); }, "the avatar in the clear");
    TapAt(*point);
}

void StandStill(const Park::ParkHandlerBase& room, bool own)
{
    for (const Ref<Park::ParkPlayer>& player : room.Players()) {
        if (!own && player->Self())
            continue;
        if (IslandHomAgent* agent = player->Diz() ? player->Diz()->Agent() : nullptr)
            agent->Stop();
        if (player->Pomlet() && player->Pomlet()->Agent())
            player->Pomlet()->Agent()->Stop();
    }
}

bool FigureAt(const Park::ParkHandlerBase& room, Vec2 at)
{
    const Camera& camera = *room.MainCamera();
    return room.GetHitPomlet(at) || std::ranges::any_of(room.Players(), [&](const Ref<Park::ParkPlayer>& player) {
               return player->Diz() && player->Diz()->IsHit(camera, at);
           });
}

bool FigureNear(const Park::ParkHandlerBase& room, Vec2 at)
{
    const Camera& camera = *room.MainCamera();
    const Vec3 world = camera.ScreenToWorld({at.x, at.y, 0});
    return std::ranges::any_of(
        std::array{Vec3(0), Vec3(0.3f, 0, 0), Vec3(-0.3f, 0, 0), Vec3(0, 0.3f, 0), Vec3(0, -0.3f, 0)},
        [&](Vec3 around) { return FigureAt(room, Vec2(camera.WorldToScreen(world + around))); });
}

AvatarCover CoverOf(const Park::ParkHandlerBase& room, const Park::ParkHom& avatar)
{
    AvatarCover cover;
    const Camera& camera = *room.MainCamera();
    const Vec2 feet(camera.WorldToScreen(avatar.GetNode().WorldPosition()));
    for (const float x : Steps(-80, 80, 10, StepEnd::Through))
        for (const float y : Steps(0, 260, 10, StepEnd::Through))
            if (const Vec2 at = feet + Vec2(x, y); avatar.IsHit(camera, at)) {
                ++cover.hits;
                if (const Ref<PotObject> object = room.Taps().GetObjectOverFigures(at)) {
                    if (std::ranges::find(cover.covers, object->ItemId()) == cover.covers.end())
                        cover.covers.push_back(object->ItemId());
                } else {
                    ++cover.seen;
                }
            }
    return cover;
}

bool ReachesTheRoom(Vec2 at)
{
    const Ref<Node> hit = HitTest(at);
    return hit && hit->GetInParents<GestureLayer>();
}

std::optional<Vec2> OpenGround(const Park::ParkHandlerBase& room)
{
    for (const float y : Steps(700, 250, -50, StepEnd::Through))
        for (const float x : Steps(40, 710, 45, StepEnd::Through)) {
            const Vec2 point(x, y);
            if (ReachesTheRoom(point) && !FigureNear(room, point) && !room.Taps().GetHitIslandObject(point))
                return point;
        }
    return std::nullopt;
}

bool Says(const Park::ParkHandlerBase& room, const std::string& mycode, std::string_view words)
{
    const Ref<Park::ParkPlayer> player = room.Players().Get(mycode);
    const Ref<Park::ParkHom> diz = player ? player->Diz() : nullptr;
    const auto& balloon = diz ? diz->MessageBalloon() : nullptr;
    return balloon && balloon->IsActive() && balloon->ShownText().find(words) != std::string_view::npos;
}

std::string ParkGameJourney::BlockedBy(ParkRoomGuest& other)
{
    std::string self;
    sandbox.EditPlayer([&](Sandbox::Player player) { self = player.Mycode(); });
    ::common::MycodeRequest blocked;
    blocked.set_mycode(self);
    other.Player().Send(::block::BlockClient(other.Player().Invoker()).Block(blocked));
    return other.LeaveOf(self);
}

std::string ParkGameJourney::SeatedOnTheServer()
{
    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    std::string seated;
    sandbox.Edit([&](Sandbox::Context& context) {
        if (const auto* in = Sandbox::Park::RoomOf(context, mid))
            seated = in->id;
    });
    return seated;
}

} // namespace Verant::Pomlet
