#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/FunctionRef.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class EngineTest;

/// Checks what a test's actions make heard, as its pictures show what they make seen: which clips begin, how often
/// and how loud, so that a screen that stays silent, a muted group or an effect that sounds twice fails the test.
/// What each action mixed is kept beside the pictures, as build/screenshots/<Suite>/<Test>-<name>.wav, with a list of
/// what began in the .txt file of the same name.
///
///     SoundCheck sound(*this);
///     sound.Expect("decision", [&] { Tap("footprintButton"); }, {{"se_tap_decision", 1}});
///     sound.Expect("quiet", [&] { Tap("footprintButton"); }, {{"se_tap_decision", {1, -6}}});
class SoundCheck {
public:
    /// How often a clip is to begin, and optionally at which level: its source's volume times its group's gain, in dB.
    struct Wanted {
        Wanted(int times) : times(times) {} // NOLINT(google-explicit-constructor): a count alone is the usual case.
        Wanted(int times, float decibels) : times(times), decibels(decibels) {}

        int times;
        float decibels = std::numeric_limits<float>::quiet_NaN();
    };
    using Expected = std::map<std::string, Wanted, std::less<>>;

    /// A sound begun below this, in dB of full scale at its loudest, is not heard.
    static constexpr float QuietestDecibels = -40;
    /// How far a level may be from the one expected.
    static constexpr float LevelTolerance = 1;

    struct Heard {
        std::vector<AudioDevice::RecordedStart> starts;
        std::vector<float> samples;

        /// How many times each clip began.
        std::map<std::string, int, std::less<>> Counted() const;
        /// The loudest sample of the mix, in dB of full scale; minus infinity for silence.
        float PeakDecibels() const;
    };

    explicit SoundCheck(EngineTest& test);

    /// Does the action, lets `seconds` pass and keeps what was heard under `name`. Sounds that began before the action
    /// are left out, even if they go on.
    Heard Listen(std::string_view name, FunctionRef<void()> action, double seconds = 1);

    /// Within a listening action: whether the clip has begun since the action did, though it may have ended again.
    static bool HasBegun(std::string_view clip);

    /// The same, then expects exactly the clips expected to have begun, as often as expected, each loud enough to be
    /// heard and at its level where one is given, and the mix never to clip. Only the mixer groups of the expected
    /// clips are held to that, so that the world's own sounds in other groups (a creature's voice, the island's music)
    /// may begin meanwhile; expecting nothing holds every group to silence.
    Heard Expect(std::string_view name, FunctionRef<void()> action, const Expected& expected, double seconds = 1);

    static float Decibels(float gain)
    {
        return gain > 0 ? 20 * std::log10(gain) : -std::numeric_limits<float>::infinity();
    }

private:
    EngineTest& test;
};

} // namespace Engine
