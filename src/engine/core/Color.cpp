/*
 * Reads colours from text and writes them as hex digits. Text that begins with # goes to the digit
 * reader, anything else is looked up among the names without regard to case, and what neither
 * knows gives an empty optional.
 */
#include "engine/core/Color.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <array>
#include <charconv>

namespace Engine {

namespace {

constexpr std::pair<std::string_view, Color> NamedColors[] = {
    {"white", Color::White()},
    {"black", Color::Black()},
    {"clear", Color::Clear()},
    {"red", Color::FromRgb(0xFF0000)},
    {"green", Color::FromRgb(0x008000)},
    {"blue", Color::FromRgb(0x0000FF)},
    {"yellow", Color::FromRgb(0xFFFF00)},
    {"orange", Color::FromRgb(0xFFA500)},
    {"purple", Color::FromRgb(0x800080)},
    {"grey", Color::FromRgb(0x808080)},
};

std::optional<Color> ParseDigits(std::string_view digits)
{
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const std::size_t width = digits.size() <= 4 ? 1 : 2;
    // Alpha starts opaque and stays so when only three channels are given.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t index = 0; index * width < digits.size(); ++index) {
        const char* first = digits.data() + index * width;
        // Parsing stops at the first character that is no hex digit, so "1G" ends short of the
        // pair and is refused.
        if (std::from_chars(first, first + width, channels[index], 16).ptr != first + width)
            return std::nullopt;
        // Doubles the digit: 8 becomes 0x88, which is 8 * 17 = 136, and F becomes 255.
        if (width == 1)
            channels[index] *= 0x11;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text)
{
    if (text.starts_with('#'))
        return ParseDigits(text.substr(1));
    for (const auto& [name, color] : NamedColors) {
        if (EqualsIgnoringCase(name, text))
            return color;
    }
    return std::nullopt;
}

std::string Color::ToHexRgb() const
{
    return Format("{0:02X}{1:02X}{2:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRgba() const
{
    return Format("{0}{1:02X}", ToHexRgb(), ToByte(a));
}

} // namespace Engine
