#pragma once

namespace Engine {

/// Hiragana, katakana and their half-width forms: letters of Japanese only. The middle dot that parts the items of a
/// list is punctuation that Chinese writes too.
inline bool IsKana(char32_t letter)
{
    const bool hiragana = letter >= U'\u3041' && letter <= U'\u309F';
    const bool katakana = letter >= U'\u30A0' && letter <= U'\u30FF' && letter != U'\u30FB';
    const bool halfWidth = letter >= U'\uFF66' && letter <= U'\uFF9F';
    return hiragana || katakana || halfWidth;
}

} // namespace Engine
