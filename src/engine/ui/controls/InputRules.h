#pragma once

#include "engine/core/Callback.h"
#include "engine/text/Keyboard.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// What a text field holds: a preset for its other settings.
enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom,
};
enum class InputType { Standard, AutoCorrect, Password };
enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
/// Both multi-line types wrap; Enter finishes the first and starts a new line in the second.
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

/// Gives the character to insert at a UTF-16 index of a text, or 0 to refuse it.
using InputValidator = Callback<char32_t(std::string_view text, int index, char32_t character)>;

/// The settings that a content type stands for.
struct ContentPreset {
    /// Nothing for `ContentType::Custom`.
    static std::optional<ContentPreset> Of(ContentType type);

    bool isSingleLine = false;
    InputType inputType = InputType::Standard;
    KeyboardType keyboardType = KeyboardType::Default;
    CharacterValidation validation = CharacterValidation::None;
};

/// The built-in validator. `selection` is the part of the field that is selected.
char32_t ValidateCharacter(CharacterValidation validation, std::string_view text, int index, char32_t character,
                           TextRange selection);

/// What a password field shows: one mask for each UTF-16 unit.
std::string MaskText(std::string_view text, std::string_view mask);

} // namespace Engine
