#pragma once

#include <string_view>
#include <vector>

namespace Synthesiser {
/// The pitch of a note such as c4 (which is 60), f#5 or bb3. Throws an Error for anything else.
int ParsePitch(std::string_view text);

/// A chord symbol such as C, F#m or Bbmaj7, whose tones an accompaniment plays by number.
class Chord {
public:
    /// Throws an Error for an unknown symbol.
    explicit Chord(std::string_view symbol);

    /// Tone 1 is the root in that octave; the next ones climb through the chord and on into higher octaves.
    int Tone(int number, int octave) const;

private:
    int root = 0;
    std::vector<int> intervals;
};
} // namespace Synthesiser
