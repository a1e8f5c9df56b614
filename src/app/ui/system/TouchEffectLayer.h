#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class UiParticles;
}

namespace Verant::Pomlet {

/// The sparkles that follow the player's finger over every screen: a burst where a touch begins and a trail while it
/// moves. The root object makes one on the `Effect` canvas and calls `UpdateInput` every frame:
///
///     touchEffect = co_await TouchEffectLayer::CreateAsync(layers->GetLayerCanvasTransform(LayerType::Effect));
class TouchEffectLayer : public UiComponent {
public:
    /// The scale at which a burst has its own size.
    static constexpr float DefaultScale = 20;

    static Task<Ref<TouchEffectLayer>> CreateAsync(Ref<RectTransform> parent);

    /// Plays the effects for the touches of this frame.
    void UpdateInput();
    /// Plays the burst at a point of the screen.
    void PlayEffectToPosition(Vec2 screen, float scale = DefaultScale);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void PlayTrail(Vec2 screen);

    Ref<UiParticles> effTap;
    Ref<UiParticles> effDrag;

    /// What the pointers did since the last update.
    std::vector<std::pair<bool, Vec2>> beganOrMoved;
    Vec3 tapScale{1};
    ScopedSubscription pointers;
};

} // namespace Verant::Pomlet
