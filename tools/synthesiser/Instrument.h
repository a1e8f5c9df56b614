#pragma once

#include <string_view>
#include <vector>

namespace Synthesiser {
constexpr int SampleRate = 32'000;

using Samples = std::vector<float>;

/// A timbre: sine partials and a band of noise around the note's pitch, under one envelope. Times are in seconds.
struct Instrument {
    struct Partial {
        double ratio = 1; ///< Of the note's frequency.
        double level = 1;
        double damping = 1; ///< How many times faster than the note it dies away.
    };

    /// Throws an Error that lists the instruments if none has that name.
    static const Instrument& Named(std::string_view name);

    /// One note that is held for `seconds` and slides from the first pitch to the second (60 is middle C).
    Samples Play(double pitch, double endPitch, double seconds) const;

    std::string_view name;
    std::vector<Partial> partials = {};
    double noise = 0;
    double noiseFocus = 1; ///< The quality factor of the noise's band.
    double attack = 0.003;
    double decay = 0;       ///< The time in which a held note falls to a third; 0 sustains.
    double release = 0.05;  ///< The time in which it fades to silence once let go.
    double vibrato = 0;     ///< In semitones.
    double vibratoRate = 5; ///< In hertz.
    double scoop = 0;       ///< Semitones from which the onset falls onto the pitch.
};
} // namespace Synthesiser
