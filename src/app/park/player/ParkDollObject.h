#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Engine {
class Animator;
class Camera;
class Renderer;
} // namespace Engine

namespace Verant::Pomlet {
class RectHolder;
}

namespace Verant::Pomlet::Park {

/// The figure that keeps a user's place in a park room while the user dresses up: it falls in where the avatar or
/// the creature stood and jumps away when the user comes back. Its animator has the bool "isNone" and the triggers
/// "isPlay" and "isEnd".
class ParkDollObject : public Component {
public:
    /// Where a doll waits above the room before it falls in, and where it goes when it jumps away.
    static constexpr float OffScreenY = 30;
    static constexpr int EnterFrames = 30;
    static constexpr int OutFrames = 60;

    void Describe(Fields& fields) override;

    /// Falls onto `targetY` after the animation's first frames and `delaySeconds`, over `secondsUntilLanding`.
    void PlayEnter(float targetY, Callback<> onLanding, Callback<> onFinish, float secondsUntilLanding,
                   float delaySeconds);
    /// Jumps away; `onFinish` when it is gone.
    virtual void PlayOut(Callback<> onFinish, Callback<> playSound);
    /// False for a doll without a touch area.
    virtual bool IsHit(const Camera& camera, Vec2 screenPoint) const;
    /// Draws every part of the doll on the room's layer at that order.
    void SetOrderInLayerInChildren(int sortOrder);
    /// The order the doll is drawn at among the room's figures: the larger, the further in front.
    int SortOrder() const { return sortOrder; }

private:
    Task<> RunEnter(float targetY, Callback<> onLanding, Callback<> onFinish, float secondsUntilLanding,
                    float delaySeconds);
    Task<> RunOut(Callback<> onFinish);
    const std::vector<Ref<Renderer>>& SpriteMeshInstances();

    Ref<Animator> animator;
    Ref<RectHolder> rectHolder;
    std::optional<std::vector<Ref<Renderer>>> spriteMeshInstances;
    int sortOrder = 0;
};

} // namespace Verant::Pomlet::Park
