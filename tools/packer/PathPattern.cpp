/*
 * Matches paths against star patterns by trying the lengths a star could have and recursing for
 * the rest of the pattern, and puts the captured texts into other strings.
 */
#include "packer/PathPattern.h"

#include "engine/core/Strings.h"

#include <algorithm>

namespace Packer {
std::optional<Captures> Match(std::string_view pattern, std::string_view path)
{
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return pattern == path ? std::optional(Captures()) : std::nullopt;
    if (!path.starts_with(pattern.substr(0, star)))
        return std::nullopt;

    path.remove_prefix(star);
    const std::size_t longest = std::min(path.find('/'), path.size());
    // Shorter texts are tried first, so *_*.png matches a_b_c.png with the captures a and b_c.
    for (std::size_t length = 0; length <= longest; ++length) {
        if (auto captures = Match(pattern.substr(star + 1), path.substr(length))) {
            // The inner call has captured the later stars, so this text goes in front.
            captures->emplace(captures->begin(), path.substr(0, length));
            return captures;
        }
    }
    return std::nullopt;
}

std::string Substitute(std::string text, const Captures& captures)
{
    for (std::size_t index = 0; index < captures.size(); ++index)
        text = Engine::ReplaceAll(text, "$" + std::to_string(index + 1), captures[index]);
    return text;
}
} // namespace Packer
