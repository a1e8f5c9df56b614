/*
 * Sets up the creature's rig and keeps its placement, mirroring, springs, arm targets and effects
 * in step. Init finds the nodes and reads the tuning components; SetupComponent then builds the
 * animation from what Init stored, so it should run second. Each LateUpdate reapplies the bone
 * offset, checks whether the root has flipped and lets items follow. Flips are detected through
 * transform versions, and SwapAsymmetryMeshes then shows the left or right meshes. Most lookups go
 * through FindChildNode, and a missing node usually means the step is silently skipped.
 */
#include "app/rigs/pomlet/Pomlet.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletTuning.h"
#include "app/rigs/spring/SpringManager.h"
#include "engine/animation/Tweens.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Fields.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(Pomlet);

namespace {

constexpr std::string_view ShowerBone = "b_shower_acc";
constexpr std::string_view ArmTargets[] = {"IK_ALB", "IK_ARB", "IK_uALB", "IK_uARB"};

// Returns null if either step of the path is missing.
Ref<Node> Below(const Node& root, std::string_view first, std::string_view second)
{
    const Ref<Node> parent = Pomlet::FindChildNode(root, first, false);
    return parent ? Pomlet::FindChildNode(*parent, second, false) : nullptr;
}

} // namespace

Pomlet::Pomlet() = default;
Pomlet::~Pomlet() = default;

// Searches depth first: a child's whole branch is tried before its next sibling, and the root
// itself is never tested. A destroyed child is skipped together with its branch. With contain set,
// "b_B" also matches "b_BR".
Ref<Node> Pomlet::FindChildNode(const Node& root, std::string_view name, bool contain)
{
    for (const Ref<Node>& child : root.Children()) {
        if (child->IsDestroyed())
            continue;
        const bool matches = contain ? child->Name().find(name) != std::string::npos : child->Name() == name;
        if (matches)
            return child;
        if (Ref<Node> found = FindChildNode(*child, name, contain))
            return found;
    }
    return nullptr;
}

void Pomlet::Init()
{
    Node& root = GetNode();
    // SetColor copies these factors into the meshes, so they must be set before the colours below.
    blendSrcColor = 5;
    blendDstColor = 10;
    blendSrcAlpha = 0;
    blendDstAlpha = 10;

    itemsRoot = FindChildNode(root, AvatarDef::Storage, false);
    if (!itemsRoot)
        itemsRoot = Node::Create(std::string(AvatarDef::Storage), Ref<Node>(root));

    if (const auto bodyColor = Get<PomletBodyColor>()) {
        // The source colours come first because SetColor writes them into the meshes along with
        // the targets.
        SetSrcColor(bodyColor->GetGrayColors());
        SetColor(bodyColor->GetColors());
        defaultColor = bodyColor->GetColors();
    }
    if (const auto speed = Get<PomletWalkSpeed>()) {
        actWalkSpeed = speed->Speed();
        walkWeight = speed->WalkWeight();
        actFlySpeed = speed->FlySpeed();
        flyWeight = speed->FlyWeight();
    }
    if (const auto weights = Get<PomletUniqueWeight>()) {
        unique1Weight = weights->Unique1Weight();
        unique2Weight = weights->Unique2Weight();
    }
    if (const auto blend = Get<PomletAnimationBlend>())
        fixedBlendTime = blend->FixedBlendTime();
    attachAnimationOverrides = PomletAttachUtility::GetAnimOverrides(root);
    boneHomConnector = Get<PomletBoneHomConnector>();
    itemList.clear();
    detachList.clear();

    // LateUpdate writes offsetPosition to this bone every frame, so the offset starts from zero
    // here.
    offsetTrans = FindChildNode(root, AvatarDef::BoneRoot, false);
    offsetPosition = Vec3(0);
    boneTransformCache.clear();
    // TryGetBonePosition answers only for bones entered in this cache.
    if (const Ref<Node> shower = FindChildNode(root, ShowerBone, false))
        boneTransformCache.emplace(std::string(ShowerBone), shower);

    asymmetryMeshes.clear();
    if (const Ref<Node> left = Below(root, AvatarDef::MeshRoot, AvatarDef::LeftDown))
        for (const Ref<Node>& child : left->Children())
            asymmetryMeshes.emplace_back(child);
    // Forgetting the version forces the next RefreshFlip to check the root again; until then the
    // meshes follow the current flag.
    lastFlipVersion.reset();
    SwapAsymmetryMeshes(isFlippedX);
}

void Pomlet::SetupComponent(ClipLoader loadClipAsync, VoicePlayer voicePlayer)
{
    playVoice = std::move(voicePlayer);
    actionEvent = Get<AvatarActionEvent>();
    if (const Ref<AvatarActionEvent> events = actionEvent.Lock())
        events->Setup({}, {}, playVoice);
    // Looks the bone up again only if Init has not stored it.
    const Ref<Node> bone = offsetTrans ? offsetTrans.Lock() : FindChildNode(GetNode(), AvatarDef::BoneRoot, false);
    animation = Make<PomletAnimation>(*this, bone, fixedBlendTime, std::move(loadClipAsync));
    // From here on SetColor and GetHsvIndices follow the creature's colour rules, if it has any.
    bodyColorExtend = Get<PomletBodyColorExtend>();
}

