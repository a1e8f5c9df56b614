#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Animator;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Image;
}

namespace Verant::Pomlet::Tutorial {

/// The guide arrow: points at a spot of the island or of the interface, or shows an upward swipe.
class TutorialArrow : public AbstractSubLayer {
public:
    static constexpr float AnimationDuration = 1.0f;
    static constexpr float AnimationDistance = 418.0f;
    static constexpr float AnimationDelay = 0.5f;

    void Describe(Fields& fields) override;
    /// Points at `worldPosition` + `offset` of the island, as the main camera shows it now.
    void Setup(Vec3 worldPosition, Vec3 offset);
    /// Points at a screen position taken from an interface rectangle; `offset` is in canvas units.
    void SetupRectTransformPosition(Vec2 position, Vec2 offset);
    /// The arrow turns upwards and rises and fades, over and over, until the screen goes.
    void PlayUpAnimation();
    /// Where the arrow's tip stands on the screen.
    Vec2 ScreenPosition() const;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;

private:
    void MeasureScreen();

    Ref<RectTransform> bg;
    Ref<RectTransform> arrow;
    Ref<Q7Image> arrowImage;
    Ref<Animator> arrowAnimator;
    /// Canvas units for each screen pixel.
    Vec2 screenScale{1, 1};
};

} // namespace Verant::Pomlet::Tutorial
