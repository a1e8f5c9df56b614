#pragma once

#include "support/game/GameJourney.h"
#include "support/game/IslandTouch.h"

#include "app/core/UserPrefs.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/dressup/pomlet/DressupPomletScene.h"
#include "app/field/PotCellObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/field/tree/TreeOverhead.h"
#include "app/home/PotScene.h"
#include "app/ui/system/GestureLayer.h"
#include "app/visit/PotVisitCreatureController.h"
#include "app/visit/PotVisitScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/HitTest.h"
#include "fashion/fashion.pb.h"
#include "island/visitor.client.h"
#include "master/setting_master.pb.h"
#include "pomlet/pomlet.client.h"
#include "present/coin_present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/Steps.h"
#include "tree/tree.client.h"
#include "upload/imageupload/imageupload.client.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/field/IslandActionItem.h"
#include "app/field/PotObject.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "common/common_pomlet.pb.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// The game on the player's island, ready to visit another's, with the ways to find and tap what a visited island
/// shows.
class VisitGameJourney : public GameJourney {
protected:
    void ArriveHome()
    {
        StartOnTheIsland();
        WaitForIslandTaps();
    }

    /// The player's own creature, which came along on the visit.
    Ref<IslandPomlet> Companion()
    {
        Ref<IslandPomlet> companion;
        for (const Ref<Node>& node : FindAll("Pomlet"))
            if (const auto pomlet = node->Get<IslandPomlet>(); pomlet && pomlet->Self())
                companion = pomlet;
        return companion;
    }

    /// Opens the footer's visit menu and picks one of its ways out.
    /// Opens the visit menu and taps its button of that name: the menu's own, not the island's button of the same
    /// name, which shows before the menu has opened.
    void ChooseVisit(std::string_view button)
    {
        const std::string target = "PomletMainVisitMenu/" + std::string(button);
        Tap("visitToggle");
        WaitFor(target);
        Advance(0.5);
        Tap(target);
    }

    /// Waits until the visited island has gone, with its reload button and its way on if it had one, and the home
    /// island is open again.
    void WaitForHomeAgain()
    {
        RunUntil([] { return Scenes::FindAll<PotVisitScene>().empty(); }, "the visited island to go");
        WaitForHome();
    }

    static constexpr std::string_view Basket = "1001-1-033-F";

    static const AvatarItem& BasketOf(const IslandHom& hom)
    {
        for (const Ref<AvatarItem>& item : hom.Entity()->AttachItemList())
            if (item->ItemId() == Basket)
                return *item;
        throw std::runtime_error("The avatar wears no basket.");
    }

    /// Taps the tree's crown once the island takes taps, as a player's tap is taken.
    void TapTheTree()
    {
        WaitForIslandTaps();
        TapAt(TreeCrown());
    }

    /// The owner's name plate leaves the tree's balloon clear: no point of it is one that the balloon takes.
    void ExpectThePlateClearOfTheBalloon()
    {
        const Ref<Node> plate = Find("nameLabel")->Parent()->Parent();
        const Rect bounds = plate->Get<RectTransform>()->ScreenBounds();
        const Ref<TreeObject> tree = WaitFor<TreeObject>();
        ASSERT_TRUE(tree->Overhead()->IsIconActive());
        const auto covered =
            MiddleOf({0, 0}, bounds, 4, [&](Vec2 point) { return tree->IsHitOverhead(*Camera::Main(), point); });
        EXPECT_FALSE(covered) << "the plate covers the balloon about " << covered->x << ", " << covered->y;
    }

    /// Whether a touch there reaches the island, with no screen over it.
    static bool OnIsland(Vec2 point)
    {
        const Ref<Node> hit = HitTest(point);
        return hit && hit->GetInParents<GestureLayer>();
    }

    /// The points of a grid over `area` around `centre`, `step` apart, that `takes` accepts.
    static std::vector<Vec2> PointsOf(Vec2 centre, const Rect& area, float step, FunctionRef<bool(Vec2)> takes)
    {
        std::vector<Vec2> points;
        for (const float up : Steps(area.y, area.Max().y, step))
            for (const float side : Steps(area.x, area.Max().x, step))
                if (const Vec2 point = centre + Vec2(side, up); takes(point))
                    points.push_back(point);
        return points;
    }

    /// Of the points, the one nearest their middle (the middle itself may lie where none of them is); none of none.
    static std::optional<Vec2> NearestTheirMiddle(const std::vector<Vec2>& points)
    {
        if (points.empty())
            return std::nullopt;
        Vec2 sum{0};
        for (const Vec2 point : points)
            sum += point;
        const Vec2 middle = sum / static_cast<float>(points.size());
        return *std::ranges::min_element(
            points, [&](Vec2 a, Vec2 b) { return glm::distance(a, middle) < glm::distance(b, middle); });
    }

