#pragma once

#include "app/field/AstarNode.h"

#include <functional>
#include <vector>

namespace Verant::Pomlet {

/// A small A* search that knows nothing of grids: the caller hands it the neighbours of a node and the estimate of
/// the cost that remains. The caller owns every node, those that the neighbour function makes included.
class PathFinder {
public:
    using GetAdjacentNodeFunc = std::function<std::vector<IAstarNode*>(IAstarNode&)>;
    using CalculateHeuristicCostFunc = std::function<float(IAstarNode&, IAstarNode&)>;

    /// The nodes from the first step after the start to the one that equals the goal, in walking order; empty when
    /// the search ends without meeting the goal.
    static std::vector<IAstarNode*> FindPath(IAstarNode& start, IAstarNode& goal, const GetAdjacentNodeFunc& neighbours,
                                             const CalculateHeuristicCostFunc& heuristic);

    static float CalculateFScore(const IAstarNode& node);
    /// The chain of parents that ends at the node, start first.
    static std::vector<IAstarNode*> RetracePath(IAstarNode* node);
};

} // namespace Verant::Pomlet
