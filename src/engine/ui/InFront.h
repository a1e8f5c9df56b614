#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/scene/Component.h"

namespace Engine {

/// While enabled, its node is drawn over its siblings on a canvas and touched before them, wherever it stands among
/// them in the layout, as a view that the device draws itself lies over the screen around it.
class InFront final : public Component {
public:
    enum class Order {
        Painting, ///< Back to front: as they stand, those in front last.
        Touching, ///< Front to back.
    };

    /// Visits the children of a node in that order until the visit returns false.
    static void VisitChildren(const Node& node, Order order, FunctionRef<bool(Node&)> visit);
};

} // namespace Engine
