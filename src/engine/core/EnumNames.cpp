/*
 * Builds a table of enumerator names by parsing the compiler's spelling of consecutive values,
 * then searches it by value or by name.
 */
#include "engine/core/EnumNames.h"

#include "engine/core/Strings.h"

#include <algorithm>

namespace Engine {

EnumTable::EnumTable(std::string_view spelling, int firstValue)
{
    // It reads "... [Values = <(Fruit)-1, Fruit::Apple, (Fruit)1>]": a value without a name is shown as a cast.
    const std::string_view opening = "= <";
    const auto start = spelling.find(opening) + opening.size();
    int value = firstValue;
    for (const std::string& item : Split(spelling.substr(start, spelling.rfind('>') - start), ", ")) {
        const std::string name = item.substr(item.find_last_of(":)") + 1);
        // With a first value of -1, the example gives "-1", "Apple" and "1". Only Apple is kept,
        // with the value 0, as no name starts with a digit or a minus.
        if (name.front() != '-' && (name.front() < '0' || name.front() > '9'))
            entries.push_back({value, name});
        ++value;
    }
}

EnumTable::~EnumTable() = default;

std::string_view EnumTable::NameOf(int value) const
{
    // Binary search works because the constructor adds the entries in ascending order.
    const auto found = std::ranges::lower_bound(entries, value, {}, &Entry::value);
    return found != entries.end() && found->value == value ? std::string_view(found->name) : std::string_view();
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const
{
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found != entries.end() ? std::optional(found->value) : std::nullopt;
}

} // namespace Engine
