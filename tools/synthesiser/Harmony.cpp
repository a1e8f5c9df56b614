/*
 * Turns note names and chord symbols into pitches counted in semitones. Both parsers let
 * TakePitchClass strip the letter and accidental, then judge the text that is left: one digit for
 * a note, a key of ChordKinds for a chord.
 */
#include "synthesiser/Harmony.h"

#include "engine/core/Error.h"

#include <cctype>
#include <map>
#include <optional>

namespace Synthesiser {
namespace {
constexpr int SemitonesPerOctave = 12;

// Semitones of each tone above the root, lowest first. No suffix means a major chord.
const std::map<std::string_view, std::vector<int>> ChordKinds = {
    {"", {0, 4, 7}},       {"m", {0, 3, 7}},        {"dim", {0, 3, 6}},  {"sus", {0, 5, 7}},      {"7", {0, 4, 7, 10}},
    {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"m7b5", {0, 3, 6, 10}},
};

/// Takes a letter and its sharp or flat off the front of the text, as semitones above C.
std::optional<int> TakePitchClass(std::string_view& text)
{
    // A letter's place in this string is its distance from C, with spaces for the black keys: f is
    // 5 and b is 11.
    constexpr std::string_view Keyboard = "c d ef g a b";
    const auto letter = static_cast<char>(text.empty() ? '?' : std::tolower(static_cast<unsigned char>(text.front())));
    const std::size_t key = Keyboard.find(letter);
    if (key == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    if (accidental != 0)
        text.remove_prefix(1);
    // May fall outside 0 to 11: cb is -1, which makes cb4 59, one below c4.
    return static_cast<int>(key) + accidental;
}

int StartOfOctave(int octave)
{
    return (octave + 1) * SemitonesPerOctave;
}
} // namespace

int ParsePitch(std::string_view text)
{
    std::string_view octave = text;
    const auto pitchClass = TakePitchClass(octave);
    if (!pitchClass || octave.size() != 1 || octave.front() < '0' || octave.front() > '9')
        throw Engine::Error("\"{0}\" is not a note", text);
    return StartOfOctave(octave.front() - '0') + *pitchClass;
}

Chord::Chord(std::string_view symbol)
{
    std::string_view kind = symbol;
    const auto pitchClass = TakePitchClass(kind);
    if (!pitchClass || !ChordKinds.contains(kind))
        throw Engine::Error("\"{0}\" is not a chord", symbol);

    // Roots above F sharp go below the C, which keeps an accompaniment in one register.
    root = *pitchClass > SemitonesPerOctave / 2 ? *pitchClass - SemitonesPerOctave : *pitchClass;
    intervals = ChordKinds.at(kind);
}

// Numbers start at 1, as a lower one would give a negative index. Tone 4 of a C triad divides into
// one octave up and index 0, so in octave 4 it is 72.
int Chord::Tone(int number, int octave) const
{
    const auto [octavesUp, index] = std::div(number - 1, static_cast<int>(intervals.size()));
    return StartOfOctave(octave + octavesUp) + root + intervals[static_cast<std::size_t>(index)];
}
} // namespace Synthesiser
