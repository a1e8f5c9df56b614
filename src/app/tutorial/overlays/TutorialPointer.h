#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet::Tutorial {

/// A marker with a short caption over a spot of the island; several may be open at once. It keeps off the balloon's
/// words: where they take the room above the spot, it stands beside the spot, and stays there.
class TutorialPointer : public AbstractSubLayer {
public:
    /// How far a marker beside its spot stands from it, and the room it leaves under the balloon, in canvas units.
    static constexpr float SideGap = 36;
    static constexpr float BalloonGap = 12;
    /// The size of the marker's arrow, in canvas units.
    static constexpr float ArrowSize = 48;

    void Describe(Fields& fields) override;
    /// Places the marker over `worldPosition` + `offset` as the main camera shows it now; the caption is shown as
    /// given.
    void Setup(Vec3 worldPosition, Vec3 offset, std::string caption);
    /// The box of the marker as it is shown, in the world.
    Rect MarkerBounds() const;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;

private:
    enum class Place { Above, Left, Right, Under };

    /// Once a frame: when an open balloon's words cover the marker, it moves to the first place beside its spot that
    /// is clear of them and on the screen, or under them.
    void KeepClearOfBalloons();
    void MoveAside(const Rect& balloon);
    RectTransform& Shown() const;

    Ref<RectTransform> bg;
    Ref<RectTransform> icon;
    Ref<Text> caption;
    Ref<RectTransform> leftIcon;
    Ref<Text> leftCaption;
    Ref<RectTransform> rightIcon;
    Ref<Text> rightCaption;
    Vec2 screenScale{1, 1};
    Place place = Place::Above;
    /// The spot in the world: the tip of the marker above it.
    std::optional<Vec3> spot;
    Subscription frames;
};

} // namespace Verant::Pomlet::Tutorial
