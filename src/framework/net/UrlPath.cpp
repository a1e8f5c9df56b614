/*
 * Joins addresses as plain text and leaves the check of names to the engine's file rules.
 */
#include "framework/net/UrlPath.h"

#include "engine/core/Files.h"

namespace Trellis {

std::string JoinPath(std::string_view first, std::string_view second)
{
    if (first.empty())
        return std::string(second);
    std::string joined(first);
    // Both "a" and "a/" with "b" give "a/b".
    if (!joined.ends_with('/'))
        joined += '/';
    return joined.append(second);
}

bool IsSafeName(std::string_view name)
{
    return Engine::Files::IsSafeRelativePath(name);
}

} // namespace Trellis
