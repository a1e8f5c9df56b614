#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The names of any `enum class`, both ways, without a table to keep up.
namespace Engine {

/// Names are found for the values from -1 up to this limit, exclusive. Specialise it beside a larger enumeration.
template<typename Enum>
inline constexpr int EnumLimit = 128;

/// The declared values of one enumeration, in ascending order.
class EnumTable {
public:
    struct Entry {
        int value;
        std::string name;
    };

    /// Reads the compiler's spelling of a list of consecutive values.
    EnumTable(std::string_view spelling, int firstValue);
    /// Out of line, so that the table that every enumeration keeps makes its includers instantiate nothing.
    ~EnumTable();

    const std::vector<Entry>& Entries() const { return entries; }
    /// Empty for a value that is not declared.
    std::string_view NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::vector<Entry> entries;
};

namespace Detail {

template<auto... Values>
const char* SpellValues()
{
    return __PRETTY_FUNCTION__;
}

template<typename Enum, int... Offsets>
EnumTable MakeEnumTable(std::integer_sequence<int, Offsets...>)
{
    return EnumTable(SpellValues<static_cast<Enum>(Offsets - 1)...>(), -1);
}

} // namespace Detail

template<typename Enum>
    requires std::is_enum_v<Enum>
const EnumTable& EnumTableOf()
{
    static const EnumTable table = Detail::MakeEnumTable<Enum>(std::make_integer_sequence<int, EnumLimit<Enum> + 1>());
    return table;
}

/// The declared name, or the number for a value that has none.
template<typename Enum>
std::string EnumName(Enum value)
{
    const std::string_view name = EnumTableOf<Enum>().NameOf(static_cast<int>(value));
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

/// The value with exactly this name.
template<typename Enum>
std::optional<Enum> ParseEnum(std::string_view name)
{
    const auto value = EnumTableOf<Enum>().ValueOf(name);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template<typename Enum>
bool IsDeclared(Enum value)
{
    return !EnumTableOf<Enum>().NameOf(static_cast<int>(value)).empty();
}

template<typename Enum>
std::vector<Enum> EnumValues()
{
    std::vector<Enum> values;
    for (const auto& entry : EnumTableOf<Enum>().Entries())
        values.push_back(static_cast<Enum>(entry.value));
    return values;
}

} // namespace Engine
