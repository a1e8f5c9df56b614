#pragma once

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

// Numbers that a long run asks for in the environment, so that a sweep needs no edit and no rebuild.
namespace Engine {

/// The variable's number, or `fallback` when it is unset, no number, or not above zero.
inline std::int64_t NumberFromEnvironment(const char* name, std::int64_t fallback)
{
    const char* text = std::getenv(name);
    const auto number = text ? ParseInt64(text) : std::nullopt;
    return number && *number > 0 ? *number : fallback;
}

/// The numbers above zero that the variable lists, each once, in its order: "3,8,13", "1-40" or "1-5,9". A part that
/// is no such number or range is passed over, and so is a range of more than a hundred thousand. `fallback` when the
/// variable is unset or lists none.
inline std::vector<std::int64_t> NumbersFromEnvironment(const char* name, std::vector<std::int64_t> fallback)
{
    constexpr std::int64_t LongestRange = 100'000;
    const char* text = std::getenv(name);
    std::vector<std::int64_t> numbers;
    std::set<std::int64_t> seen;
    const auto add = [&](std::int64_t number) {
        if (seen.insert(number).second)
            numbers.push_back(number);
    };
    for (const std::string& part : Split(text ? text : "", ",")) {
        const std::vector<std::string> ends = Split(part, "-");
        const auto first = ParseInt64(Trim(ends.front()));
        const auto last = ends.size() == 2 ? ParseInt64(Trim(ends.back())) : first;
        if (ends.size() > 2 || !first || !last || *first < 1 || *last < *first || *last - *first >= LongestRange)
            continue;
        for (std::int64_t number = *first; number <= *last; ++number)
            add(number);
    }
    return numbers.empty() ? fallback : numbers;
}

} // namespace Engine
