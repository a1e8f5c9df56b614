#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace Engine {

/// One number of a node or a component that clips can write, such as a scale's x or a colour's alpha.
class AnimatedValue {
public:
    /// How a value is blended and how an offset applies to it.
    enum class Kind {
        Sum,     ///< Offsets are added.
        Factor,  ///< Offsets multiply.
        Angle,   ///< Offsets are added, and blends take the short way round.
        Stepped, ///< Offsets are added, and there is nothing between two keys.
    };

    /// Equal for two values that stand for the same number.
    struct Identity {
        const void* place;
        int part;

        bool operator==(const Identity&) const = default;
    };

    /// The numbers behind a property of `node`, for a curve that gives `width` of them. None when the node lacks the
    /// property.
    static std::vector<std::unique_ptr<AnimatedValue>> Find(Node& node, std::string_view property, int width);

    virtual ~AnimatedValue() = default;

    virtual float Read() = 0;
    virtual void Write(float value) = 0;

    const Identity identity;
    const Kind kind;

protected:
    AnimatedValue(Identity of, Kind ofKind) : identity(of), kind(ofKind) {}
};

} // namespace Engine
