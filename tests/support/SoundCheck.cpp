/*
 * Records what the audio device plays while a test's action runs, keeps it as a sound file with a
 * text list, and compares it with what the test expected. Listening does the recording and writes
 * the files; expecting builds on it and judges the clips, their counts, loudness and levels. Both
 * need a running test, whose suite and name make up the path of the files.
 */
#include "support/SoundCheck.h"

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {

// Parameterised tests have slashes in their names; as dashes they stay within one folder or file
// name instead of opening further folders.
std::filesystem::path KeptFile(std::string_view name, std::string_view extension)
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const auto fileName = [](std::string_view text) { return ReplaceAll(text, "/", "-"); };
    return Resources::BuildFolder().parent_path() / "screenshots" / fileName(test.test_suite_name()) /
           fileName(Format("{0}-{1}.{2}", test.name(), name, extension));
}

std::string Describe(const AudioDevice::RecordedStart& start)
{
    return Format("{0:.3f} s  {1}  in {2}  at {3:.1f} dB, loudest {4:.1f} dB",
                  static_cast<double>(start.sample) / AudioDevice::SilentSampleRate, start.clip,
                  start.group.empty() ? "no group" : start.group, SoundCheck::Decibels(start.gain),
                  SoundCheck::Decibels(start.peak));
}

std::string Describe(const SoundCheck::Heard& heard)
{
    std::string text;
    for (const auto& start : heard.starts)
        text += Describe(start) + "\n";
    return text.empty() ? "nothing began\n" : text;
}

std::string Describe(const SoundCheck::Expected& expected)
{
    std::vector<std::string> parts;
    // NaN marks a level that the test left open, so the clip is described by its count alone.
    for (const auto& [clip, wanted] : expected)
        parts.push_back(std::isnan(wanted.decibels)
                            ? Format("{0} x{1}", clip, wanted.times)
                            : Format("{0} x{1} at {2} dB", clip, wanted.times, wanted.decibels));
    return parts.empty() ? "nothing" : Join(parts, ", ");
}

} // namespace

std::map<std::string, int, std::less<>> SoundCheck::Heard::Counted() const
{
    std::map<std::string, int, std::less<>> counted;
    for (const auto& start : starts)
        ++counted[start.clip];
    return counted;
}

float SoundCheck::Heard::PeakDecibels() const
{
    // Starting from 0 makes an empty or silent mix come out as minus infinity.
    float loudest = 0;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    return Decibels(loudest);
}

SoundCheck::SoundCheck(EngineTest& test) : test(test) {}

bool SoundCheck::HasBegun(std::string_view clip)
{
    return std::ranges::any_of(AudioDevice::RecordedStarts(),
                               [&](const AudioDevice::RecordedStart& start) { return start.clip == clip; });
}

SoundCheck::Heard SoundCheck::Listen(std::string_view name, FunctionRef<void()> action, double seconds)
{
    // Anew each time, since a test may restart the game, and the device with it.
    AudioDevice::StartRecording();
    // The action runs after recording starts, so that a sound it begins at once is caught; the
    // game then advances to let later ones begin.
    action();
    test.Advance(seconds);
    Heard heard{.starts = AudioDevice::TakeRecordedStarts(), .samples = AudioDevice::TakeRecording()};
    // Written before anything is judged, so a failing test leaves its sound and list behind too.
    Files::Write(KeptFile(name, "wav"), AudioDevice::EncodeWav(heard.samples), Files::WriteMode::Cache);
    Files::Write(KeptFile(name, "txt"), Format("{0}mix at most {1:.1f} dB\n", Describe(heard), heard.PeakDecibels()),
                 Files::WriteMode::Cache);
    return heard;
}

SoundCheck::Heard SoundCheck::Expect(std::string_view name, FunctionRef<void()> action, const Expected& expected,
                                     double seconds)
{
    Heard heard = Listen(name, action, seconds);
    // The groups that the expected sounds play in; the world's own sounds in other groups go on meanwhile.
    std::set<std::string, std::less<>> groups;
    // A clip's group is known from its recorded start, so an expected clip that never began adds
    // no group here.
    for (const auto& start : heard.starts) {
        if (expected.contains(start.clip))
            groups.insert(start.group);
    }
    std::map<std::string, int, std::less<>> counted;
    for (const auto& start : heard.starts) {
        // With nothing expected, each start counts whatever its group, so a single sound makes the
        // sizes below 1 and 0 and fails the check.
        if (expected.empty() || groups.contains(start.group))
            ++counted[start.clip];
    }
    // Equal sizes together with a match for each expected clip rule out extra clips: expecting one
    // "a" but hearing "a" and "b" in its group gives 2 against 1.
    bool asExpected = counted.size() == expected.size();
    for (const auto& [clip, wanted] : expected) {
        const auto found = counted.find(clip);
        asExpected = asExpected && found != counted.end() && found->second == wanted.times;
    }
    for (const auto& start : heard.starts) {
        if (!expected.empty() && !groups.contains(start.group))
            continue; // Another group's sound, such as a creature's voice, may be as quiet as it likes.
        // May find nothing, for a clip that was not expected; the counts have failed the check by
        // then, so its level is let pass.
        const auto wanted = expected.find(start.clip);
        const bool heardWell = Decibels(start.peak) >= QuietestDecibels;
        // The gain is compared here, not the peak, so a quietly made clip can still be at its
        // level. A gain of 0.5 is about -6.02 dB and meets -6; 0.4 is about -7.96 dB and misses it
        // by more than the tolerance.
        const bool levelled = wanted == expected.end() || std::isnan(wanted->second.decibels) ||
                              std::abs(Decibels(start.gain) - wanted->second.decibels) <= LevelTolerance;
        asExpected = asExpected && heardWell && levelled;
    }
    if (!asExpected)
        ADD_FAILURE() << "\"" << name << "\" was to sound " << Describe(expected) << ", with each sound louder than "
                      << QuietestDecibels << " dB, but:\n"
                      << Describe(heard);
    // 0 dB is a sample of magnitude 1, and silence, at minus infinity, passes.
    EXPECT_LE(heard.PeakDecibels(), 0) << "the mix of \"" << name << "\" clips";
    return heard;
}

} // namespace Engine
