/*
 * Judges player input in two ways: ContainsEmoji looks at a whole text, one UTF-16 unit at a time,
 * and TransferCharacter filters a single typed character.
 */
#include "app/core/text/TextValidator.h"

#include "engine/core/Unicode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Verant::Pomlet::TextValidator {

namespace {

using namespace Engine;

/// Thai, Kannada, Armenian, Georgian, Oriya, Canadian syllabics (and their extension) and Cherokee.
constexpr std::array<std::pair<char16_t, char16_t>, 8> excludeList{{
    {0x0E00, 0x0E7F},
    {0x0C80, 0x0CFF},
    {0x0530, 0x058F},
    {0x10A0, 0x10FF},
    {0x0B00, 0x0B7F},
    {0x1400, 0x167F},
    {0x18B0, 0x18FF},
    {0x13A0, 0x13FF},
}};

/// ♪ ★ ☆, the first four Kangxi radicals and 乛, which the category test would refuse.
constexpr std::array<char16_t, 8> permitList{0x266A, 0x2605, 0x2606, 0x2F00, 0x2F01, 0x2F03, 0x2F02, 0x4E5B};

bool IsExcluded(char16_t unit)
{
    return std::ranges::any_of(excludeList,
                               [unit](const auto& range) { return unit >= range.first && unit <= range.second; });
}

bool IsRefusedCategory(char16_t unit)
{
    // A character beyond the Basic Multilingual Plane arrives as two units of this range, U+1F600
    // as D83D and DE00, so it is refused without asking for a category.
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return true;
    switch (CategoryOf(unit)) {
    // This also refuses kana typed as a base letter plus a combining voiced mark (U+3099); the
    // composed letter passes.
    case UnicodeCategory::NonSpacingMark:
    case UnicodeCategory::Surrogate:
    case UnicodeCategory::PrivateUse:
    case UnicodeCategory::OtherSymbol:
        return true;
    default:
        return false;
    }
}

bool IsRefused(char16_t unit)
{
    // The permit list overrides only the category test: ★ is a symbol but passes, while an
    // excluded script would stay refused even if listed.
    return IsExcluded(unit) || (std::ranges::find(permitList, unit) == permitList.end() && IsRefusedCategory(unit));
}

} // namespace

bool ContainsEmoji(std::string_view text)
{
    return std::ranges::any_of(ToUtf16(text), IsRefused);
}

char32_t TransferCharacter(char32_t character)
{
    constexpr char32_t IdeographicSpace = U'\u3000';
    if (character == U' ' || character == IdeographicSpace)
        return 0;
    // Full-width letters are dropped, not converted: U+FF21 gives 0.
    return character >= U'!' && character <= U'~' ? character : 0;
}

} // namespace Verant::Pomlet::TextValidator
