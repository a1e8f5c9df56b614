/*
 * Derives an item's bundle name from its id: "4000-1-001-P" gives "4000-1/4000-1-001-P", and
 * "4000-1" gives an empty name.
 */
#include "app/assets/Q7AssetWaiter.h"

#include "engine/core/Strings.h"

namespace Verant::Pomlet {

std::string ItemBundleName(std::string_view itemId)
{
    const std::vector<std::string> parts = Split(itemId, "-");
    if (parts.size() != 4)
        return {};
    return parts[0] + "-" + parts[1] + "/" + std::string(itemId);
}

} // namespace Verant::Pomlet
