/*
 * Keeps the open screens in a vector whose end is the front of the drawing order, so the lookups
 * for the front-most one walk it in reverse. FindIndex counts from the front, while sibling
 * indices count from the back. ResetSiblingIndex carries the order over to the nodes and closes
 * the curtains, so SetCurtain has to come after it.
 */
#include "framework/layer/SubLayerList.h"

#include <algorithm>
#include <ranges>

namespace Trellis {

bool SubLayerList::Remove(const SubLayerCore& subLayer)
{
    return std::erase(subLayers, &subLayer) != 0;
}

void SubLayerList::InsertInFrontOf(const SubLayerCore& target, SubLayerCore& subLayer)
{
    // With A, B, C and target B the distance from the front is 1, so the new screen goes in before
    // C: A, B, new, C. A front-most target has distance 0, which appends.
    subLayers.emplace(subLayers.end() - FindIndex(target), &subLayer);
}

int SubLayerList::FindIndex(const SubLayerCore& subLayer) const
{
    const auto found = std::find(subLayers.rbegin(), subLayers.rend(), &subLayer);
    return found == subLayers.rend() ? -1 : static_cast<int>(found - subLayers.rbegin());
}

Ref<SubLayerCore> SubLayerList::FirstOrDefault(FunctionRef<bool(const SubLayerCore&)> test) const
{
    const auto found = std::find_if(subLayers.rbegin(), subLayers.rend(),
                                    [test](const Ref<SubLayerCore>& subLayer) { return subLayer && test(*subLayer); });
    return found == subLayers.rend() ? nullptr : *found;
}

Ref<SubLayerCore> SubLayerList::FirstOrDefault(int key) const
{
    return FirstOrDefault([key](const SubLayerCore& subLayer) { return subLayer.key == key; });
}

std::vector<Ref<SubLayerCore>> SubLayerList::Finds(int key) const
{
    auto found = subLayers;
    std::erase_if(found, [key](const Ref<SubLayerCore>& subLayer) { return !subLayer || subLayer->key != key; });
    return found;
}

void SubLayerList::ResetSiblingIndex()
{
    // A screen may answer by moving itself, which runs this again and changes the list under the walk.
    for (int index = 0; index < std::ssize(subLayers);) {
        const Ref<SubLayerCore> subLayer = subLayers[static_cast<std::size_t>(index)];
        subLayer->CloseCurtain();
        if (!subLayer) {
            Remove(*subLayer);
            continue;
        }
        subLayer->GetNode().SetSiblingIndex(index++);
        // Looked up afresh, since an earlier answer may have reordered the list. Of three screens
        // the first gets sibling index 0 but is told 2.
        subLayer->OnChangeSiblingIndex(FindIndex(*subLayer));
    }
}

bool SubLayerList::SetCurtain()
{
    const auto wanting = FirstOrDefault([](const SubLayerCore& subLayer) { return subLayer.UseCurtain(); });
    if (wanting)
        wanting->SetCurtain();
    return static_cast<bool>(wanting);
}

} // namespace Trellis
