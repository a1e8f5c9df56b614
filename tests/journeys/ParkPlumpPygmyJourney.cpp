#include "support/game/ParkGameJourney.h"

#include "app/care/Verera.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/plump/ParkPlumpPygmy.h"
#include "app/park/plump/ParkPlumpPygmyFoodListMenu.h"
#include "app/park/plump/ParkPlumpPygmyRoomHandler.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/header/GlobalHeader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "plump/plump.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/plump.pb.h"
#include "support/Steps.h"
#include "support/game/ParkRoomGuest.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet {
namespace {

using Park::ParkPlumpPygmyRoomHandler;
using Park::ParkScene;

constexpr const char* PlumpArea = "AREA_001_P";

/// Plumpy's room, as its visitors play in it: feeding the shared pet, its tail and its droppings, and what another
/// visitor does to it meanwhile.
class ParkPlumpPygmyJourney : public ParkGameJourney {
protected:
    /// Straight into the plump room from the island, past the notice that the first visit shows.
    ParkPlumpPygmyRoomHandler& EnterTheRoom()
    {
        StartOnTheIsland();
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme(std::string("park/gateid=GATE_001,areaid=") + PlumpArea);
        park = WaitFor<ParkScene>();
        RunUntil(
            [&] {
                const auto* room = dynamic_cast<ParkPlumpPygmyRoomHandler*>(park->Handler().Get());
                return !SceneLoads() && room && room->Players().IsSelfReady() && room->PlumpPygmy() &&
                       room->LoadingCompleted();
            },
            "the pet in its room");
        Advance(1);
        return Room();
    }

    ParkPlumpPygmyRoomHandler& Room() { return dynamic_cast<ParkPlumpPygmyRoomHandler&>(*park->Handler()); }

    /// Taps the pet's rectangle of that name, or its body, from the middle outwards where no figure of the room
    /// stands in front of it, as a player aims past the avatars.
    void TapThePet(std::string_view rectangle = {})
    {
        StandStill(Room(), true);
        const Park::ParkPlumpPygmy& pet = *Room().PlumpPygmy();
        // The own pair steps aside, down and to the left of the pet, as a player walks round to it.
        if (const Ref<Park::ParkPlayer> self = Room().Players().Self()) {
            const Vec3 aside = pet.GetPosition() + Vec3(-7, -6, 0);
            if (self->Diz())
                self->Diz()->SetPosition(aside);
            if (self->Pomlet())
                self->Pomlet()->SetPosition(aside + Vec3(2, 0, 0));
            Advance(0.2);
        }
        const Camera& camera = *Room().MainCamera();
        // Clear of the figures by a step, which an avatar's idle swings an arm across between the frames of a tap.
        const auto covered = [&](Vec2 at) { return FigureNear(Room(), at) || Room().Taps().GetHitIslandObject(at); };
        for (const Ref<RectHolder>& holder : *pet.GetRectHolders()) {
            const bool tail = holder->GetNode().Name() == "TailPosition";
            if (rectangle.empty() == tail)
                continue;
            const Vec3 centre = holder->GetNode().WorldPosition() + holder->Offset();
            const Vec3 size = holder->Size();
            for (const float reach : Steps(0, 0.45f, 0.05f, StepEnd::Through))
                for (const Vec2 way : {Vec2(0, 0), Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1)}) {
                    const Vec3 world = centre + Vec3(way.x * size.x * reach, way.y * size.y * reach, 0);
                    const Vec2 at(camera.WorldToScreen(world));
                    // The tail's touch box, grown to a finger's size, takes in much of the body: only a tap meant
                    // for the tail needs to land on it.
                    if (!covered(at) && pet.IsHit(camera, at) && (!tail || pet.IsHitTail(camera, at))) {
                        TapTheRoom(at);
                        return;
                    }
                }
        }
        ADD_FAILURE() << "no free place on the pet to tap";
    }

    Ref<Park::ParkPlumpPygmyFoodListMenu> OpenTheMenu()
    {
        TapThePet();
        const auto menu = WaitFor<Park::ParkPlumpPygmyFoodListMenu>();
        Advance(1);
        return menu;
    }

    Ref<ParkScene> park;
};