void Pomlet::SetActionEventActor(ActionEventActor* actor)
{
    if (const Ref<AvatarActionEvent> events = actionEvent.Lock())
        events->SetActionEventActor(actor);
}

void Pomlet::OnDestroy()
{
    // There is no animation to dispose of if SetupComponent never ran.
    if (animation)
        animation->Dispose();
    Component::OnDestroy();
}

// Placement

void Pomlet::SetRotate(float x, float y, float z)
{
    // The z angle is stored negated and GetRotateVec negates it back, so callers read what they
    // set: 30 is stored as -30 and returned as 30.
    GetNode().SetLocalEuler({x, y, -z});
}

void Pomlet::SetRotate(float z)
{
    const Vec3 current = GetRotateVec();
    SetRotate(current.x, current.y, z);
}

Vec3 Pomlet::GetRotateVec() const
{
    const Vec3 euler = GetNode().LocalEuler();
    return {euler.x, euler.y, -euler.z};
}

void Pomlet::SetScale(float x, float y, bool tween)
{
    // The depth scale carries the sign of the facing, so resizing must not lose it.
    const Vec3 target{x, y, xReverse * SCALE_Z};
    if (tween)
        Tweens::Scale(GetNode(), target, 0.2f);
    else
        GetNode().SetLocalScale(target);
}

// Turns the creature at once. The springs are paused around the jump so that they do not react to
// it.
void Pomlet::SetDirection(Direction newDirection)
{
    PauseSpringBones();
    // The meshes inside are switched one by one in SwapAsymmetryMeshes, which has no visible
    // effect unless their parent is active.
    if (const Ref<Node> meshes = Below(GetNode(), AvatarDef::MeshRoot, AvatarDef::RightDown))
        meshes->SetActive(true);
    if (const Ref<Node> bones = Below(GetNode(), AvatarDef::BoneRoot, AvatarDef::RightDown))
        bones->SetActive(true);
    direction = newDirection;
    xReverse = direction == Direction::RIGHT_DOWN ? 1.0f : -1.0f;
    const Vec3 rotation = GetRotateVec();
    // Half a turn about y reverses both x and z. The negative depth scale set below reverses z
    // back, so the picture is mirrored but its depth order is kept.
    SetRotate(rotation.x, xReverse < 0 ? 180.0f : 0.0f, rotation.z);
    const float scale = GetScale();
    GetNode().SetLocalScale({scale, scale, xReverse * SCALE_Z});
    ResumeSpringBones();
    // Done now rather than in the next LateUpdate, so that the meshes match the new facing
    // immediately.
    RefreshFlip();
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        UpdateItemDirection(*item);
}

void Pomlet::SetOffsetPosition(float x, float y, float z)
{
    offsetPosition = {x, y, z};
    if (const Ref<Node> bone = offsetTrans.Lock())
        bone->SetLocalPosition(offsetPosition);
}

void Pomlet::LateUpdate()
{
    // Overwrites whatever else has moved the bone root since the last frame.
    if (const Ref<Node> bone = offsetTrans.Lock())
        bone->SetLocalPosition(offsetPosition);
    RefreshFlip();
    WatchItemDirections();
}

// Mirroring

bool Pomlet::IsFlipped(const Node& node)
{
    const double y = std::clamp(static_cast<double>(node.WorldEuler().y), 0.0, 360.0);
    // The turn counts only at 180 degrees, within about 0.00018; an angle of 179 is not flipped.
    const double turn = std::abs(180 - y) < 1e-6 * std::max(y, 180.0) ? -1 : 1;
    const Vec3 scale = node.WorldScale();
    // Scales of opposite sign also mirror the node. Together with half a turn the two cancel out:
    // -1 * -1 is positive, so the node is not flipped.
    const double mirror = scale.x * scale.y < 0 ? -1 : 1;
    return turn * mirror < 0;
}

void Pomlet::RefreshFlip()
{
    const Node& root = GetNode();
    const std::uint32_t version = root.TransformVersion();
    // The same version means the root has not moved, so the world angles need not be worked out
    // again.
    if (lastFlipVersion == version)
        return;
    lastFlipVersion = version;
    if (IsFlipped(root) != isFlippedX) {
        isFlippedX = !isFlippedX;
        SwapAsymmetryMeshes(isFlippedX);
    }
}

void Pomlet::SwapAsymmetryMeshes(bool flipped)
{
    // A left mesh shows while flipped and its right twin of the same name otherwise. Without a
    // twin, only the left mesh is switched.
    const Ref<Node> right = Below(GetNode(), AvatarDef::MeshRoot, AvatarDef::RightDown);
    for (const Weak<Node>& weak : asymmetryMeshes) {
        const Ref<Node> mesh = weak.Lock();
        if (!mesh)
            continue;
        if (const Ref<Node> twin = right ? FindChildNode(*right, mesh->Name(), false) : nullptr)
            twin->SetActive(!flipped);
        mesh->SetActive(flipped);
    }
}

