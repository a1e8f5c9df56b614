#include "engine/ui/InFront.h"

#include "engine/scene/Fields.h"

#include <array>

namespace Engine {

REGISTER_COMPONENT(InFront);

void InFront::VisitChildren(const Node& node, Order order, FunctionRef<bool(Node&)> visit)
{
    const auto isInFront = [](const Node& child) {
        const auto inFront = child.Get<InFront>();
        return inFront && inFront->IsEnabled();
    };
    // Those in front come in a second round of the painting, and so in the first of the touching.
    const std::vector<Ref<Node>>& children = node.Children();
    const bool painting = order == Order::Painting;
    for (const bool frontRound : painting ? std::array{false, true} : std::array{true, false}) {
        for (std::size_t step = 0; step < children.size(); ++step) {
            Node& child = *children[painting ? step : children.size() - 1 - step];
            if (isInFront(child) == frontRound && !visit(child))
                return;
        }
    }
}

} // namespace Engine
