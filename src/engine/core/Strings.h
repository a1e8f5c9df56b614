#pragma once

#include <string>
#include <string_view>
#include <vector>

// Byte-wise helpers for UTF-8 strings. Case and white space are ASCII's; Unicode.h knows the rest.
namespace Engine {

std::string_view Trim(std::string_view text);
/// The parts between the separators, empty ones included. An empty text has one empty part.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
/// The parts between runs of white space.
std::vector<std::string> SplitWords(std::string_view text);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace Engine