// Visibility and parts

void Pomlet::SetShadowVisible(bool visible)
{
    if (const Ref<Node> meshes = FindChildNode(GetNode(), AvatarDef::MeshRoot, false))
        if (const Ref<Node> shadow = FindChildNode(*meshes, "m_SDW", true))
            shadow->SetActive(visible);
}

std::pair<Vec3, Vec3> Pomlet::BoundingBox()
{
    return PlaneBoundsOf(GetNode());
}

std::pair<Vec3, Vec3> Pomlet::PlaneBoundsOf(const Node& root)
{
    // The limits start inside out so that the first mesh replaces both. If nothing visible has
    // bounds they stay that way, with low above high, and callers must expect it.
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(-std::numeric_limits<float>::max());
    for (const Ref<ArtRenderer>& mesh : root.GetAllInChildren<ArtRenderer>(Search::ActiveOnly)) {
        if (!mesh->IsActiveAndEnabled())
            continue;
        if (const std::optional<Rect> bounds = mesh->WorldBounds(); bounds && !bounds->IsEmpty()) {
            low = glm::min(low, bounds->Min());
            high = glm::max(high, bounds->Max());
        }
    }
    return {{low, 0}, {high, 0}};
}

std::optional<Vec3> Pomlet::TryGetBonePosition(std::string_view name) const
{
    const auto found = boneTransformCache.find(name);
    if (found == boneTransformCache.end())
        return std::nullopt;
    const Ref<Node> bone = found->second.Lock();
    return bone ? std::optional(bone->WorldPosition()) : std::nullopt;
}

void Pomlet::SetSpringRatio(float ratio)
{
    if (!itemsRoot)
        return;
    for (const Ref<Node>& child : itemsRoot->Children()) {
        if (const Ref<SpringManager> springs = child->Get<SpringManager>()) {
            springs->dynamicRatio = ratio;
            // The parameters are reset only when the springs run again, after the new ratio is in
            // place.
            if (ratio > 0)
                springs->ResetBoneParams();
        }
    }
    // The rig's own springs, such as a tail, pause with those of its items.
    if (const Ref<SpringManager> own = Get<SpringManager>()) {
        own->dynamicRatio = ratio;
        if (ratio > 0)
            own->ResetBoneParams();
    }
}

void Pomlet::SetIKActive(std::string_view target, bool active)
{
    if (const Ref<Node> node = GetChildNode(target))
        node->SetActive(active);
}

bool Pomlet::GetIKActive(std::string_view target) const
{
    const Ref<Node> node = GetChildNode(target);
    // Reports the node's own switch, whatever the state of its parents; a missing target counts as
    // inactive.
    return node && node->IsActiveSelf();
}

void Pomlet::SetIKPosition(std::string_view target, Vec3 position)
{
    if (const Ref<Node> node = GetChildNode(target))
        node->SetWorldPosition(position);
}

void Pomlet::SetArmIKActive(bool active)
{
    for (const std::string_view target : ArmTargets)
        SetIKActive(target, active);
}

void Pomlet::SetArmIKPosition(Vec3 position)
{
    for (const std::string_view target : ArmTargets)
        SetIKPosition(target, position);
}

void Pomlet::AttachEffect(const Ref<Node>& effect, PomletDecorationType type)
{
    if (!effect)
        return;
    // Falls back to the creature's root, so an effect is still attached when the rig lacks the
    // named node.
    const auto parentOr = [this](std::string_view name) {
        const Ref<Node> found = GetChildNode(name);
        return found ? found : Ref<Node>(GetNode());
    };
    switch (type) {
    case PomletDecorationType::Feed:
    case PomletDecorationType::NewYearFeed:
    case PomletDecorationType::MysteryFeed:
        effect->SetParent(parentOr("MouthPosition"), Keep::Local);
        break;
    case PomletDecorationType::Accessory: {
        effect->SetParent(parentOr("b_eff"), Keep::Local);
        const float scale = GetScale();
        const Vec3 world = effect->WorldScale();
        const Vec3 local = effect->LocalScale();
        // The effect ends up at half the creature's size in width and height: with a scale of 2
        // its world scale becomes 1, 1, 2, whatever the bone's own scale is.
        const Vec3 wanted{scale * 0.5f, scale * 0.5f, scale};
        effect->SetLocalScale({world.x != 0 ? local.x * wanted.x / world.x : wanted.x,
                               world.y != 0 ? local.y * wanted.y / world.y : wanted.y,
                               world.z != 0 ? local.z * wanted.z / world.z : wanted.z});
        break;
    }
    }
}

void Pomlet::ClearClipObjects()
{
    if (const Ref<AvatarActionEvent> events = actionEvent.Lock())
        events->DelObject(0);
}

} // namespace Verant::Pomlet
