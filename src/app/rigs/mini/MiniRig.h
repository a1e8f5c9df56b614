#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

class ActionEventActor;
class AvatarActionEvent;

/// What the small creatures' rigs share: one fixed look, facing right-down in the art and left-down by a half turn
/// with the depth scale negated; hidden meshes while the bones keep animating; an offset held on `offsetTrans`.
class MiniRig : public Component {
public:
    using Direction = AvatarDef::Direction;

    explicit MiniRig(float depthScale) : SCALE_Z(depthScale) {}

    Node& RootObject() const { return GetNode(); }
    bool SafeActiveSelf() const { return safeActiveSelf; }
    Ref<AvatarActionEvent> ActionEvent() const { return actionEvent.Lock(); }
    float ActWalkSpeed() const { return actWalkSpeed; }
    /// Does nothing; the factories do not call it.
    void Init() {}
    void SetActionEventActor(ActionEventActor* actor);

    void SetSafeActive(bool active);
    void SetDirection(Direction direction);
    Direction GetDirection() const { return direction; }
    void SetPosition(Vec3 position) { GetNode().SetWorldPosition(position); }
    void SetPosition(float x, float y, float z) { SetPosition({x, y, z}); }
    Vec3 GetPosition() const { return GetNode().WorldPosition(); }
    /// Degrees; a positive z angle turns it clockwise.
    void SetRotate(float x, float y, float z) { GetNode().SetLocalEuler({x, y, -z}); }
    void SetRotate(float z);
    Vec3 GetRotateVec() const;
    float GetRotate() const { return GetRotateVec().z; }
    /// Both axes, with the depth scale following the facing; a "collider" node's radius follows x.
    void SetScale(float x, float y);
    void SetScale(float scale) { SetScale(scale, scale); }
    float GetScale() const { return GetNode().LocalScale().x; }
    Vec3 GetScaleVec() const { return GetNode().LocalScale(); }
    /// Only stored: it reaches `offsetTrans`, when the template names one, every frame.
    void SetOffsetPosition(float x, float y, float z) { offsetPosition = {x, y, z}; }
    Vec3 GetOffsetPosition() const { return offsetPosition; }

    void Describe(Fields& fields) override;

    const float SCALE_Z;

protected:
    /// Finds the parts; `SetupComponent` of each rig calls it first.
    Ref<Node> FindParts();

private:
    void LateUpdate() override;

    float xReverse = 1;
    Direction direction = Direction::RIGHT_DOWN;
    Weak<Node> offsetTrans;
    Vec3 offsetPosition{0};
    bool safeActiveSelf = true;
    Weak<AvatarActionEvent> actionEvent;
    float actWalkSpeed = 2;
};

} // namespace Verant::Pomlet
