#include "support/game/GameJourney.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotScene.h"
#include "app/zodovodi/ZodOvodiHandler.h"
#include "app/zodovodi/ZodOvodiListLayer.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {
namespace {

class ZodOvodiListJourney : public GameJourney {};

/// Whether the animator below a row's or cell's node of this name plays the state.
bool Plays(Node& root, std::string_view state)
{
    for (const Ref<Animator>& animation : root.GetAllInChildren<Animator>())
        if (animation->IsEnabled() && animation->CurrentState().Is(state))
            return true;
    return false;
}

TEST_F(ZodOvodiListJourney, ALevelReachedSinceTheLastOpeningArrivesWithItsTricks)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(4);
    });
    StartOnTheIsland();
    const auto scene = WaitFor<PotScene>();
    scene->AppHandlers().LocalData().SetInt(LocalSaveKey::ZodOvodiListLastOpenLevel, 2);

    const auto handler = Make<ZodOvodiHandler>(scene->AppHandlers());
    handler->OpenZodOvodiListLayer();
    const auto list = WaitFor<ZodOvodiListLayer>();
    Advance(0.3);
    const auto& rows = list->Rows();
    const auto row = [&](int level) -> Node& {
        const auto found = std::ranges::find(rows, level, &ZodOvodiListLayoutItem::Level);
        EXPECT_NE(found, rows.end());
        return (*found)->GetNode();
    };
    // Level 4 arrives, the line runs down to it from level 3, and level 2, seen before, stays still.
    EXPECT_TRUE(Plays(row(4), "ZodOvodiSecond_in"));
    EXPECT_TRUE(Plays(row(4), "ZodOvodiThird_in") || Plays(row(4), "ZodOvodiThird_disable_in"));
    EXPECT_TRUE(Plays(row(3), "ZodOvodiFirst_in"));
    EXPECT_FALSE(Plays(row(2), "ZodOvodiSecond_in") || Plays(row(2), "ZodOvodiFirst_in"));
    Screenshot("arrival");
    Advance(2);
    EXPECT_FALSE(Plays(row(4), "ZodOvodiSecond_in")) << "the animation stops at its end";
    Screenshot("arrived");
    EXPECT_EQ(scene->AppHandlers().LocalData().GetInt(LocalSaveKey::ZodOvodiListLastOpenLevel), 4);

    // A trick's details lift its button over the dimmed list; a tap on the dimming takes both away.
    TapText("いし");
    WaitFor("ZodOvodiDetailLayer");
    Advance(0.5);
    EXPECT_TRUE(IsShown("detailBackground"));
    Screenshot("detail");
    Tap("detailCloseButton");
    Advance(1);
    EXPECT_FALSE(IsShown("ZodOvodiDetailLayer"));
    EXPECT_FALSE(IsShown("detailBackground"));
}

} // namespace
} // namespace Verant::Pomlet
