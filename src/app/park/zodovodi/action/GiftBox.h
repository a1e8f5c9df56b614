#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Renderer;
} // namespace Engine

namespace Verant::Pomlet {
class ColorTranslateSprite;
class RectHolder;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The wrapped box that a creature turns into during the gift trick. It takes the creature's colours, size and
/// place; its animator rests in "Idle", opens on "Open", finishes on "Finish" and ends in "End", and wobbles while
/// the creature is pinched ("Pinch"). The animation's event "ShowPomlet" says when the creature should reappear.
class GiftBox final : public Component {
public:
    static constexpr std::string_view OpenId = "Open";
    static constexpr std::string_view FinishId = "Finish";
    static constexpr std::string_view PinchId = "Pinch";

    void SetLayer(int layer);
    void SetRendererEnabled(bool enabled);
    /// Paints the box's white, grey and black keys with the creature's three colours.
    void SetColor(const std::array<Color, 3>& colors);
    void SetScale(float scale);
    void Open();
    void Finish();
    void SetPinch(bool pinch);
    bool IsIdleState() const;
    bool IsComplete() const;

    const Ref<RectHolder>& GetRectHolder() const { return rectHolder; }
    const Ref<Node>& OverHeadEffectTransform() const { return overheadEffectTransform; }
    const Ref<Node>& ButtPositionTransform() const { return buttPositionTransform; }
    const Ref<Node>& HeadPositionTransform() const { return headPositionTransform; }

    void Describe(Fields& fields) override;

    /// The names of the box animation's events.
    Signal<const std::string&> onAnimationEventReceived;

private:
    void OnCreate() override;

    Ref<Animator> animator;
    std::vector<Ref<ColorTranslateSprite>> pomletColorAbsorbSpriteMeshInstances;
    Ref<RectHolder> rectHolder;
    Ref<Node> overheadEffectTransform;
    Ref<Node> buttPositionTransform;
    Ref<Node> headPositionTransform;
    std::vector<Ref<Renderer>> renderers;
};

} // namespace Verant::Pomlet::Park