TEST_F(ParkPlumpPygmyJourney, ThreeQuickFeedsGoAsOneCallTheTailWagsAndItsDdIsCollectedOnce)
{
    ParkPlumpPygmyRoomHandler& room = EnterTheRoom();
    WaitForText("プラム・ピーは、公園のみんなでそだてるポムレットです。");
    Screenshot("first-visit");
    Tap("closeButton");
    Advance(1);
    EXPECT_TRUE(ParkPlumpPygmyRoomHandler::IsVisited(room.GetLocalData()));

    OpenTheMenu();
    WaitForText("feedCount", "3");
    WaitForText("maxFeedCount", "/3");
    Screenshot("menu");
    // Three taps while it eats, and a fourth: one call with the three, and the balloon for the fourth.
    for (int tap = 0; tap < 4; ++tap)
        Tap("item/feedButton");
    WaitForText("feedCount", "0");
    RunUntil([&] { return sandbox.CallCount(::plump::Plump::Feed) == 1; }, "the meal's one call");
    const auto fed = sandbox.Requests(::plump::Plump::Feed).back();
    EXPECT_EQ(fed.feed_item_id_list_size(), 3);
    EXPECT_EQ(room.PendingFeedCount(), 0u) << "the fourth tap is over the day's limit and waits for nothing";
    RunUntil([&] { return room.Data()->TailWagging; }, "the tail wagging");
    EXPECT_EQ(sandbox.CallCount(::plump::Plump::Feed), 1) << "one call for the meal";
    Screenshot("wagging");

    Tap("item/feedButton");
    WaitForText("プラム・ピーの様子を確認してみましょう");
    Tap("backButton");
    Advance(1);

    const std::int64_t dd = sandbox.State<stored::Wallet>().free_dd();
    TapThePet("TailPosition");
    RunUntil([&] { return sandbox.CallCount(::plump::Plump::Toilet) == 1; }, "the toilet call");
    WaitForText("120dd、出ました");
    Screenshot("dd");
    RunUntil([&] { return !room.IgnoresOthersAnimation(); }, "the dd collected");
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_dd(), dd + 120);
    EXPECT_EQ(sandbox.CallCount(::plump::Plump::Toilet), 1);
    EXPECT_FALSE(room.Data()->TailWagging);
}

// A visitor arrives just in front of the pet, whose avatar's touch area, grown to a finger's size, reaches well above
// its hat: a tap where the pet shows over it is the pet's, not the avatar's.
// The footer's way back leads up the steps into the square, and the square's steps lead down into the room again.
TEST_F(ParkPlumpPygmyJourney, TheWayBackLeadsToTheSquareWhoseStepsLeadDownAgain)
{
    EnterTheRoom();
    Tap("closeButton");
    Advance(1);
    const Ref<Park::ParkHandlerBase> plump = park->Handler();
    Tap("backPrevRoomButton");
    const Ref<ParkScene> square = WaitForNextRoom(plump, "the square");
    EXPECT_EQ(square->Handler()->CurrentRoomData().AreaId, "AREA_001_01");
    Screenshot("square");

    const Ref<Park::ParkHandlerBase> left = square->Handler();
    TapObject(*left, "3003-1-015-P");
    park = WaitForNextRoom(left, "Plumpy's room");
    EXPECT_EQ(park->Handler()->CurrentRoomData().AreaId, PlumpArea);
}

