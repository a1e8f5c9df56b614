/*
 * Holds nodes under a type key in one global map. Add refuses a type that is taken, and the type
 * stays taken until Remove or Clear empties its entry.
 */
#include "framework/scene/DontDestroyObjectList.h"

#include "engine/core/Global.h"
#include "engine/scene/Scenes.h"

#include <map>

namespace Trellis {

namespace {

struct KeptNodes {
    std::map<std::type_index, Ref<Node>> byType;
};

} // namespace

void DontDestroyObjectList::Add(std::type_index type, Node& node)
{
    if (Contains(type))
        return node.Destroy();
    Scenes::KeepAcrossLoads(node);
    Global<KeptNodes>().byType[type] = &node;
}

bool DontDestroyObjectList::Contains(std::type_index type)
{
    return Global<KeptNodes>().byType.contains(type);
}

void DontDestroyObjectList::Remove(std::type_index type)
{
    // The entry leaves the map before its node is destroyed, so the type is already free when
    // Destroy runs.
    if (const auto entry = Global<KeptNodes>().byType.extract(type))
        entry.mapped()->Destroy();
}

void DontDestroyObjectList::Clear()
{
    // The map is emptied first, so the loop walks a copy that no Add or Remove can disturb.
    for (const auto& [type, node] : std::exchange(Global<KeptNodes>().byType, {}))
        node->Destroy();
}

} // namespace Trellis
