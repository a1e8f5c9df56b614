/*
 * Ties a cell's visibility to having a name; a hidden cell keeps its last one.
 */
#include "framework/list/IListItem.h"

#include "engine/scene/Node.h"

namespace Trellis {

void ShowListCell(Node& cell, const std::string* name)
{
    cell.SetActive(name != nullptr);
    if (name)
        cell.SetName(*name);
}

} // namespace Trellis
