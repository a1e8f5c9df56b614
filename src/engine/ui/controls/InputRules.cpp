/*
 * Decides character by character what a field takes. `ContentPreset::Of` turns a content type into
 * its settings, among them a validation, and `ValidateCharacter` applies that validation and
 * returns the character, perhaps in another case, or 0 to refuse it. Checks that look at the
 * surrounding text get it in UTF-16, because the caret index counts those units.
 */
#include "engine/ui/controls/InputRules.h"

#include "engine/core/Unicode.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr std::u32string_view kEmailSpecialCharacters = U"!#$%&'*+-/=?^_`{|}~";

bool IsDigit(char32_t character)
{
    return character >= '0' && character <= '9';
}

bool IsAlphanumeric(char32_t character)
{
    return IsDigit(character) || (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool Holds(std::u16string_view text, std::u16string_view anyOf)
{
    return text.find_first_of(anyOf) != text.npos;
}

/// 0 outside the text.
char16_t UnitAt(std::u16string_view text, int index)
{
    // The signed size makes the comparison right for negative indices, which callers pass when
    // they look before the first character.
    return index >= 0 && index < std::ssize(text) ? text[index] : u'\0';
}

bool FitsNumber(bool isDecimal, std::u16string_view text, int index, char32_t character, TextRange selection)
{
    // Nothing may go in front of a leading dash: with "-5" and the caret at 0, "3" is refused
    // unless a selection from the start covers the dash.
    const bool caretBeforeDash = index == 0 && text.starts_with(u'-');
    const bool dashSelected = selection.start == 0 && selection.length > 0;
    if (caretBeforeDash && !dashSelected)
        return false;
    if (character == '-')
        return index == 0 || (selection.start == 0 && selection.length > 0);
    // A decimal takes one separator in all, so "1,5" accepts neither another comma nor a period.
    return IsDigit(character) || (isDecimal && (character == '.' || character == ',') && !Holds(text, u".,"));
}

char32_t ValidateName(std::u16string_view text, int index, char32_t character)
{
    const auto separates = [&](int at) { return UnitAt(text, at) == ' ' || UnitAt(text, at) == '\''; };
    // A letter is raised at the start and after a space, kept as typed after an apostrophe, and
    // lowered elsewhere: "o'NEIL" typed in order becomes "O'Neil".
    if (IsLetter(character)) {
        if (index == 0 || UnitAt(text, index - 1) == ' ')
            return ToUpperCase(character);
        return separates(index - 1) ? character : ToLowerCase(character);
    }
    // A name takes one apostrophe in all, and a space anywhere but at the start. Neither may touch
    // a space or an apostrophe on either side of the caret.
    const bool isAllowed = character == '\'' ? !Holds(text, u"'") : character == ' ' && index > 0;
    return isAllowed && !separates(index - 1) && !separates(index) ? character : 0;
}

bool FitsEmailAddress(std::u16string_view text, int index, char32_t character)
{
    if (character == '@')
        return !Holds(text, u"@");
    if (character == '.') {
        const int last = static_cast<int>(text.size()) - 1;
        // With the caret at the end both positions clamp to the last character, so "a." refuses
        // another period. In an empty text `last` is -1, `UnitAt` gives 0 and the period passes.
        return UnitAt(text, std::min(index, last)) != '.' && UnitAt(text, std::min(index + 1, last)) != '.';
    }
    return IsAlphanumeric(character) || kEmailSpecialCharacters.find(character) != kEmailSpecialCharacters.npos;
}

} // namespace

std::optional<ContentPreset> ContentPreset::Of(ContentType type)
{
    using Validation = CharacterValidation;
    switch (type) {
    case ContentType::Standard:
        return ContentPreset{};
    case ContentType::Autocorrected:
        return ContentPreset{.inputType = InputType::AutoCorrect};
    case ContentType::IntegerNumber:
        return ContentPreset{true, InputType::Standard, KeyboardType::NumberPad, Validation::Integer};
    case ContentType::DecimalNumber:
        return ContentPreset{true, InputType::Standard, KeyboardType::NumbersAndPunctuation, Validation::Decimal};
    case ContentType::Alphanumeric:
        return ContentPreset{true, InputType::Standard, KeyboardType::AsciiCapable, Validation::Alphanumeric};
    case ContentType::Name:
        return ContentPreset{true, InputType::Standard, KeyboardType::NamePhonePad, Validation::Name};
    case ContentType::EmailAddress:
        return ContentPreset{true, InputType::Standard, KeyboardType::EmailAddress, Validation::EmailAddress};
    case ContentType::Password:
        return ContentPreset{true, InputType::Password, KeyboardType::Default, Validation::None};
    case ContentType::Pin:
        // Has the number pad and validation of an integer, with the input type that makes
        // `InputField` mask the value.
        return ContentPreset{true, InputType::Password, KeyboardType::NumberPad, Validation::Integer};
    // Has no preset, which callers must handle; `InputField::Preset` falls back to the default
    // one, the same as for `Standard`.
    case ContentType::Custom:
        break;
    }
    return std::nullopt;
}

char32_t ValidateCharacter(CharacterValidation validation, std::string_view text, int index, char32_t character,
                           TextRange selection)
{
    // Turns a yes or no into the character or 0. Names don't use it, as their check may change the
    // letter's case.
    const auto when = [&](bool isAccepted) { return isAccepted ? character : U'\0'; };
    switch (validation) {
    case CharacterValidation::None:
        return character;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
        return when(FitsNumber(validation == CharacterValidation::Decimal, ToUtf16(text), index, character, selection));
    case CharacterValidation::Alphanumeric:
        return when(IsAlphanumeric(character));
    case CharacterValidation::Name:
        return ValidateName(ToUtf16(text), index, character);
    case CharacterValidation::EmailAddress:
        return when(FitsEmailAddress(ToUtf16(text), index, character));
    }
    return 0;
}

std::string MaskText(std::string_view text, std::string_view mask)
{
    std::string masked;
    // Repeats the mask once for each UTF-16 unit, so a character of two units shows two marks.
    // With a mask of one unit the result is as long in units as the text, and positions in one fit
    // the other.
    for (int count = Utf16Length(text); count > 0; --count)
        masked += mask;
    return masked;
}

} // namespace Engine
