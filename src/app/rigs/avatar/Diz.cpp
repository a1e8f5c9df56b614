/*
 * Looks up the avatar's bones and meshes by name, keeps references to them, and corrects the pose
 * once per frame in LateUpdate. SetupComponent has to run before Init, which relies on boneRoot,
 * and LateUpdate does nothing until Init has finished. Facing is a half turn about y paired with
 * the sign of the z scale, so SetDirection and SetScale share xReverse. WatchMirror then compares
 * the world transform with the last one seen and chooses the mesh sets again when the mirroring
 * changes. Setters such as SetOffsetPosition store a value that the frame pass keeps reapplying.
 */
#include "app/rigs/avatar/Diz.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/AvatarDirectionUtils.h"
#include "app/rigs/avatar/FacialAnimController.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/spring/SpringManager.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(Diz);

using AvatarDef::Direction;
namespace Utils = AvatarDirectionUtils;

namespace {

/// The bones whose depth and tilt are fixed every frame, with their local depth against their parent bone.
constexpr std::array<std::pair<std::string_view, double>, 23> FixedBones{{
    {"b_H", -0.2},
    {"b_B", 0},
    {"b_ART", -0.45},
    {"b_ART2", -0.350000024},
    {"b_ARB", 0.100000024},
    {"b_ARHand", 0},
    {"b_ARHandHanging", 0},
    {"b_ARHandFloat", 0},
    {"b_ALT", 0.8},
    {"b_ALT2", -0.199999988},
    {"b_ALB", 0.0999999642},
    {"b_ALHand", 0},
    {"b_ALHandHanging", 0},
    {"b_ALHandFloat", 0},
    {"b_LR", -0.0002},
    {"b_LRB", 0.0502},
    {"b_LRSole", 0.15},
    {"b_LL", 0.2},
    {"b_LLB", 0.049999997},
    {"b_LLSole", 0.15},
    {"l_2", -0.6},
    {"b_FURISODE_ALT2", 0.289999962},
    {"b_FURISODE_ART2", 0.55},
}};

constexpr std::array<std::string_view, 3> CheekOutlineBones{"b_face4", "b_face5", "b_face6"};
// The position in this list is also the slot in customPartsInfo, so the order must not change on
// its own.
constexpr std::array<std::string_view, 7> CustomPartsBones{"b_EYE_L", "b_EYE_R", "b_EYB_L", "b_EYB_R",
                                                           "b_NS",    "b_MT",    "b_CK"};
constexpr std::array<std::string_view, 4> ArmTargets{"IK_ALB", "IK_ARB", "IK_uALB", "IK_uARB"};

/// Right leg depth against the body: behind a skirt, or just in front without one.
constexpr double RightLegBehindSkirt = 0.1;
constexpr double RightLegInFront = -0.0002;

} // namespace

// Indexed by an enumerator's place in the declaration, not by its number: Pick1 is 100 but sits at
// index 4, Pom1 is 200 at index 5, and Npc1 is 300 at index 20.
const std::array<std::string_view, 22> Diz::AnimationTypeExtendOptions{
    "None",
    "wait 1",
    "wait 2",
    "wait 3",
    "pinch 1",
    "HomHug1_wait",
    "HomHug1_pinch",
    "HomHug2_wait",
    "HomHug2_pinch",
    "RidePomlet1_basic",
    "RidePomlet1_skirt",
    "FreeType1_wait",
    "HomHug3_wait",
    "HomHug3_pinch",
    "RidePomlet2_basic",
    "RidePomlet2_skirt",
    "HomHug4_wait",
    "HomHug4_pinch",
    "FreeType2_wait",
    "FreeType2_pinch",
    "Npc 1",
    "Npc 2",
};

// Throws before the clip player is made when the bone root is missing, so animation stays null in
// that case. An event receiver already on the bone root is reused.
void Diz::SetupComponent(AvatarClipLoader loadClipAsync)
{
    boneRoot = GetNode().Find(AvatarDef::BoneRoot);
    if (!boneRoot)
        throw Error("The avatar {0} has no node \"bone\"", GetNode().Name());
    actionEvent = boneRoot->Get<AvatarActionEvent>();
    if (!actionEvent)
        actionEvent = boneRoot->Add<AvatarActionEvent>();
    animation = Make<RovUdizodove>(*this, boneRoot, std::move(loadClipAsync));
}

