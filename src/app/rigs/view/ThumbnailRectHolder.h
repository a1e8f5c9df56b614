#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

/// How a creature is framed in its picture: a frame height and a centre around the creature's position, in the
/// template's own units. The centre mirrors when the creature has turned to face left.
///
///     <With.ThumbnailRectHolder size="7" offset="0 3"/>
class ThumbnailRectHolder final : public Component {
public:
    /// (size × world scale x, size × world scale y, 0).
    Vec3 Size() const;
    Vec3 Offset() const;
    void SetFrame(float height, Vec2 centre)
    {
        size = height;
        offset = centre;
    }

    void Describe(Fields& fields) override;

private:
    float size = 0;
    Vec2 offset{0};
};

} // namespace Verant::Pomlet
