#pragma once

#include "app/Prelude.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

/// Searches, mirrors and scales nodes.
namespace TransformExtension {

/// The first direct child of exactly this name; empty when there is none.
Ref<Node> GetChildByName(const Node& node, std::string_view name);
/// The first node below, depth first, whose name equals `childName` or, with `contain`, contains it.
Ref<Node> GetChildByNameRecursively(const Node& node, std::string_view childName, bool contain = false);

/// Mirrors a flat object by a half turn, and turns its depth round with it so that its parts stack as before.
void FlipX2D(Node& node, bool flip);

/// Sets the render layer of a node and of all below it.
void SetLayer(Node& node, int layer);
void SetLayerName(Node& node, std::string_view layerName);

/// Gives a node a scale in world terms.
void SetLossyScale(Node& node, Vec3 scale);
/// A scale that can be divided by: 1 in place of one that is practically zero.
float CorrectScale(float scale);

} // namespace TransformExtension

namespace HierarchyExtension {

/// Destroys every child.
inline void RemoveChildren(Node& node)
{
    node.DestroyChildren();
}

} // namespace HierarchyExtension

} // namespace Verant::Pomlet