void Diz::Init()
{
    blendSrcColor = 5;
    blendDstColor = 10;
    blendSrcAlpha = 0;
    blendDstAlpha = 10;
    meshRoot = GetNode().Find(AvatarDef::MeshRoot);
    itemsRoot = GetNode().Find(AvatarDef::Storage);
    if (!itemsRoot)
        itemsRoot = Node::Create(std::string(AvatarDef::Storage), GetNode());
    if (const Ref<Node> head = FindChildNodeInBody("b_H"))
        facialAnimController = head->GetOrAdd<FacialAnimController>();
    itemList.clear();

    skirtFlagCount = 0;
    rightLegBone = FindChildNodeInBody("b_LR");
    offsetTrans = boneRoot;
    offsetPosition = Vec3(0);
    // A bone that is not found still gets an entry with an empty reference, which FixBones skips.
    fixParams.clear();
    for (const auto& [name, z] : FixedBones)
        fixParams.push_back({.bone = FindChildNodeInBody(name), .z = z});
    // Records the rest pose of each cheek bone. A missing bone leaves its slot as it was, so slot
    // numbers keep matching the names.
    for (std::size_t i = 0; i < CheekOutlineBones.size(); ++i)
        if (const Ref<Node> bone = FindChildNodeInBody(CheekOutlineBones[i]))
            cheekOutlineInfo[i] = {bone, bone->PreciseLocalPosition(), bone->LocalRotation()};
    bodyBone = FindChildNodeInBody("b_B");
    for (std::size_t i = 0; i < CustomPartsBones.size(); ++i)
        if (const Ref<Node> bone = FindChildNodeInBody(CustomPartsBones[i]))
            customPartsInfo[i] = {bone->LocalPosition(), Vec3(0), Vec3(1), bone};

    // Seeding the watched scale and rotation here lets the first WatchMirror return early if
    // nothing has moved since.
    hideActiveCountList.fill(0);
    isFlippedX = CalculateFlippedX(GetNode());
    watchedScaleX = static_cast<float>(GetNode().WorldScale().x);
    watchedRotation = GetNode().WorldRotation();

    subBoneEntities.clear();
    // Missing names are skipped, so an index into subBoneEntities does not correspond to a place
    // in this list.
    for (const std::string_view name :
         {"s_EXT_BF", "s_EXT_uBF", "s_ARFBCL", "s_BCL",  "s_FHR", "s_FuHR",   "s_ART_B", "s_ALT_B", "s_ART1_B",
          "s_ALT1_B", "s_H",       "s_B",      "s_ALT2", "s_ALT", "s_ALB",    "s_ART2",  "s_ART",   "s_ARB",
          "s_LL",     "s_LR",      "s_FB",     "s_FLR",  "s_FLL", "s_COLLAR", "s_EYE_L", "s_EYE_R"})
        if (const Ref<Node> bone = FindChildNodeInBody(name))
            subBoneEntities.emplace_back(bone);
    initialized = true;
}

void Diz::OnDestroy()
{
    rideFollowers.clear();
    depthFollowers.clear();
    if (animation)
        animation->Dispose();
    Component::OnDestroy();
}

// Searches from the avatar's own node, not from the bone root, so meshes such as "m_F" can be
// found as well as bones.
Ref<Node> Diz::FindChildNodeInBody(std::string_view name, bool contain) const
{
    return Utils::FindChildNode(GetNode(), name, contain ? Utils::Match::Contains : Utils::Match::Exact);
}

void Diz::LateUpdate()
{
    if (!initialized)
        return;
    FixBones();
    WatchMirror();
    FollowSubBones();
    FollowRides();
    // The callback is taken out of the member before it is called, so it runs once, and a new one
    // that it sets while running is kept for the next frame.
    if (resetFacialFunc)
        std::exchange(resetFacialFunc, nullptr)();
}

// Reapplies the offset, then tilt and depth, then the right leg. ignoreFixBoneZ skips just the
// middle step.
void Diz::FixBones()
{
    if (const Ref<Node> root = offsetTrans.Lock())
        root->SetLocalPosition(offsetPosition);
    if (!ignoreFixBoneZ)
        for (FixedBone& fixed : fixParams)
            if (const Ref<Node> bone = fixed.bone.Lock()) {
                // Only the turn about z survives: Euler angles of 10, 20 and 30 become 0, 0 and
                // 30. The result is cached because the conversion would otherwise be repeated for
                // each bone in each frame.
                if (bone->LocalRotation() != fixed.found) {
                    fixed.found = bone->LocalRotation();
                    fixed.flattened = RotationFromEuler({0, 0, EulerOf(fixed.found).z});
                }
                bone->SetLocalRotation(fixed.flattened);
                const Vec3Precise position = bone->PreciseLocalPosition();
                bone->SetPreciseLocalPosition({position.x, position.y, fixed.z});
            }
    // Must come after the loop, which has just put "b_LR" at its table depth; the other way round,
    // a skirt would have no effect. With the body at 0, one worn skirt gives 0.1 and none gives
    // -0.0002. A missing body counts as depth 0.
    const Ref<Node> leg = rightLegBone.Lock();
    const Ref<Node> body = bodyBone.Lock();
    if (leg) {
        const double bodyZ = body ? body->PreciseLocalPosition().z : 0;
        Vec3Precise position = leg->PreciseLocalPosition();
        position.z = bodyZ + (skirtFlagCount > 0 ? RightLegBehindSkirt : RightLegInFront);
        leg->SetPreciseLocalPosition(position);
    }
}

