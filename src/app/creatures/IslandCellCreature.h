#pragma once

#include "app/field/PotCellObject.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class AvatarActionEvent;
class AvatarItem;

/// A creature or an avatar on an island's grid. Tweens, toys and carriers move its node; once it is placed, its cell
/// and its order follow its position each frame.
class IslandCellCreature : public PotCellObject {
public:
    /// Places it on a cell and keeps its cell and order in step with its position from then on.
    void SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition, Announce updateCell,
                   int underOrderValue = -1);
    /// Whether the point lies in the screen box between two world corners, grown to the smallest touch size.
    static bool HitsBox(const Engine::Camera& camera, Vec3 cornerA, Vec3 cornerB, Vec2 screenPoint);

    /// Holds it still where it stands: its rig's clips, the tweens that move its node, its rig's spring bones and the
    /// animations of what it wears. `Resume` lets each go on.
    void Pause();
    void Resume();
    virtual void PauseAnimation() {}
    virtual void ResumeAnimation() {}
    virtual void PauseSpringBones() {}
    virtual void ResumeSpringBones() {}
    virtual void PauseTweening();
    virtual void ResumeTweening();

protected:
    /// `SetupCell` for a dressed rig: what its clips bring along from now on is drawn on its layer at its order, and
    /// the worn accessories that `isBack` names draw below the body, by the under-order value.
    void SetupRigCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition, Announce updateCell,
                      int underOrderValue, const Ref<AvatarActionEvent>& events,
                      const std::vector<Ref<AvatarItem>>& items, const std::function<bool(const std::string&)>& isBack);
    /// Whatever the rig's clips bring along from now on is drawn on its layer at its order.
    void FollowActionObjects(const Ref<AvatarActionEvent>& events);
    /// Ends the following of the rig's clip objects.
    void StopFollowingActionObjects() { actionObjectLoaded = {}; }
    /// What a pause holds of the animations of the rig's worn items.
    virtual void PauseItemAnimations() {}
    virtual void ResumeItemAnimations() {}
    void Update() override;
    /// Whether the point lies on one of its touch rectangles, each grown to the smallest touch size.
    bool HitsTouchRectangles(const Engine::Camera& camera, Vec2 screenPoint) const;

private:
    /// Where the node stood at the last frame; empty until it is placed.
    std::optional<Vec3> watchedPosition;
    ScopedSubscription actionObjectLoaded;
};

} // namespace Verant::Pomlet
