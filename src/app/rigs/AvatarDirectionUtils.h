#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "engine/scene/Node.h"

#include <string_view>
#include <vector>

/// Turning rigs and simple world objects and searching their trees. Rigs face lower left by a half turn about the
/// vertical axis with their depth axis negated, so that the flat meshes still stack the same way.
namespace Verant::Pomlet::AvatarDirectionUtils {

enum class Match { Exact, Contains };
enum class Animate { Now, Tween };

/// The first node below `root` whose name is `name` (or contains it), depth first in child order. `root` itself is
/// never tested; inactive nodes are searched too.
Ref<Node> FindChildNode(const Node& root, std::string_view name, Match match = Match::Exact);
/// Every match of `FindChildNode`, in the same order.
std::vector<Ref<Node>> FindChildrenNodes(const Node& root, std::string_view name, Match match = Match::Exact);

/// The local rotation as angles in degrees, each in [0, 360), with the z angle negated.
Vec3 GetLocalRotateVector(const Node& node);
/// The inverse of `GetLocalRotateVector`: angles (x, y, -z).
void SetLocalRotate(Node& node, float x, float y, float z);
/// The x of the local scale.
float GetLocalScale(const Node& node);
/// Local scale (x, y, xReverse * z), at once or over 0.2 s.
void SetLocalScale(Node& node, float xReverse, float scaleX, float scaleY, float scaleZ,
                   Animate animate = Animate::Now);

/// Turns an object that has "mesh" and "bone" trees to face a direction; simple objects use a `scaleZ` of 0.001.
void SetDirection(Node& node, AvatarDef::Direction direction, float scaleZ);

/// Whether a world y angle in degrees is a half turn, within the engine's float tolerance.
bool IsHalfTurn(double degrees);

} // namespace Verant::Pomlet::AvatarDirectionUtils