TEST_F(ParkPlumpPygmyJourney, ThePetTakesATapWhereItShowsAboveTheAvatarInFrontOfIt)
{
    ParkPlumpPygmyRoomHandler& room = EnterTheRoom();
    Tap("closeButton");
    Advance(1);
    StandStill(room, true);
    Park::ParkPlumpPygmy& pet = *room.PlumpPygmy();
    if (pet.Agent())
        pet.Agent()->Stop();
    const Ref<Park::ParkPlayer> self = room.Players().Self();
    ASSERT_TRUE(self && self->Diz());
    // The own creature waits aside, where it takes no tap meant for the pet.
    if (self->Pomlet())
        self->Pomlet()->SetPosition(pet.GetPosition() + Vec3(7, -6, 0));
    const Camera& camera = *room.MainCamera();
    Ref<RectHolder> body;
    for (const Ref<RectHolder>& holder : *pet.GetRectHolders())
        if (holder->GetNode().Name() != "TailPosition")
            body = holder;
    ASSERT_TRUE(body);
    // From far in front, the avatar steps up to where its grown touch area first takes in the pet's top, which
    // still shows above its hat.
    Vec2 at;
    bool overlaps = false;
    for (float down = 8; down >= 1 && !overlaps; down -= 0.25f) {
        self->Diz()->SetPosition(pet.GetPosition() + Vec3(0, -down, 0));
        // Drawn where it now stands before the renderer is asked what shows at the point.
        Advance(0.2);
        const Vec3 top = body->GetNode().WorldPosition() + body->Offset() + Vec3(0, body->Size().y * 0.35f, 0);
        at = Vec2(camera.WorldToScreen(top));
        std::vector<Node*> both{&pet.GetNode(), &self->Diz()->GetNode()};
        overlaps = self->Diz()->IsHit(camera, at) && !room.GetHitPomlet(at) &&
                   RenderSystem::Get().DrawnInFront(camera, at, both) == both.front();
    }
    ASSERT_TRUE(overlaps) << "no place in front of the pet where the avatar's touch area takes in its top";
    ASSERT_TRUE(pet.IsHit(camera, at));
    Screenshot("in-front");

    TapTheRoom(at);
    const auto menu = WaitFor<Park::ParkPlumpPygmyFoodListMenu>();
    EXPECT_FALSE(IsShown("MiniProfileLayer"));
    // The menu rises whole from the bottom of the screen, where a creature's own menus fade in.
    float lowest = std::numeric_limits<float>::max();
    float faintest = 1;
    for (int frame = 0; frame < 60 && !(frame > 0 && menu->IsTransitionFinished()); ++frame) {
        lowest = std::min(lowest, menu->Rectangle().AnchoredPosition().y);
        faintest = std::min(faintest, CanvasGroup::AlphaOf(menu->GetNode()));
        Step();
    }
    Advance(0.5);
    EXPECT_LT(lowest, menu->Rectangle().AnchoredPosition().y - 100) << "the menu rises into place";
    EXPECT_EQ(faintest, 1.0f) << "the menu is drawn whole as it rises";
    // A tap on the sky beside the island closes the menu.
    TapAt({60, 1050});
    WaitForGone("ParkPlumpPygmyFoodListMenu");

    // So too the own creature, which follows the avatar and waits right in front of the pet.
    ASSERT_TRUE(self->Pomlet());
    self->Diz()->SetPosition(pet.GetPosition() + Vec3(-7, -6, 0));
    bool covers = false;
    for (float down = 6; down >= 0.5f && !covers; down -= 0.25f) {
        self->Pomlet()->SetPosition(pet.GetPosition() + Vec3(0, -down, 0));
        Advance(0.2);
        const Vec3 top = body->GetNode().WorldPosition() + body->Offset() + Vec3(0, body->Size().y * 0.35f, 0);
        at = Vec2(camera.WorldToScreen(top));
        const auto [low, high] = self->Pomlet()->Entity()->BoundingBox();
        const float head = std::max(camera.WorldToScreen(low).y, camera.WorldToScreen(high).y);
        covers = self->Pomlet()->IsHit(camera, at) && at.y > head;
    }
    ASSERT_TRUE(covers) << "no place in front of the pet where the creature's touch area takes in its top";
    TapTheRoom(at);
    WaitFor<Park::ParkPlumpPygmyFoodListMenu>();
    EXPECT_FALSE(IsShown("BioRecordLayer"));
}

TEST_F(ParkPlumpPygmyJourney, AnotherVisitorsMealRecoloursThePetAndTheirDroppingsAreShownButNeverCollected)
{
    ParkPlumpPygmyRoomHandler& room = EnterTheRoom();
    Tap("closeButton");
    ParkRoomGuest guest(*this, sandbox, "keeper");
    guest.EnterArea(PlumpArea);
    guest.Join();
    ASSERT_EQ(guest.RoomId(), room.RoomId());
    const auto before = room.PlumpPygmy()->GetColor();

    // The guest feeds the pet; whatever colour its client names after the meal, the room shows the one the meal gave.
    ::plump::FeedRequest meal;
    meal.add_feed_item_id_list("8000-1-000-FO");
    const auto fed = guest.Player().Send(::plump::PlumpClient(guest.Player().Invoker()).Feed(meal));
    guest.Send(Park::ParkChatRoomPlumpPygmyFeedMessage(guest.Player().Mycode()));
    guest.Send(Park::ParkChatRoomPlumpPygmyFeedMessage(guest.Player().Mycode(), 9999, 0, 0));
    RunUntil([&] { return room.PlumpPygmy()->GetColor()[0].r != before[0].r; }, "the new colour");
    EXPECT_EQ(room.Data()->ScaledColor[0], static_cast<float>(fed->diff_color().red()));
    EXPECT_EQ(room.Data()->ScaledColor[2], static_cast<float>(fed->diff_color().blue()));
    Screenshot("recoloured");

    // The guest taps the wagging tail; the room is shown the droppings that the server gave them.
    const std::int64_t dd = sandbox.State<stored::Wallet>().free_dd();
    guest.Player().Edit([](Sandbox::Player self) { self.State<stored::PlumpVisit>().set_tail_wagging(true); });
    guest.Player().Send(::plump::PlumpClient(guest.Player().Invoker()).Toilet({}));
    guest.Send(Park::ParkChatRoomPlumpPygmyPoopMessage(guest.Player().Mycode(), 500));
    RunUntil([&] { return room.PlumpPygmy()->CurrentAnimation() == PomletAnimationType::DD; }, "the droppings");
    Advance(4);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_dd(), dd) << "another visitor's dd is not ours";
    EXPECT_EQ(sandbox.CallCount(::plump::Plump::Toilet), 1) << "the guest's tap alone";
}

