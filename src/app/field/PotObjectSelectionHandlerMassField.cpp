/*
 * Finds the tapped candidate when the objects lie on different sorting layers, by sorting a copy
 * of the list from the topmost layer down and taking the first hit.
 */
#include "app/field/PotObjectSelectionHandlerMassField.h"

#include "app/field/PotObject.h"
#include "engine/core/Error.h"
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet {

int PotObjectSelectionHandlerMassField::GetLayerOrder(std::string_view sortingLayerName)
{
    try {
        return SortingLayer(sortingLayerName).Rank();
    } catch (const Error&) {
        // A layer without a rank counts as the lowest, so its objects are tried last.
        return std::numeric_limits<int>::min();
    }
}

Ref<PotObject> PotObjectSelectionHandlerMassField::GetHitObject(Vec2 point) const
{
    std::vector<Ref<PotObject>> sorted = CurrentCandidates();
    std::ranges::stable_sort(sorted, [](const Ref<PotObject>& left, const Ref<PotObject>& right) {
        const int leftLayer = left ? GetLayerOrder(left->LayerName()) : std::numeric_limits<int>::min();
        const int rightLayer = right ? GetLayerOrder(right->LayerName()) : std::numeric_limits<int>::min();
        // Rank 2 with order 1 goes before rank 1 with order 90.
        if (leftLayer != rightLayer)
            return leftLayer > rightLayer;
        return (left ? left->SortOrder() : 0) > (right ? right->SortOrder() : 0);
    });
    return FirstHit(sorted, point);
}

} // namespace Verant::Pomlet
