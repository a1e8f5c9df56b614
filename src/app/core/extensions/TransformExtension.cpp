/*
 * Finds nodes by name, turns flat ones round, and sets layers and world scale. The searches skip
 * empty child references. The scale setter works from the node's present local and world scale
 * instead of walking up its parents.
 */
#include "app/core/extensions/TransformExtension.h"

#include "engine/core/Strings.h"

namespace Verant::Pomlet {

namespace {

constexpr float ScaleZeroTolerance = 0.0001f;

} // namespace

Ref<Node> TransformExtension::GetChildByName(const Node& node, std::string_view name)
{
    for (const Ref<Node>& child : node.Children()) {
        if (child && child->Name() == name)
            return child;
    }
    return nullptr;
}

Ref<Node> TransformExtension::GetChildByNameRecursively(const Node& node, std::string_view childName, bool contain)
{
    for (const Ref<Node>& child : node.Children()) {
        if (!child)
            continue;
        if (contain ? Contains(child->Name(), childName) : child->Name() == childName)
            return child;
        // A child's whole branch is searched before its next sibling, so a deep match in the first
        // branch wins over a direct child further on.
        if (Ref<Node> found = GetChildByNameRecursively(*child, childName, contain))
            return found;
    }
    return nullptr;
}

void TransformExtension::FlipX2D(Node& node, bool flip)
{
    const Vec3 euler = node.LocalEuler();
    node.SetLocalEuler({euler.x, flip ? 180 : 0, euler.z});
    const Vec3 scale = node.LocalScale();
    // The sign comes from the flag alone, so repeating a call changes nothing.
    node.SetLocalScale({scale.x, scale.y, flip ? -std::abs(scale.z) : std::abs(scale.z)});
}

void TransformExtension::SetLayer(Node& node, int layer)
{
    node.SetLayerRecursively(layer);
}

void TransformExtension::SetLayerName(Node& node, std::string_view layerName)
{
    SetLayer(node, RenderLayer(layerName));
}

void TransformExtension::SetLossyScale(Node& node, Vec3 scale)
{
    const Vec3 world = node.WorldScale();
    const Vec3 divisor{CorrectScale(world.x), CorrectScale(world.y), CorrectScale(world.z)};
    // Local over world scale cancels the parents' share: with local 2 and world 6, a wanted 12
    // becomes 12 * 2 / 6 = 4.
    node.SetLocalScale(scale * (node.LocalScale() / divisor));
}

float TransformExtension::CorrectScale(float scale)
{
    // Only the magnitude is tested, so a mirrored axis keeps its negative sign.
    return std::abs(scale) < ScaleZeroTolerance ? 1 : scale;
}

} // namespace Verant::Pomlet