    /// Of the points of a grid over `area` around `centre`, `step` apart, that `takes` accepts, the one nearest their
    /// middle; none when it accepts none.
    static std::optional<Vec2> MiddleOf(Vec2 centre, const Rect& area, float step, FunctionRef<bool(Vec2)> takes)
    {
        return NearestTheirMiddle(PointsOf(centre, area, step, takes));
    }

    /// Where a placed item takes a touch on the screen, on a grid of points 10 apart.
    static std::vector<Vec2> TouchPoints(const PotObject& item)
    {
        const Camera& camera = *Camera::Main();
        return PointsOf(OnScreen(item.GetNode().WorldPosition()), Rect::FromCorners({-300, -300}, {300, 300}), 10,
                        [&](Vec2 point) { return item.IsHit(camera, point); });
    }

    /// The middle of where a placed item takes a touch; none when it takes none on the screen.
    static std::optional<Vec2> TouchMiddle(const PotObject& item)
    {
        const Camera& camera = *Camera::Main();
        return MiddleOf(OnScreen(item.GetNode().WorldPosition()), Rect::FromCorners({-300, -300}, {300, 300}), 10,
                        [&](Vec2 point) { return item.IsHit(camera, point); });
    }

    /// The main creature has run off to the meadow neighbour; the player goes to fetch it and taps it until it
    /// offers to come home.
    void FindTheRunaway()
    {
        // The main creature ran off to the meadow island of the next neighbour.
        StartOnTheIsland();
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& pomlet = player.State<stored::Creatures>().mutable_pomlets()->at(0);
            pomlet.set_runaway(true);
            auto& runaway = player.State<stored::Runaway>();
            runaway.set_pomlet_uid(pomlet.pomlet_uid());
            runaway.set_host_mycode("SORA0002");
        });
        // The island loads again and learns where the creature stays.
        const Ref<PotScene> home = WaitFor<PotScene>();
        home->SceneHandler().LoadScene(SceneType::Pot);
        WaitForText("放浪中です");
        Advance(0.5);
        Screenshot("runaway-notice");
        TapText("むかえにいく");
        WaitForVisitedIsland();
        EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).back().mycode(), "SORA0002");
        EXPECT_FALSE(IsShown("careFreeButton")); // A pickup visit has no way on.
        Screenshot("pickup-visit");

        // The runaway stands on the field by itself, under its own name plate; a tap on it offers the way home.
        Ref<IslandPomlet> runaway;
        for (const Ref<Node>& plate : FindAll("VizirivOverheadCanvas"))
            if (const auto name = plate->GetInChildren<Text>(); name && name->GetText() == "まる")
                for (Ref<Node> node = plate->Parent(); node && !runaway; node = node->Parent())
                    runaway = node->Get<IslandPomlet>();
        ASSERT_TRUE(runaway);
        EXPECT_TRUE(runaway->Self());
        // It wanders, and while it or an owner's creature plays out something of its own the island takes no tap.
        // Once the island takes taps again, the figures stand still and the runaway is tapped once where nothing in
        // front of it answers first, as the player would tap it once it came clear.
        WaitForIslandTaps();
        const auto point = ClearTouchPoint(*runaway, [&] { Step(); });
        ASSERT_TRUE(point) << "no place near its own where the runaway stands in the clear";
        TapAt(*point);
        WaitForText("いっしょにおうちへ帰りますか？");
        Advance(0.5);
    }

    std::string VisitedMycode() { return sandbox.Requests(::tree::Tree::WaterV2).back().mycode(); }

    /// Follows an in-app link from the home island, as news and web pages do.
    void FollowLink(const std::string& link)
    {
        const Ref<PotScene> home = WaitFor<PotScene>();
        home->SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", link}});
        RunUntil([&] { return !home->SceneHandler().IsLoading(); }, "the island again");
    }

    /// A second real player of the same sandbox, with an island and creatures of a new player; gives the code.
    std::string AnotherPlayer()
    {
        std::string mycode;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player other = context.CreatePlayer();
            other.SetUp();
            other.State<stored::Profile>().set_hom_name("{{ハナ|Hana|小花}}");
            mycode = other.Mycode();
        });
        return mycode;
    }

    int WateringsOf(const std::string& mycode)
    {
        int water = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            water = context.PlayerByMycode(mycode).State<stored::Island>().tree().current_water();
        });
        return water;
    }
};

} // namespace Verant::Pomlet
