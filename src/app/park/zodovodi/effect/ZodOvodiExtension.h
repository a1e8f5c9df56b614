#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet::Park {

/// How an effect sits on a player's picture in the crowded field, where avatars are drawn as pictures: shifted from
/// the picture's centre, scaled, and mirrored on the player's own picture while the trick panel is open.
class ZodOvodiExtension final : public Component {
public:
    Vec3 OffsetPosition() const { return offsetPosition; }
    Vec3 ScaleMultiplier() const { return scaleMultiplier; }
    bool FlipXForSelfView() const { return flipXForSelfView; }

    void Describe(Fields& fields) override;

private:
    Vec3 offsetPosition{0};
    Vec3 scaleMultiplier{1};
    bool flipXForSelfView = false;
};

} // namespace Verant::Pomlet::Park
