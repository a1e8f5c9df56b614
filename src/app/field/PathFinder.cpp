/*
 * Searches for a cheapest-first path over nodes that carry their own status, parent and scores.
 * FindPath takes the front of a list that Rebuild keeps sorted by F, writes better routes into the
 * neighbours, and at the goal has RetracePath follow the parents back. Those marks stay on the
 * nodes after the search.
 */
#include "app/field/PathFinder.h"

#include <algorithm>
#include <unordered_set>

namespace Verant::Pomlet {

namespace {

/// Drops later entries of the same node object, then orders by F, keeping the list order among equals.
void Rebuild(std::vector<IAstarNode*>& open)
{
    std::unordered_set<IAstarNode*> seen;
    // A node reopened while still listed is there twice; both entries point to the same scores, so
    // one is enough.
    std::erase_if(open, [&seen](IAstarNode* node) { return !seen.insert(node).second; });
    std::ranges::stable_sort(open, [](const IAstarNode* left, const IAstarNode* right) {
        return PathFinder::CalculateFScore(*left) < PathFinder::CalculateFScore(*right);
    });
}

} // namespace

std::vector<IAstarNode*> PathFinder::FindPath(IAstarNode& start, IAstarNode& goal,
                                              const GetAdjacentNodeFunc& neighbours,
                                              const CalculateHeuristicCostFunc& heuristic)
{
    std::vector<IAstarNode*> open;
    start.SetHCost(heuristic(start, goal));
    start.SetStatus(AstarNodeStatus::Open);
    // The empty parent is what ends RetracePath at the start.
    start.SetParent(nullptr);
    open.push_back(&start);

    IAstarNode* current = nullptr;
    while (!open.empty()) {
        current = open.front();
        open.erase(open.begin());
        current->SetStatus(AstarNodeStatus::Close);
        if (current->Equals(goal))
            break;

        for (IAstarNode* neighbour : neighbours(*current)) {
            const float g = current->GScore();
            const float c = current->Cost();
            const float h = heuristic(*neighbour, goal);
            const float n = neighbour->Cost();
            // A node with status None is always taken, any other only for a strictly lower F. With
            // G 2 and cost 1 here, and cost 3 and estimate 4 there, the new F is 10.
            if (neighbour->Status() != AstarNodeStatus::None && !(h + ((g + c) + n) < CalculateFScore(*neighbour)))
                continue;
            neighbour->SetStatus(AstarNodeStatus::Open);
            neighbour->SetParent(current);
            neighbour->SetGScore(g + c);
            neighbour->SetHCost(h);
            open.push_back(neighbour);
        }
        Rebuild(open);
    }

    if (!current || !current->Equals(goal))
        return {};
    auto path = RetracePath(current);
    // Drops the start itself, so a start that equals the goal also gives an empty path.
    path.erase(path.begin());
    return path;
}

float PathFinder::CalculateFScore(const IAstarNode& node)
{
    return (node.GScore() + node.Cost()) + node.HCost();
}

std::vector<IAstarNode*> PathFinder::RetracePath(IAstarNode* node)
{
    std::vector<IAstarNode*> path;
    for (; node; node = node->Parent())
        path.push_back(node);
    std::ranges::reverse(path);
    return path;
}

} // namespace Verant::Pomlet
