#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Gives a node a length along its +x axis. Skinned art follows the whole length; a node without one pulls as a point.
class Bone final : public Component {
public:
    float Length() const { return length; }
    void SetLength(float value) { length = value; }
    Vec3 WorldEnd() const { return GetNode().LocalToWorld({length, 0, 0}); }

    void Describe(Fields& fields) override;

private:
    float length = 0;
};

} // namespace Engine
