/*
 * Turns a score into samples and stores them through libsndfile. Notes are summed into one mono
 * buffer, reverberation lengthens it, and a loop folds what lies past its end back onto its start.
 * The level is set only after these steps because each can change the peak. WriteFlac works on a
 * hidden draft and puts it in place once it is complete.
 */
#include "synthesiser/Render.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sndfile.hh>
#include <tuple>

namespace Synthesiser {
namespace {
std::size_t SampleAt(double seconds)
{
    return static_cast<std::size_t>(std::llround(seconds * SampleRate));
}

Samples MixNotes(const std::vector<Score::Note>& notes)
{
    // Music repeats its notes a great deal, so each distinct one is played only once.
    std::map<std::tuple<const Instrument*, double, double, double>, Samples> played;
    // Grows to the latest end of a note, so notes may come in any order. Gain is left out of the
    // key above and applied while mixing, so a loud and a soft copy share one rendering.
    Samples mix;
    for (const Score::Note& note : notes) {
        Samples& samples = played[{note.instrument, note.pitch, note.endPitch, note.length}];
        if (samples.empty())
            samples = note.instrument->Play(note.pitch, note.endPitch, note.length);

        const std::size_t start = SampleAt(note.start);
        mix.resize(std::max(mix.size(), start + samples.size()));
        for (std::size_t index = 0; index < samples.size(); ++index)
            mix[start + index] += samples[index] * static_cast<float>(note.gain);
    }
    return mix;
}

/// Adds one endlessly repeating echo, which loses its highs on every round, to `output`.
void AddEchoes(Samples& output, const Samples& input, std::size_t delay)
{
    constexpr float Feedback = 0.74F;
    constexpr float Brightness = 0.6F;
    // A ring buffer: each slot is read `delay` samples after it was written, then overwritten. An
    // impulse of 1 comes out as 1 after one delay and, as 0.6 * 0.74, as 0.444 after two. Feedback
    // must stay below 1 for the echoes to die away.
    Samples line(delay);
    float muffled = 0;
    for (std::size_t index = 0; index < input.size(); ++index) {
        float& echo = line[index % delay];
        output[index] += echo;
        muffled += (echo - muffled) * Brightness;
        echo = input[index] + muffled * Feedback;
    }
}

/// An all-pass filter, which smears separate echoes into a wash.
void Diffuse(Samples& samples, std::size_t delay)
{
    constexpr float Feedback = 0.5F;
    Samples line(delay);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        float& delayed = line[index % delay];
        // An impulse of 1 leaves as -0.5 at once, 0.75 after one delay and 0.375 after two: it is
        // spread in time while its total energy stays the same.
        const float fed = samples[index] + delayed * Feedback;
        samples[index] = delayed - fed * Feedback;
        delayed = fed;
    }
}

/// A Schroeder reverberator. The delays are primes, so that their echoes never line up.
void AddRoom(Samples& samples, double amount)
{
    constexpr double TailSeconds = 1.2;
    constexpr std::size_t EchoDelays[] = {887, 1013, 1153, 1297, 1409, 1523};
    constexpr std::size_t DiffusionDelays[] = {373, 131};

    // The tail needs its room before the filters run, as they write no further than their input
    // reaches.
    samples.resize(samples.size() + SampleAt(TailSeconds));
    Samples wash(samples.size());
    // The echoes run side by side on the dry sound and add up in the wash; the diffusers then run
    // one after the other on that sum.
    for (const std::size_t delay : EchoDelays)
        AddEchoes(wash, samples, delay);
    for (const std::size_t delay : DiffusionDelays)
        Diffuse(wash, delay);

    // Unrelated echoes add up roughly by the square root of their number, so an amount of 0.12
    // over six gives a gain of about 0.049.
    const auto gain = static_cast<float>(amount / std::sqrt(std::size(EchoDelays)));
    for (std::size_t index = 0; index < samples.size(); ++index)
        samples[index] += wash[index] * gain;
}

void FoldIntoLoop(Samples& samples, const Score::Loop& loop)
{
    const std::size_t start = SampleAt(loop.start);
    const std::size_t end = SampleAt(loop.end);
    // The modulo wraps a tail longer than the loop several times. With a loop from 0 to 128000,
    // samples 128000 and 256000 both land on 0. The loop must not be empty.
    for (std::size_t index = end; index < samples.size(); ++index)
        samples[start + (index - end) % (end - start)] += samples[index];
    samples.resize(end);
}

void Normalise(Samples& samples, double peakDecibels)
{
    const auto [lowest, highest] = std::ranges::minmax(samples);
    const float peak = std::max(-lowest, highest);
    // Silence has no peak to scale by, and dividing by it would fail.
    if (peak == 0)
        return;
    // Levels above 0 decibels are capped at full scale; -12 gives a peak of about 0.251.
    const float gain = static_cast<float>(std::pow(10, std::min(peakDecibels, 0.0) / 20)) / peak;
    for (float& sample : samples)
        sample *= gain;
}

void TrimSilence(Samples& samples)
{
    constexpr float Silence = 0.0005F;
    while (samples.size() > 1 && std::abs(samples.back()) < Silence)
        samples.pop_back();
}
} // namespace

Samples Render(const Score& score)
{
    Samples samples = MixNotes(score.notes);
    // The room comes before the fold, so that its tail also carries over the seam.
    if (score.room > 0)
        AddRoom(samples, score.room);
    if (score.loop)
        FoldIntoLoop(samples, *score.loop);
    Normalise(samples, score.peakDecibels);
    // Trimming would shorten a loop and break its timing. It follows Normalise because its
    // threshold is an absolute level.
    if (!score.loop)
        TrimSilence(samples);
    return samples;
}

void WriteFlac(const Engine::Files::Path& file, const Samples& samples)
{
    // An interrupted build must not leave half a file that looks up to date.
    const Engine::Files::Path draft = file.parent_path() / ("." + file.filename().string());
    create_directories(file.parent_path());
    {
        // The inner scope closes the file before the rename, so that all its data has been handed
        // over by then.
        SndfileHandle output(draft.c_str(), SFM_WRITE, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, SampleRate);
        const auto count = static_cast<sf_count_t>(samples.size());
        if (output.error() != SF_ERR_NO_ERROR || output.write(samples.data(), count) != count)
            throw Engine::Error("Cannot write {0}: {1}", file.string(), output.strError());
    }
    rename(draft, file);
}
} // namespace Synthesiser
