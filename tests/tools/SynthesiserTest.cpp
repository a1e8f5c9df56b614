/*
 * Reads short score descriptions and checks the notes, the rendered samples or the error that
 * comes of them. The sound is judged by measuring it: its pitch, length, peak and the join of its
 * loop.
 */
#include "support/EngineTest.h"
#include "synthesiser/Render.h"

namespace Synthesiser {
namespace {

using namespace Engine;
using namespace testing;

struct SynthesiserTest : EngineTest {
    Score Read(std::string_view description)
    {
        // The name matters to the cases below: messages quote it, and `include test.sound` makes
        // the file include itself.
        Files::Write(TemporaryFolder() / "test.sound", description, Files::WriteMode::Cache);
        return Score::Read(TemporaryFolder() / "test.sound");
    }
};

TEST_F(SynthesiserTest, ANoteHasItsPitchLengthAndLevel)
{
    const Samples samples = Render(Read("room 0\npeak -6\ntranspose 12\nplay whistle hold=1 a3"));

    // Each cycle crosses zero upwards once, so one second counts the hertz: a3 is 220, and 12
    // semitones up makes 440.
    int rises = 0;
    for (std::size_t index = 1; index < SampleRate; ++index)
        rises += samples.at(index - 1) < 0 && samples.at(index) >= 0;
    EXPECT_NEAR(rises, 440, 2);
    EXPECT_NEAR(static_cast<double>(samples.size()) / SampleRate, 1.05, 0.01);
    // A peak of -6 dB is 10^(-6/20), about 0.501.
    EXPECT_NEAR(std::ranges::max(samples), 0.501, 0.005);
}

TEST_F(SynthesiserTest, AnAccompanimentFollowsTheChordsAndItsLoopHasNoSeam)
{
    const Score score = Read("tempo 240\nmeter 2\nchords C Am\nrepeat pad hold=1.5 octave=3 1\n  2+4 |");
    std::vector<double> pitches;
    pitches.reserve(score.notes.size());
    for (const Score::Note& note : score.notes)
        pitches.push_back(note.pitch);
    // Over C, 1 gives 48, 2 gives 52 and 4 the root an octave up, 60; Am gives 45, 48 and 57.
    EXPECT_THAT(pitches, ElementsAre(48, 60, 52, 45, 57, 48));

    const Samples samples = Render(score);
    // Two bars of two beats at 240 a minute last exactly one second.
    ASSERT_EQ(samples.size(), SampleRate);
    // The line through the last two samples, carried one step on: after 0.10 and 0.12 the loop
    // should start near 0.14.
    const float expectedFirst = 2 * samples.back() - samples[samples.size() - 2];
    EXPECT_NEAR(samples.front(), expectedFirst, 0.002);
}

TEST_F(SynthesiserTest, MistakesNameTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"# A comment\n\nplay kazoo c4", "test.sound:3: There is no instrument \"kazoo\""},
        {"play harp h4", "\"h4\" is not a note"},
        {"play harp c4 c4 c4 | c4", "A bar line falls on beat 3"},
        {"play harp loud=1 c4", "no option \"loud\""},
        {"play harp 1", "needs \"chords\""},
        {"play harp c4*1e9", "between 0 and 300 seconds"},
        {"tempo 0\nplay harp c4", "between 0 and 300 seconds"},
        {"loop 0 4\nrepeat harp c4:0", "has no length"},
        {"include test.sound", "included twice"},
        {"tempo 90", "there are no notes"},
    };
    for (const auto& [description, message] : cases)
        EXPECT_THAT([&] { Read(description); }, ThrowsMessage<Error>(HasSubstr(message)));
}

} // namespace
} // namespace Synthesiser
