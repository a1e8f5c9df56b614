#pragma once

#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// Turns what another player wrote (a name, a chat line, a comment, a profile, a shop's name) into markup that a
/// rich-text label shows exactly as it was typed: its tags, its "{0}" places and its control characters are only
/// text, and nothing in it can restyle, reorder or join with the system's text around it. Every text that comes from
/// another player goes through here before a label shows it or a pattern takes it as an argument.
std::string OthersText(std::string_view typed);

/// The same, cut to at most `maxGraphemes` of the characters a reader sees, then "…" when there were more. An emoji
/// made of several code points counts once, and is never cut apart.
std::string OthersText(std::string_view typed, int maxGraphemes);

} // namespace Verant::Pomlet
