/*
 * A simulated pointer presses and moves, and UpdateInput is called by hand after each change so
 * that the layer has taken in the new position before the test reads which particles run and
 * where.
 */
#include "support/game/ScreenTest.h"

#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/TouchEffectLayer.h"
#include "engine/ui/UiParticles.h"

namespace Verant::Pomlet {

namespace {

using TouchEffectTest = ScreenTest;

} // namespace

TEST_F(TouchEffectTest, ABurstWhereATouchBeginsAndATrailWhereItMoves)
{
    const auto effect = Await(TouchEffectLayer::CreateAsync(layers->GetLayerCanvasTransform(LayerType::Effect)));
    const auto burst = effect->GetNode().Find("effTap")->Get<UiParticles>();
    const auto trail = effect->GetNode().Find("effDrag")->Get<UiParticles>();
    Step();

    PressPointer({200, 300});
    effect->UpdateInput();
    EXPECT_TRUE(burst->IsAlive());
    EXPECT_FALSE(trail->IsActiveSelf());
    EXPECT_NEAR(glm::distance(burst->Rectangle().ScreenBounds().Center(), Vec2(200, 300)), 0, 1);

    MovePointer({400, 500}, 6);
    effect->UpdateInput();
    EXPECT_TRUE(trail->IsAlive());
    EXPECT_NEAR(glm::distance(trail->Rectangle().ScreenBounds().Center(), Vec2(400, 500)), 0, 1);
    Step(2);
    Screenshot("trail");
    ReleasePointer();

    // The effect never takes a touch from the screens below.
    Open(layers->AddPopupLayer())->SetupNotifyOnly("タップできます", {});
    // The effect layer is still held here, so the button going away shows that the tap passed
    // through it to the popup.
    Tap("okButton");
    WaitForGone("okButton");
}

} // namespace Verant::Pomlet