// A negative x scale and a half turn about y each mirror the picture, and together they cancel
// out. Scale 1 turned by 180 degrees is flipped; scale -1 turned by 180 degrees is not.
bool Diz::CalculateFlippedX(const Node& node)
{
    const bool negativeScale = node.WorldScale().x < 0;
    const bool halfTurn = Utils::IsHalfTurn(EulerOf(node.WorldRotation()).y);
    return negativeScale != halfTurn;
}

void Diz::WatchMirror()
{
    const float scaleX = static_cast<float>(GetNode().WorldScale().x);
    const Rotation rotation = GetNode().WorldRotation();
    if (scaleX == watchedScaleX && rotation == watchedRotation)
        return;
    watchedScaleX = scaleX;
    watchedRotation = rotation;
    // Growing from scale 1 to 2 updates the watched values but leaves the mesh sets alone, as the
    // mirroring is unchanged.
    if (CalculateFlippedX(GetNode()) != isFlippedX) {
        isFlippedX = !isFlippedX;
        ChooseMeshSets();
    }
}

// Both directions use the "right_down" nodes; facing left is that same set turned by 180 degrees
// about y. Springs are held at ratio 0 during the turn and end at 1 whatever they were before, so
// a caller that wants them paused has to pause them again afterwards.
void Diz::SetDirection(Direction dir)
{
    SetSpringBonesRatio(0);
    if (meshRoot)
        if (const Ref<Node> right = meshRoot->Find(AvatarDef::RightDown))
            right->SetActive(true);
    if (boneRoot)
        if (const Ref<Node> right = boneRoot->Find(AvatarDef::RightDown))
            right->SetActive(true);
    direction = dir;
    // Has to be set before SetScale below, which takes the sign of the z scale from it.
    xReverse = dir == Direction::LEFT_DOWN ? -1.0f : 1.0f;
    const Vec3 rotate = GetRotateVec();
    SetRotate(rotate.x, xReverse < 0 ? 180.0f : 0.0f, rotate.z);
    // Passing x for both axes makes the scale uniform, so a separate y scale does not survive a
    // change of direction.
    const float scale = GetNode().LocalScale().x;
    SetScale(scale, scale);
    ChooseMeshSets();
    SetSpringBonesRatio(1);
}

Vec3 Diz::GetRotateVec() const
{
    return Utils::GetLocalRotateVector(GetNode());
}

void Diz::SetRotate(float x, float y, float z)
{
    Utils::SetLocalRotate(GetNode(), x, y, z);
}

// Keeps x and y, so the half turn that makes the avatar face left is not lost.
void Diz::SetRotate(float rotate)
{
    const Vec3 current = GetRotateVec();
    SetRotate(current.x, current.y, rotate);
}

float Diz::GetRotate() const
{
    return GetRotateVec().z;
}

// The z sign undoes the half turn's reversal of depth. A depth of 0.1 becomes 0.002 facing right;
// facing left it becomes -0.002, which the turn brings back to 0.002, so the overlap order stays
// the same.
void Diz::SetScale(float x, float y)
{
    GetNode().SetLocalScale({x, y, xReverse * SCALE_Z});
}

// Reports x alone; use GetScaleVec when x and y may differ.
float Diz::GetScale() const
{
    return GetNode().LocalScale().x;
}

Vec3 Diz::GetScaleVec() const
{
    return GetNode().LocalScale();
}

void Diz::SetPosition(Vec3 position)
{
    GetNode().SetWorldPosition(position);
}

Vec3 Diz::GetPosition() const
{
    return GetNode().WorldPosition();
}

Vec3 Diz::GetPosition(std::string_view boneName) const
{
    const Ref<Node> bones = boneRoot ? boneRoot->Find(AvatarDef::RightDown) : nullptr;
    const Ref<Node> bone = bones ? Utils::FindChildNode(*bones, boneName) : nullptr;
    return bone ? bone->WorldPosition() : GetPosition();
}

