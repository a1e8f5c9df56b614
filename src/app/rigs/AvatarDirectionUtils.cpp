/*
 * Finds nodes by name in a rig's tree and turns or scales a node to face one of two directions.
 * Both searches share Walk, which visits a node before its children and lets the visitor decide
 * whether to go on. SetDirection builds on them: it looks up the right-facing parts, then gets the
 * left-facing pose from those same parts through rotation and a negative z scale.
 */
#include "app/rigs/AvatarDirectionUtils.h"

#include "engine/animation/Tweens.h"

#include <cmath>

namespace Verant::Pomlet::AvatarDirectionUtils {
namespace {

bool Matches(const Node& node, std::string_view name, Match match)
{
    return match == Match::Exact ? node.Name() == name : node.Name().find(name) != std::string::npos;
}

// Returns false once the visitor has asked to stop, and each level passes that up so that no
// further sibling is visited. A destroyed child is skipped together with everything below it.
template<typename Visit>
bool Walk(const Node& root, std::string_view name, Match match, const Visit& visit)
{
    for (const Ref<Node>& child : root.Children()) {
        if (child->IsDestroyed())
            continue;
        if (Matches(*child, name, match) && !visit(child))
            return false;
        if (!Walk(*child, name, match, visit))
            return false;
    }
    return true;
}

constexpr float TweenSeconds = 0.2f;

} // namespace

Ref<Node> FindChildNode(const Node& root, std::string_view name, Match match)
{
    Ref<Node> found;
    Walk(root, name, match, [&](const Ref<Node>& node) {
        found = node;
        return false;
    });
    return found;
}

std::vector<Ref<Node>> FindChildrenNodes(const Node& root, std::string_view name, Match match)
{
    std::vector<Ref<Node>> found;
    Walk(root, name, match, [&](const Ref<Node>& node) {
        found.push_back(node);
        return true;
    });
    return found;
}

Vec3 GetLocalRotateVector(const Node& node)
{
    const Vec3 euler = node.LocalEuler();
    return {euler.x, euler.y, -euler.z};
}

void SetLocalRotate(Node& node, float x, float y, float z)
{
    node.SetLocalEuler({x, y, -z});
}

float GetLocalScale(const Node& node)
{
    return node.LocalScale().x;
}

void SetLocalScale(Node& node, float xReverse, float scaleX, float scaleY, float scaleZ, Animate animate)
{
    // Despite its name, `xReverse` affects only z: with -1 and a `scaleZ` of 0.001 the target z is
    // -0.001, while x and y are unchanged.
    const Vec3 target{scaleX, scaleY, xReverse * scaleZ};
    if (animate == Animate::Tween)
        Tweens::Scale(node, target, TweenSeconds);
    else
        node.SetLocalScale(target);
}

void SetDirection(Node& node, AvatarDef::Direction direction, float scaleZ)
{
    const Ref<Node> mesh = FindChildNode(node, AvatarDef::MeshRoot);
    const Ref<Node> bone = FindChildNode(node, AvatarDef::BoneRoot);
    const Ref<Node> meshRight = mesh ? FindChildNode(*mesh, AvatarDef::RightDown) : nullptr;
    const Ref<Node> boneRight = bone ? FindChildNode(*bone, AvatarDef::RightDown) : nullptr;
    // Without a "right_down" node under both trees the object is left entirely as it was.
    if (!meshRight || !boneRight)
        return;
    meshRight->SetActive(true);
    boneRight->SetActive(true);
    // Anything but RIGHT_DOWN, MAX included, counts as left.
    const float sign = direction == AvatarDef::Direction::RIGHT_DOWN ? 1.0f : -1.0f;
    const Vec3 rotate = GetLocalRotateVector(node);
    // Only y is replaced. The z angle is negated on reading and again on writing, so it comes out
    // as it went in.
    SetLocalRotate(node, rotate.x, sign < 0 ? 180.0f : 0.0f, rotate.z);
    const float scale = GetLocalScale(node);
    // The x scale is copied to y. Facing left with scale 2 and `scaleZ` 0.001 gives (2, 2,
    // -0.001); the half turn flips z once more, so the depth order survives.
    node.SetLocalScale({scale, scale, sign * scaleZ});
}

bool IsHalfTurn(double degrees)
{
    // Brings the angle into one turn, so -180 and 540 both become 180.
    double wrapped = degrees - std::floor(degrees / 360) * 360;
    wrapped = std::clamp(wrapped, 0.0, 360.0);
    // Near a half turn this comes to about 0.00018 degrees: 180.0001 passes and 180.001 does not.
    const double tolerance = std::max(1e-6 * std::max(std::abs(wrapped), 180.0),
                                      8.0 * static_cast<double>(std::numeric_limits<float>::denorm_min()));
    return std::abs(wrapped - 180) < tolerance;
}

} // namespace Verant::Pomlet::AvatarDirectionUtils
