/*
 * Shears a quad by shifting its upper vertices sideways, in proportion to its height.
 */
#include "framework/ui/TiltComponent.h"

#include "engine/scene/Fields.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Trellis {

REGISTER_COMPONENT(TiltComponent);

void TiltComponent::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(angle);
}

void TiltComponent::ModifyVertices(std::span<Vertex> vertices)
{
    if (vertices.size() < 2)
        return;
    const double radians = angle * std::numbers::pi / 180;
    // Vertex 0 is the bottom left and vertex 1 the top left: a height of 100 at 45 degrees shifts
    // by 100.
    const float shift = static_cast<float>((vertices[1].position.y - vertices[0].position.y) * std::tan(radians));
    // The upper corners of a quad: top left and top right, twice.
    constexpr std::array<bool, 6> upper{false, true, true, true, false, false};
    // Vertices after the sixth stay as they are, and a shorter list ends the loop early.
    for (std::size_t index = 0; index < vertices.size() && index < upper.size(); ++index) {
        if (upper[index])
            vertices[index].position.x += shift;
    }
}

} // namespace Trellis