// Applied at once as well as stored, so the move does not wait for the next LateUpdate. Init
// resets the offset to zero, so set it after Init.
void Diz::SetOffsetPosition(float x, float y, float z)
{
    offsetPosition = {x, y, z};
    if (const Ref<Node> root = offsetTrans.Lock())
        root->SetLocalPosition(offsetPosition);
}

void Diz::SetIKActive(std::string_view target, bool active)
{
    if (const Ref<Node> node = FindChildNodeInBody(target))
        node->SetActive(active);
}

// Reads the target's own switch, so it can be true under an inactive parent. A missing target
// gives false.
bool Diz::GetIKActive(std::string_view target) const
{
    const Ref<Node> node = FindChildNodeInBody(target);
    return node && node->IsActiveSelf();
}

void Diz::SetIKPosition(std::string_view target, Vec3 position)
{
    if (const Ref<Node> node = FindChildNodeInBody(target))
        node->SetWorldPosition(position);
}

void Diz::SetArmIKActive(bool active)
{
    for (const std::string_view target : ArmTargets)
        SetIKActive(target, active);
}

void Diz::SetArmIKPosition(Vec3 position)
{
    for (const std::string_view target : ArmTargets)
        SetIKPosition(target, position);
}

void Diz::SetShadowVisible(bool visible)
{
    if (!meshRoot)
        return;
    if (const Ref<Node> shadow = Utils::FindChildNode(*meshRoot, "m_SDW", Utils::Match::Contains))
        shadow->SetActive(visible);
}

// The mesh list is gathered on the first call, from meshes active at that moment, and reused until
// ClearSpriteMeshCache; the bounds themselves are read afresh each time. Destroyed meshes and
// those without bounds are skipped. A mesh gathered by both searches does no harm, since adding
// the same area twice does not enlarge the box.
RigBounds Diz::BoundingBox()
{
    if (spriteMeshCache.empty()) {
        if (meshRoot)
            for (const Ref<SpriteMesh>& mesh : meshRoot->GetAllInChildren<SpriteMesh>(Search::ActiveOnly))
                spriteMeshCache.emplace_back(mesh);
        if (const Ref<Node> face = FindChildNodeInBody("m_F"))
            for (const Ref<SpriteMesh>& mesh : face->GetAllInChildren<SpriteMesh>(Search::ActiveOnly))
                spriteMeshCache.emplace_back(mesh);
    }
    RigBounds bounds = RigBounds::Inverted();
    for (const Weak<SpriteMesh>& mesh : spriteMeshCache)
        if (const Ref<SpriteMesh> live = mesh.Lock())
            if (const std::optional<Rect> area = live->WorldBounds())
                bounds.Encapsulate(*area);
    return bounds;
}

// Looks at direct children of the items root only. A ratio above 0 also resets the spring
// parameters, while 0 leaves them untouched.
void Diz::SetSpringBonesRatio(float ratio)
{
    if (!itemsRoot)
        return;
    for (const Ref<Node>& child : itemsRoot->Children())
        if (const Ref<SpringManager> springs = child->Get<SpringManager>()) {
            springs->dynamicRatio = ratio;
            if (ratio > 0)
                springs->ResetBoneParams();
        }
}

void Diz::SetSafeActive(bool active)
{
    safeActiveSelf = active;
    if (meshRoot)
        meshRoot->SetActive(active);
    // The bone root stays on even when hiding, because it carries the animator, which would stop
    // with it.
    if (boneRoot)
        boneRoot->SetActive(true);
    for (const Ref<AvatarItem>& item : itemList)
        item->SetActive(active);
    // Runs after the items were switched on above, since for these four attach types an item with
    // an unmoved mesh has its other meshes turned off even when the avatar is shown.
    const ExternalPomletAttachType type = AttachType();
    if (type == ExternalPomletAttachType::Pomlet || type == ExternalPomletAttachType::RidePomlet ||
        type == ExternalPomletAttachType::RidePomlet2 || type == ExternalPomletAttachType::Pomlet2)
        for (const Ref<AvatarItem>& item : itemList)
            if (item->ContainUnmovedMesh())
                item->SetActiveExceptUnmovedMeshes(false);
    if (facialAnimController)
        facialAnimController->SetActive(active);
    // Comes last so that the switches above cannot override what the hide rules decide.
    if (active)
        ApplyHideRules();
}

std::string Diz::GetOverrideAnimationPath(AnimationTypeExtend) const
{
    return {};
}

} // namespace Verant::Pomlet
