/*
 * Synthesises single notes from a table of instruments. Play first works out the frequency at each
 * sample, which also fixes the length of the note; partials and filtered noise are then added into
 * one buffer along that curve, and the envelope shapes the sum last. Two kinds of fading work
 * together: decay lowers a level exponentially from the start of the note, while release takes the
 * whole sound to silence once the note's own time is over.
 */
#include "synthesiser/Instrument.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Synthesiser {
namespace {
constexpr double Turn = 2 * std::numbers::pi;
// Kept a little below half the sample rate, where a sine would fold back to a wrong pitch and the
// tangent in the noise filter would grow without bound.
constexpr double HighestFrequency = 0.45 * SampleRate;
// The time in which the scoop shrinks to 1/e. A scoop of 12 starts an octave too high and is down
// to about 4.4 semitones after these 25 milliseconds.
constexpr double ScoopSeconds = 0.025;

// clang-format off
const std::vector<Instrument> Instruments = {
    // Struck and plucked.
    {.name = "marimba", .partials = {{1, 1, 1}, {4, 0.22, 5}, {9.9, 0.04, 12}}, .decay = 0.2, .release = 0.35},
    {.name = "kalimba", .partials = {{1, 1, 1}, {2, 0.12, 2}, {5.9, 0.1, 14}}, .decay = 0.35, .release = 0.5},
    {.name = "musicbox", .partials = {{1, 1, 1}, {2, 0.25, 2}, {4.02, 0.1, 4}, {6.3, 0.04, 9}}, .decay = 0.55, .release = 0.9},
    {.name = "chime", .partials = {{1, 1, 1}, {2.76, 0.16, 3}}, .decay = 0.16, .release = 0.4},
    {.name = "bell", .partials = {{1, 1, 1}, {1.004, 0.4, 1}, {2, 0.35, 1.5}, {2.76, 0.22, 2.5}, {5.4, 0.07, 5}}, .decay = 0.6, .release = 1.3},
    {.name = "harp", .partials = {{1, 1, 1}, {2, 0.42, 1.8}, {3, 0.2, 3}, {4, 0.08, 4.5}}, .attack = 0.005, .decay = 0.45, .release = 0.45},
    {.name = "piano", .partials = {{1, 1, 1}, {2, 0.3, 1.5}, {3, 0.12, 2.5}, {7, 0.02, 12}}, .attack = 0.006, .decay = 0.8, .release = 0.18},
    {.name = "pizzicato", .partials = {{1, 1, 1}, {2, 0.5, 1.5}, {3, 0.3, 2.2}, {4, 0.12, 3}}, .attack = 0.006, .decay = 0.11, .release = 0.12},
    {.name = "bass", .partials = {{1, 1, 1}, {2, 0.45, 1.6}, {3, 0.14, 3}}, .attack = 0.01, .decay = 0.5, .release = 0.09},
    // Blown and bowed.
    {.name = "flute", .partials = {{1, 1}, {2, 0.16}, {3, 0.05}}, .noise = 0.03, .noiseFocus = 6, .attack = 0.04, .decay = 2.5, .release = 0.12, .vibrato = 0.09},
    {.name = "reed", .partials = {{1, 1}, {3, 0.3}, {5, 0.1}, {7, 0.03}}, .attack = 0.025, .decay = 2, .release = 0.08, .vibrato = 0.05},
    {.name = "horn", .partials = {{1, 1}, {2, 0.5}, {3, 0.28}, {4, 0.12}, {5, 0.04}}, .attack = 0.025, .decay = 1.2, .release = 0.12, .scoop = -0.5},
    {.name = "pad", .partials = {{1, 0.7}, {1.005, 0.4}, {2.003, 0.2}, {3, 0.05}}, .attack = 0.35, .release = 0.6},
    {.name = "whistle", .partials = {{1, 1}}, .attack = 0.015, .release = 0.05, .vibrato = 0.25, .vibratoRate = 9},
    // Creatures and cartoons.
    {.name = "bubble", .partials = {{1, 1}, {2, 0.08, 2}}, .attack = 0.004, .decay = 0.05, .release = 0.06, .scoop = -7},
    {.name = "chirp", .partials = {{1, 1}, {2, 0.35}, {3, 0.12}}, .attack = 0.012, .decay = 0.5, .release = 0.04, .vibrato = 0.4, .vibratoRate = 14},
    {.name = "toot", .partials = {{1, 1}, {2, 0.6}, {3, 0.4}, {4, 0.2}, {5, 0.1}}, .attack = 0.012, .decay = 0.35, .release = 0.05, .vibrato = 0.6, .vibratoRate = 32, .scoop = -2},
    {.name = "spring", .partials = {{1, 1}, {2, 0.2, 2}}, .attack = 0.005, .decay = 0.2, .release = 0.1, .vibrato = 1.5, .vibratoRate = 18},
    // Percussion and noise.
    {.name = "drum", .partials = {{1, 1}}, .noise = 0.05, .decay = 0.08, .release = 0.15, .scoop = 12},
    {.name = "wood", .partials = {{1, 1}, {2.6, 0.3, 2}}, .attack = 0.001, .decay = 0.02, .release = 0.08},
    {.name = "snare", .partials = {{0.1, 0.4, 2}}, .noise = 1, .noiseFocus = 0.8, .attack = 0.002, .decay = 0.045, .release = 0.12},
    {.name = "shaker", .noise = 1, .noiseFocus = 2, .attack = 0.01, .decay = 0.03, .release = 0.07},
    {.name = "cymbal", .noise = 1, .noiseFocus = 1.5, .attack = 0.004, .decay = 0.35, .release = 0.8},
    {.name = "wind", .noise = 1, .noiseFocus = 3, .attack = 0.1, .release = 0.18},
};
// clang-format on

double Frequency(double pitch)
{
    // Pitches may be fractions. Pitch 60 lies nine semitones below this one and gives about 261.6
    // Hz.
    constexpr double ConcertPitch = 69;
    constexpr double ConcertFrequency = 440;
    return ConcertFrequency * std::exp2((pitch - ConcertPitch) / 12);
}

/// What a level is multiplied by at each sample in order to fall to 1/e in `seconds`.
double FallPerSample(double seconds)
{
    // A time of zero or less gives the factor 1, so the level holds instead of falling.
    return seconds > 0 ? std::exp(-1 / (seconds * SampleRate)) : 1;
}

/// The frequency at each sample of a note.
std::vector<double> FrequencyCurve(const Instrument& instrument, double pitch, double endPitch, double seconds)
{
    // The release comes on top of the note's own time, so a marimba note of 0.5 seconds lasts
    // 0.85.
    std::vector<double> curve(static_cast<std::size_t>((seconds + instrument.release) * SampleRate));
    for (std::size_t index = 0; index < curve.size(); ++index) {
        const double time = static_cast<double>(index) / SampleRate;
        // Reaches endPitch when the note's own time ends and stays there through the release. The
        // division needs seconds to be above zero.
        const double slide = std::lerp(pitch, endPitch, std::min(time / seconds, 1.0));
        const double waver = instrument.vibrato * std::sin(Turn * instrument.vibratoRate * time);
        // Slide, waver and scoop are all in semitones and are summed before the conversion, so
        // each sounds equally wide on low and high notes. A negative scoop starts below the pitch
        // and rises to it.
        curve[index] = Frequency(slide + waver + instrument.scoop * std::exp(-time / ScoopSeconds));
    }
    return curve;
}

// Adds one sine whose frequency is a multiple of the note's. Damping shortens the decay: the
// marimba's second partial has 5 against a decay of 0.2, so it falls to 1/e in 0.04 seconds and
// dies long before the fundamental.
void AddPartial(Samples& samples, const std::vector<double>& frequencies, const Instrument::Partial& partial,
                double decay)
{
    constexpr double Inaudible = 1e-4;
    const double fall = FallPerSample(decay / partial.damping);
    double level = partial.level;
    double phase = 0;
    // Stopping at an inaudible level saves most of the work for quick partials: that marimba
    // partial, starting at 0.22, ends after about 0.31 seconds.
    for (std::size_t index = 0; index < samples.size() && level > Inaudible; ++index, level *= fall) {
        const double frequency = frequencies[index] * partial.ratio;
        if (frequency < HighestFrequency)
            samples[index] += static_cast<float>(level * std::sin(phase));
        // The phase is summed step by step rather than computed from the time, because a changing
        // frequency would otherwise make the wave jump. It also runs on while the partial is too
        // high to be heard.
        phase += Turn * frequency / SampleRate;
    }
}

/// White noise through a state-variable band-pass filter that follows the pitch.
void AddNoise(Samples& samples, const std::vector<double>& frequencies, const Instrument& instrument)
{
    // The default seed, so that a description always gives the same bytes.
    std::minstd_rand random;
    const double fall = FallPerSample(instrument.decay);
    // A higher focus means less damping and a narrower band. It must not be zero for an instrument
    // with noise.
    const double damping = 1 / instrument.noiseFocus;
    double level = instrument.noise;
    double bandState = 0;
    double lowState = 0;
    for (std::size_t index = 0; index < samples.size(); ++index, level *= fall) {
        const double white = 2 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
        // Recomputed at each sample because the pitch moves. Unlike a partial, noise above the
        // limit is not silenced; its band stays at the limit.
        const double slope = std::tan(std::numbers::pi * std::min(frequencies[index], HighestFrequency) / SampleRate);
        // Solves the filter step from the states of the previous sample, so both states may change
        // only after this line.
        const double band = (bandState + slope * (white - lowState)) / (1 + slope * (slope + damping));
        bandState = 2 * band - bandState;
        lowState += 2 * slope * band;

        // A narrower or lower band lets less through; this keeps them about equally loud.
        samples[index] += static_cast<float>(level * band * std::sqrt(damping / slope) / 2);
    }
}

// Needs an attack above zero, since the first sample divides zero by it. A note shorter than the
// attack goes on rising while its release already fades it.
void ApplyEnvelope(Samples& samples, const Instrument& instrument, double seconds)
{
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double time = static_cast<double>(index) / SampleRate;
        const double rise = std::min(time / instrument.attack, 1.0);
        // Stays at 1 until the note's own time is over, then reaches 0 at the end of the release.
        // Squaring it makes the sound drop fast and end gently: halfway through the release a
        // quarter is left.
        const double fade = std::clamp(1 - (time - seconds) / instrument.release, 0.0, 1.0);
        samples[index] *= static_cast<float>(rise * fade * fade);
    }
}
} // namespace

// The reference points into the constant table, so it stays valid while the program runs.
const Instrument& Instrument::Named(std::string_view name)
{
    if (const auto found = std::ranges::find(Instruments, name, &Instrument::name); found != Instruments.end())
        return *found;
    // Each name brings its own leading space, which is why the message has none after its last
    // colon.
    std::string known;
    for (const Instrument& instrument : Instruments)
        known.append(" ").append(instrument.name);
    throw Engine::Error("There is no instrument \"{0}\". There are:{1}", name, known);
}

// The levels are added without a limit, so samples can go beyond 1: the bell's partials alone add
// up to 2.04.
Samples Instrument::Play(double pitch, double endPitch, double seconds) const
{
    const std::vector<double> frequencies = FrequencyCurve(*this, pitch, endPitch, seconds);
    // Starts silent and exactly as long as the curve, which the functions below index in step with
    // it.
    Samples samples(frequencies.size());
    for (const Partial& partial : partials)
        AddPartial(samples, frequencies, partial, decay);
    if (noise > 0)
        AddNoise(samples, frequencies, *this);
    ApplyEnvelope(samples, *this, seconds);
    return samples;
}
} // namespace Synthesiser
