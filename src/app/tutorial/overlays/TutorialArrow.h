#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <set>

namespace Engine {
class Animator;
class Camera;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Image;
}

namespace Verant::Pomlet::Tutorial {

/// Which side of its spot an arrow lying on its side stands on.
enum class ArrowSide { Left, Right };

/// The guide arrow: points at a spot of the island or of the interface, or shows an upward swipe. It stands where it
/// was aimed, but where it would cover the words of an open balloon it turns and points at the spot from beside it,
/// under them, so that the message stays readable. A screen that opens over the spot after the arrow was aimed hides it
/// until that screen goes, since the arrow sorts in front of every screen and would otherwise point through it at what
/// it covers.
class TutorialArrow : public AbstractSubLayer {
public:
    static constexpr float AnimationDuration = 1.0f;
    static constexpr float AnimationDistance = 418.0f;
    static constexpr float AnimationDelay = 0.5f;
    /// How far a turned arrow's tip stands from its spot, and the room it leaves under the balloon, in canvas units.
    static constexpr float SideGap = 28;
    static constexpr float BalloonGap = 12;
    /// How far the tip of an arrow that points from a side stands from its spot, in canvas units.
    static constexpr float FromLeftGap = 4;
    static constexpr float FromLeftScale = 0.8f;

    void Describe(Fields& fields) override;
    /// Points at `worldPosition` + `offset` of the island, as the main camera shows it now.
    void Setup(Vec3 worldPosition, Vec3 offset);
    /// Points at a screen position taken from an interface rectangle; `offset` is in canvas units.
    void SetupRectTransformPosition(Vec2 position, Vec2 offset);
    /// Points at a screen position taken from an interface rectangle from beside it, lying on its side: from the left
    /// for a row whose neighbours above and below an arrow from above would cover, from the right for the end of a
    /// button whose menu leaves no room at its left.
    void SetupBeside(Vec2 position, ArrowSide side);
    void SetupFromLeft(Vec2 position) { SetupBeside(position, ArrowSide::Left); }
    /// The arrow turns upwards and rises and fades, over and over, until the screen goes.
    void PlayUpAnimation();
    /// Where the arrow's tip stands on the screen.
    Vec2 ScreenPosition() const;
    /// Where the arrow's tip was aimed on the screen, before its hop or a balloon moved it.
    Vec2 AimedTip() const { return Vec2(aimed.position); }
    /// Where the spot that the arrow points at stands on the screen; none while it shows a swipe.
    std::optional<Vec2> Spot() const { return target ? std::optional(Vec2(*target)) : std::nullopt; }
    /// The box of the arrow in the world, where it stands now.
    Rect Bounds() const;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;

private:
    void MeasureScreen();
    /// Where the main camera shows a point of the island, in the arrow's world.
    Vec3 OnCanvas(const Camera& camera, Vec3 world);
    /// Points down again with its tip at `tip`, at `target` in the world, and from now on keeps clear of balloons,
    /// going back to where it was aimed once no balloon is in the way.
    void Aim(Vec3 tip, Vec3 target);
    void RememberAim();
    /// Shows the arrow only while what takes a touch at its spot belongs to a screen that was open when it was aimed,
    /// to the lesson's own pictures and balloons, or to no screen, as the island.
    void HideUnderLaterScreens();
    bool CoveredByLaterScreen() const;
    void KeepClearOfBalloons();
    void MoveAside(const Rect& balloon);
    /// Lays the arrow on its side beside the target, clear of the balloon if one is given; false where no side fits.
    bool PlaceAside(const std::optional<Rect>& balloon);

    Ref<RectTransform> bg;
    Ref<RectTransform> arrow;
    Ref<Q7Image> arrowImage;
    Ref<Animator> arrowAnimator;
    /// Canvas units for each screen pixel.
    Vec2 screenScale{1, 1};
    /// What the arrow points at, in the world; none while it shows a swipe.
    std::optional<Vec3> target;
    /// Where and how the arrow was aimed, before any balloon moved it aside.
    struct Pose {
        Vec3 position;
        Vec3 euler;
        Vec3 scale{1};
    };
    Pose aimed;
    bool aside = false;
    /// The screens open when the arrow was last aimed, by instance id.
    std::set<int> screensAtAim;
    Subscription frames;
};

} // namespace Verant::Pomlet::Tutorial
