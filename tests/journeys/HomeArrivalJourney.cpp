// The journeys of coming home to the island from elsewhere: the creatures jump in, and the island says what waits.

#include "support/game/GameJourney.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/field/PotCellObject.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/home/PotScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/all_master.client.h"

#include <algorithm>
#include <optional>

namespace Verant::Pomlet {

namespace {

class HomeArrivalJourney : public GameJourney {};

TEST_F(HomeArrivalJourney, BackFromElsewhereTheMainCreatureJumpsInWithTheMastersFetchedAnew)
{
    StartOnTheIsland();
    const int masterLoads = sandbox.CallCount(::master::AllMaster::GetAllMasterData);
    const Ref<PotScene> scene = WaitFor<PotScene>();
    scene->SceneHandler().LoadScene(SceneType::Pot, {{"fromothers", true}});
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::master::AllMaster::GetAllMasterData), masterLoads + 1);
    const auto away = [&] {
        return std::ranges::count_if(FindAll("Pomlet"), [](const Ref<Node>& node) {
            const Ref<PotCellObject> pomlet = node->Get<PotCellObject>();
            return pomlet && !pomlet->SafeActiveSelf();
        });
    };
    // The main creature is away for a moment, then lands among the others; its name comes with it.
    RunUntil([&] { return away() == 1; }, "the main creature to be away");
    Ref<Node> main;
    for (const Ref<Node>& node : FindAll("Pomlet"))
        if (const Ref<PotCellObject> pomlet = node->Get<PotCellObject>(); pomlet && !pomlet->SafeActiveSelf()) {
            main = node;
            for (const Ref<VizirivOverhead>& plate : node->GetAllInChildren<VizirivOverhead>())
                EXPECT_FALSE(plate->GetNode().IsActiveInHierarchy()) << "the name of a creature away shows";
        }
    ASSERT_TRUE(main);
    // The back key waits while the creatures make their entrance.
    PressBack();
    Step();
    EXPECT_FALSE(ShowsText("タイトルに戻りますか？"));
    RunUntil([&] { return away() == 0; }, "the main creature to land");
    Advance(0.3);
    Screenshot("jumping-in");
    // Its hop stretched it tall as it came; once it has landed its name stands just over it again, where it stood
    // high above it, alone in the tree's leaves, until it had sunk back.
    RunUntil([&] { return main->LocalScale() == Vec3(1); }, "the hop landed");
    Step();
    const Ref<VizirivOverhead> plate = main->GetInChildren<VizirivOverhead>();
    ASSERT_TRUE(plate);
    std::optional<float> top;
    std::optional<float> bottom;
    for (const Ref<Renderer>& part : main->GetAllInChildren<Renderer>())
        if (!part->GetNode().IsWithin(plate->GetNode()))
            if (const std::optional<Rect> area = part->WorldBounds()) {
                top = std::max(top.value_or(area->Max().y), area->Max().y);
                bottom = std::min(bottom.value_or(area->y), area->y);
            }
    ASSERT_TRUE(top && bottom);
    const float nameBottom = plate->GetNode().GetInChildren<Text>()->Get<RectTransform>()->WorldBounds().y;
    EXPECT_LT(nameBottom - *top, *top - *bottom) << "the name stands more than the creature's height over it";
    Screenshot("name-over-the-landed-creature");
    // The Diz comes with it, and the island takes taps again once both are there.
    RunUntil([&] { return FindAll("Diz").size() == 1; }, "the Diz to land");
    Advance(2);
    Screenshot("landed");
}

TEST_F(HomeArrivalJourney, HomeFromTheEndOfAPairWorkTheIslandSaysThanksOnce)
{
    StartOnTheIsland();
    const Ref<PotScene> scene = WaitFor<PotScene>();
    scene->SceneHandler().LoadScene(SceneType::Pot, {{"fromothers", true}, {"frompairworkend", true}});
    WaitForText("ペアワークは期間中何度でも行えます");
    Advance(1);
    Screenshot("pair-work-end");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(ShowsText("ペアワークは期間中何度でも行えます"));
    // The next island is an ordinary one.
    Tap("reloadButton");
    WaitForHome();
    Advance(2);
    EXPECT_FALSE(ShowsText("ペアワークは期間中何度でも行えます"));
}

} // namespace

} // namespace Verant::Pomlet
