#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

/// The rectangle of a world object for touches, layout and framing: a size and an offset around the object's
/// position, set in its template. It follows the object's world scale, with an optional floor so that small objects
/// stay touchable, and mirrors its offset when the object has turned to face left.
///
///     <With.RectHolder size="2 4" offset="0 2"/>
class RectHolder final : public Component {
public:
    /// The world scale on x and y, each raised to the floor when there is one.
    Vec3 CalcScale() const;
    Vec3 Size() const;
    Vec3 Offset() const;
    Vec2 OriginalSize() const { return size; }
    Vec2 OriginalOffset() const { return offset; }
    void SetOriginalSize(Vec2 value) { size = value; }
    void SetOriginalOffset(Vec2 value) { offset = value; }
    /// 0 is no floor.
    void SetTouchSizeMinScale(float scale) { touchSizeMinScale = scale; }
    /// Computes `Rect` in this node's space rather than the object's.
    void SetParent(Weak<Node> node) { parent = std::move(node); }

    /// Whether a point of the camera's target, from its bottom left, lies in the rectangle as the camera sees it. The
    /// left and bottom edges are inside, the right and top ones outside.
    bool IsHit(const Camera& camera, Vec2 screenPoint) const;
    /// The world rectangle around the object's position.
    Rect GetHitAreaRect() const;
    /// The world rectangle, or with a parent the settings as that parent's transformation places them.
    Rect GetRect() const;

    void Describe(Fields& fields) override;

private:
    Vec3 SizeAt(Vec3 scale) const;
    Vec3 OffsetAt(Vec3 scale) const;

    Vec2 size{0};
    Vec2 offset{0};
    Weak<Node> parent;
    float touchSizeMinScale = 0;
    /// The world rectangle as last worked out, with what it was worked out from.
    struct HitArea {
        std::uint32_t version;
        Vec2 size;
        Vec2 offset;
        float touchSizeMinScale;
        Rect rect;
    };
    mutable std::optional<HitArea> hitArea;
};

} // namespace Verant::Pomlet