// Another visitor's meal that begins while the pet drops a guest's dd cuts the droppings short: their dd still falls,
// since the server gave it, and the pet idles once the meal is over.
TEST_F(ParkPlumpPygmyJourney, DroppingsCutShortByAnotherMealStillShowTheirDd)
{
    ParkPlumpPygmyRoomHandler& room = EnterTheRoom();
    Tap("closeButton");
    // What the room hears from two other visitors, one of whom drops dd and the other begins a meal at once.
    room.OnPlumpPygmyPoopMessageReceived(Park::ParkChatRoomPlumpPygmyPoopMessage("MIMI0001", 500));
    RunUntil([&] { return room.PlumpPygmy()->CurrentAnimation() == PomletAnimationType::DD; }, "the droppings");
    room.OnPlumpPygmyFeedMessageReceived(Park::ParkChatRoomPlumpPygmyFeedMessage("KUMO0003"));
    EXPECT_EQ(room.PlumpPygmy()->CurrentAnimation(), PomletAnimationType::Eat);
    WaitFor<Verera>();
    Screenshot("cut-short-dd");
    RunUntil([&] { return room.PlumpPygmy()->CurrentAnimation() == PomletAnimationType::Idle; }, "the pet idling");
}

// The tail tapped while the pet still eats: its droppings replace the meal, whose end sends the meal, and the meal's
// answer starts the pet idling again while the droppings play. The dd still falls and is collected.
TEST_F(ParkPlumpPygmyJourney, DroppingsThatTheMealsAnswerCutShortAreStillCollected)
{
    ParkPlumpPygmyRoomHandler& room = EnterTheRoom();
    Tap("closeButton");
    OpenTheMenu();
    Tap("item/feedButton");
    RunUntil([&] { return room.PlumpPygmy()->CurrentAnimation() == PomletAnimationType::Eat; }, "the pet eating");
    sandbox.EditPlayer([](Sandbox::Player self) { self.State<stored::PlumpVisit>().set_tail_wagging(true); });
    const std::int64_t dd = sandbox.State<stored::Wallet>().free_dd();
    room.ExcreteDd();
    RunUntil([&] { return sandbox.CallCount(::plump::Plump::Feed) == 1; }, "the meal's call");
    RunUntil([&] { return sandbox.CallCount(::plump::Plump::Toilet) == 1; }, "the toilet call");
    WaitForText("120dd、出ました");
    RunUntil([&] { return !room.GetGlobalHeader()->IsPaused(HeaderTabType::Verera); }, "the dd collected");
    EXPECT_FALSE(room.IgnoresOthersAnimation());
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_dd(), dd + 120);
}

// Droppings that give no dd leave nothing on the ground to collect: the header's dd and the others' animations come
// back as after any droppings.
TEST_F(ParkPlumpPygmyJourney, DroppingsOfNoDdLeaveTheHeaderAndTheRoomAsBefore)
{
    sandbox.Edit(
        [](Sandbox::Context& context) { context.EditWorld<stored::PlumpWorld>("plump-room").set_dd_per_toilet(0); });
    ParkPlumpPygmyRoomHandler& room = EnterTheRoom();
    Tap("closeButton");
    sandbox.EditPlayer([](Sandbox::Player self) { self.State<stored::PlumpVisit>().set_tail_wagging(true); });
    room.ExcreteDd();
    RunUntil([&] { return sandbox.CallCount(::plump::Plump::Toilet) == 1; }, "the toilet call");
    RunUntil([&] { return room.PlumpPygmy()->CurrentAnimation() == PomletAnimationType::DD; }, "the droppings");
    RunUntil([&] { return !room.GetGlobalHeader()->IsPaused(HeaderTabType::Verera) && !room.IgnoresOthersAnimation(); },
             "the room going on");
}

TEST_F(ParkPlumpPygmyJourney, AFailedMealRestartsThePetAndTheMenuShowsTheServersStock)
{
    ParkPlumpPygmyRoomHandler& room = EnterTheRoom();
    Tap("closeButton");
    OpenTheMenu();
    sandbox.Inject(::plump::Plump::Feed, Sandbox::Fault::Refuse("Busy", "混みあっています"));
    Tap("item/feedButton");
    WaitForText("feedCount", "2");
    WaitForText("混みあっています");
    Tap("okButton");
    WaitForText("feedCount", "3");
    EXPECT_EQ(room.PendingFeedCount(), 0u);
    EXPECT_FALSE(room.Data()->TailWagging);
    RunUntil([&] { return room.PlumpPygmy()->CurrentAnimation() == PomletAnimationType::Idle; }, "the pet idling");
    EXPECT_FALSE(room.IgnoresOthersAnimation());
}

} // namespace
} // namespace Verant::Pomlet
