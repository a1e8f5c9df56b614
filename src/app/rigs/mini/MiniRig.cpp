/*
 * Turns and scales a small creature's node and keeps links to its action events and walk speed,
 * which FindParts looks up during setup. Facing lives in xReverse: SetDirection sets it, and
 * SetScale turns it into the sign of the depth scale. The stored offset is written to its node in
 * every LateUpdate.
 */
#include "app/rigs/mini/MiniRig.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletTuning.h"
#include "app/rigs/spring/SpringBone.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

void MiniRig::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(offsetTrans);
}

Ref<Node> MiniRig::FindParts()
{
    actionEvent = Get<AvatarActionEvent>();
    // Without a PomletWalkSpeed component the speed stays at its default of 2.
    if (const auto speed = Get<PomletWalkSpeed>())
        actWalkSpeed = speed->Speed();
    return Pomlet::FindChildNode(GetNode(), AvatarDef::BoneRoot, false);
}

void MiniRig::SetActionEventActor(ActionEventActor* actor)
{
    if (const Ref<AvatarActionEvent> events = actionEvent.Lock())
        events->SetActionEventActor(actor);
}

void MiniRig::SetSafeActive(bool active)
{
    safeActiveSelf = active;
    for (const std::string_view part : {AvatarDef::MeshRoot, AvatarDef::Storage})
        if (const Ref<Node> node = Pomlet::FindChildNode(GetNode(), part, false))
            node->SetActive(active);
    // The bones keep moving, so the animation goes on while it is hidden.
    if (const Ref<Node> bones = Pomlet::FindChildNode(GetNode(), AvatarDef::BoneRoot, false))
        bones->SetActive(true);
}

void MiniRig::SetDirection(Direction newDirection)
{
    for (const std::string_view part : {AvatarDef::MeshRoot, AvatarDef::BoneRoot})
        if (const Ref<Node> node = Pomlet::FindChildNode(GetNode(), part, false))
            if (const Ref<Node> right = node->Find(AvatarDef::RightDown))
                right->SetActive(true);
    direction = newDirection;
    xReverse = direction == Direction::RIGHT_DOWN ? 1.0f : -1.0f;
    // GetRotateVec and SetRotate both negate z, so the tilt survives the turn: a local z of -30
    // reads as 30 and is written back as -30.
    const Vec3 rotation = GetRotateVec();
    SetRotate(rotation.x, xReverse < 0 ? 180.0f : 0.0f, rotation.z);
    // This has to follow the change of xReverse, which SetScale reads. Both axes get the x scale.
    const float scale = GetScale();
    SetScale(scale, scale);
}

void MiniRig::SetRotate(float z)
{
    const Vec3 current = GetRotateVec();
    SetRotate(current.x, current.y, z);
}

Vec3 MiniRig::GetRotateVec() const
{
    const Vec3 euler = GetNode().LocalEuler();
    return {euler.x, euler.y, -euler.z};
}

void MiniRig::SetScale(float x, float y)
{
    // With a SCALE_Z of 0.02, facing left-down gives a z scale of -0.02, whatever x and y are.
    GetNode().SetLocalScale({x, y, xReverse * SCALE_Z});
    if (const Ref<Node> collider = Pomlet::FindChildNode(GetNode(), AvatarDef::Collider, false))
        if (const Ref<SpringCollider> spring = collider->Get<SpringCollider>())
            spring->SetRadiusInternal(spring->radius * x);
}

void MiniRig::LateUpdate()
{
    if (const Ref<Node> offset = offsetTrans.Lock())
        offset->SetLocalPosition(offsetPosition);
}

} // namespace Verant::Pomlet
