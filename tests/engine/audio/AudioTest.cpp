/*
 * Plays sounds on a silent device that records its output, then compares the recorded samples with
 * computed ones. Time moves when a test advances it, so what is heard depends on the steps taken
 * and not on the clock. Most clips are ramps whose sample values tell their own position, which
 * makes a skipped, repeated or misplaced sample visible as a wrong number. The last two tests turn
 * to the checker that other sound tests can use, and show that it fails when it ought to.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"
#include "support/SoundCheck.h"

#include <gtest/gtest-spi.h>

#include <numeric>

namespace Engine {
namespace {

constexpr int Rate = AudioDevice::SilentSampleRate;

struct AudioTest : EngineTest {
    void SetUp() override
    {
        AudioDevice::StartRecording();
        source = LoadTemplate("<AudioSource/>")->Instantiate<AudioSource>();
    }

    /// Half a second in which each sample's value is its own position.
    static Ref<AudioClip> Ramp()
    {
        // The values run from 0 to 15,999, well within 16 bits.
        std::vector<std::int16_t> samples(Rate / 2);
        std::iota(samples.begin(), samples.end(), 0);
        return Make<AudioClip>(std::move(samples), Rate);
    }

    /// What the device puts out over that time, in the units of a clip's samples.
    std::vector<float> Listen(double seconds)
    {
        Advance(seconds);
        std::vector<float> samples = AudioDevice::TakeRecording();
        // The recording holds fractions of full scale, so this brings a ramp's sample 5000 back to
        // 5000. A call returns what was put out during its own step, so index 0 is the step's
        // first sample.
        for (float& sample : samples)
            sample *= 32768;
        return samples;
    }

    Ref<AudioSource> source;
};

TEST_F(AudioTest, AClipIsHeardForItsLengthAndWaitsWhilePaused)
{
    source->SetClip(Ramp());
    source->Play();
    EXPECT_NEAR(Listen(0.25).at(5000), 5000, 1);
    EXPECT_NEAR(source->SamplePosition(), Rate / 4.0, 1);

    source->Pause();
    EXPECT_EQ(Listen(1).back(), 0);
    EXPECT_FALSE(source->IsPlaying());

    source->Resume();
    // The quarter second before the pause used 8,000 samples, so index 1000 is sample 9,000. This
    // step ends at 14,400, and the next runs past the clip's end at 16,000, which stops the source
    // by itself.
    EXPECT_NEAR(Listen(0.2).at(1000), Rate / 4.0 + 1000, 2);
    EXPECT_EQ(Listen(0.1).back(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LevelsMultiplyDownTheMixerWhileItPlays)
{
    const auto mixer = Resources::Load<AudioMixer>("Sounds/Main");
    source->SetClip(Make<AudioClip>(std::vector<std::int16_t>(100, 10'000), Rate));
    source->SetGroup(mixer->FindGroup("Bgm"));
    source->SetLooping(true);
    source->SetVolume(0.5F);
    source->Play();
    EXPECT_NEAR(Listen(0.1).back(), 5000, 1);

    mixer->SetDecibels("MasterVolume", -20);
    mixer->SetDecibels("BgmVolume", -6);
    mixer->SetDecibels("EnvironmentalBgmVolume", -40);
    // The master's -20 dB and the group's -6 dB add up to -26 dB, a factor of about 0.0501 on
    // 5000. The -40 dB belongs to a group that is not above this one; counted in, it would leave
    // about 2.5.
    EXPECT_NEAR(Listen(0.1).back(), 250.6, 1);

    mixer->SetDecibels("BgmVolume", -80);
    // At -80 dB the group is cut off altogether. Plain arithmetic with the master's -20 dB would
    // leave 0.05, and exactly 0 is expected, with the source still running.
    EXPECT_EQ(Listen(0.1).back(), 0);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopRegionWrapsOnTheSample)
{
    // An empty or reversed region means the whole clip, and an end past the clip is drawn back to
    // its length.
    const std::pair<LoopRegion, LoopRegion> askedAndHeard[] = {{{4000, 9000}, {4000, 9000}},
                                                               {{0, 0}, {0, 16'000}},
                                                               {{15'000, 99'999}, {15'000, 16'000}},
                                                               {{9, 3}, {0, 16'000}}};
    for (const auto& [asked, heard] : askedAndHeard) {
        source->SetClip(Ramp());
        Listen(0.1);
        source->SetLooping(true);
        source->SetLoopRegion(asked);
        source->Play();

        const std::vector<float> samples = Listen(0.6);
        // Playback starts at 0 and not at the region, so until the first wrap an index equals its
        // position. The end is exclusive: for 4000 to 9000, index 8,999 is the region's last
        // sample and index 9,000 is sample 4000 again.
        EXPECT_NEAR(samples.at(heard.end - 1), heard.end - 1, 0.5);
        EXPECT_NEAR(samples.at(heard.end), heard.start, 0.5);
    }
}

TEST_F(AudioTest, ItStartsWhereAndHowFastItIsToldOutlivesItsClipAndEndsWithItsNode)
{
    source->SetClip(Ramp());
    source->SetSamplePosition(3000);
    source->SetPitch(2);
    source->Play();
    source->Clip()->UnloadData();
    // At double pitch, 1000 samples of output pass 2000 of the clip: 3000 + 2 × 1000 = 5000.
    EXPECT_NEAR(Listen(0.1).at(1000), 5000, 2);

    source->GetNode().Destroy();
    EXPECT_EQ(Listen(0.05).back(), 0);
}

TEST_F(AudioTest, ASoundFileDecodesWholeOrGivesAnError)
{
    const std::string file = *Resources::BuiltIn().Read("Sounds/se_tap_login.flac");
    EXPECT_GT(AudioClip::Decode(file)->Seconds(), 0.5);

    // Half a file must be refused as well, not decoded into a shorter sound.
    for (const std::string& damaged :
         {std::string(), std::string("RIFF"), file.substr(0, 30), file.substr(0, file.size() / 2)})
        EXPECT_THROW(AudioClip::Decode(damaged), AssetError) << damaged.size();
}

/// A sound long enough to keep its file, each sample its position modulo a prime, from a file as music comes: the
/// samples come back through the file's 16 bits.
Ref<AudioClip> LongRamp()
{
    // Values below 32,768 survive the 16-bit file exactly. A jump repeats a value only if its
    // length is a multiple of 30,011, so a lost or doubled block shows.
    constexpr int Modulus = 30'011;
    std::vector<float> samples(static_cast<std::size_t>(Rate * (AudioClip::LongestHeldSeconds + 1)));
    for (std::size_t index = 0; index < samples.size(); ++index)
        samples[index] = static_cast<float>(index % Modulus) / 32768;
    return AudioClip::Decode(AudioDevice::EncodeWav(samples));
}

float RampAt(int sample)
{
    // The modulus must stay the same as in LongRamp.
    return static_cast<float>(sample % 30'011);
}

TEST_F(AudioTest, ALongSoundPlaysFromItsFileOnTheSampleAsAHeldOneDoes)
{
    const Ref<AudioClip> clip = LongRamp();
    ASSERT_TRUE(clip->IsStreamed());
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_EQ(clip->SampleCount(), Rate * (AudioClip::LongestHeldSeconds + 1));
    EXPECT_NEAR(clip->Peak(), 30'010 / 32768.0f, 1e-4);

    // Started late, heard through one long step and then in frames, paused and resumed, it plays every sample in
    // turn; the clip can go meanwhile.
    source->SetClip(clip);
    source->SetSamplePosition(1000);
    source->Play();
    clip->UnloadData();
    const std::vector<float> longStep = Listen(2.5);
    for (const int at : {0, 17'000, 40'000, 79'999})
        EXPECT_NEAR(longStep.at(at), RampAt(1000 + at), 0.5) << at;
    EXPECT_NEAR(source->SamplePosition(), 81'000, 1);
    source->Pause();
    EXPECT_EQ(Listen(1).back(), 0);
    source->Resume();
    // A frame is 533 1/3 samples, so frames cannot all be equally long. Joined together they must
    // still give an unbroken ramp, whose first samples follow straight on from the pause at
    // 81,000.
    std::vector<float> frames;
    for (int frame = 0; frame < 60; ++frame) {
        const std::vector<float> heard = Listen(1.0 / 60);
        frames.insert(frames.end(), heard.begin(), heard.end());
    }
    for (const int at : {0, 1, 20'000, 31'000})
        EXPECT_NEAR(frames.at(at), RampAt(81'000 + at), 0.5) << at;

    // Moved while it plays, it goes on from there, and it ends with its last sample.
    source->SetSamplePosition(Rate * 5);
    // One second of the clip's six is left, so the sound ends two thirds into this step and the
    // rest is silence.
    const std::vector<float> end = Listen(1.5);
    EXPECT_NEAR(end.at(100), RampAt(Rate * 5 + 100), 0.5);
    EXPECT_NEAR(end.at(Rate - 1), RampAt(Rate * 6 - 1), 0.5);
    EXPECT_EQ(end.at(Rate + 10), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALongSoundLoopsItsRegionOnTheSample)
{
    const std::pair<LoopRegion, LoopRegion> askedAndHeard[] = {
        {{40'000, 90'000}, {40'000, 90'000}}, {{0, 0}, {0, Rate * 6}}, {{150'000, 999'999}, {150'000, Rate * 6}}};
    for (const auto& [asked, heard] : askedAndHeard) {
        source->SetClip(LongRamp());
        source->SetLooping(true);
        source->SetLoopRegion(asked);
        // Starting 1000 samples before the end puts the first wrap at index 1000, whatever the
        // region.
        source->SetSamplePosition(heard.end - 1000);
        source->Play();

        // In one long step that wraps twice.
        const int length = heard.end - heard.start;
        // For 40'000 to 90'000 this is 51,000 samples and a tenth of a second more, so the wraps
        // fall at 1,000 and 51,000.
        const std::vector<float> samples = Listen((1000.0 + length) / Rate + 0.1);
        EXPECT_NEAR(samples.at(999), RampAt(heard.end - 1), 0.5);
        EXPECT_NEAR(samples.at(1000), RampAt(heard.start), 0.5);
        EXPECT_NEAR(samples.at(1000 + length + 7), RampAt(heard.start + 7), 0.5);
        EXPECT_TRUE(source->IsPlaying());
    }
}

TEST_F(AudioTest, TheRecordingTellsWhatBeganHowLoudAndKeepsTheMix)
{
    const Ref<AudioClip> ramp = Ramp();
    ramp->SetName("ramp");
    source->SetClip(ramp);
    source->SetVolume(0);
    SoundCheck sound(*this);
    const SoundCheck::Heard heard = sound.Listen("ramp", [&] {
        source->Play();
        source->SetVolume(0.5f); // As a fade-in goes, the loudest it gets counts.
        source->Pause();
        source->Resume(); // Going on is no new start.
        Advance(0.6);
        // Over by now, and still known to have begun.
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(SoundCheck::HasBegun("ramp"));
        EXPECT_FALSE(SoundCheck::HasBegun("drum"));
    });
    ASSERT_EQ(heard.starts.size(), 1u);
    EXPECT_EQ(heard.starts[0].clip, "ramp");
    EXPECT_FLOAT_EQ(heard.starts[0].gain, 0.5f);
    // The peak is the clip's highest sample times the loudest gain: 0.5 × 15,999 / 32768, about
    // 0.244.
    EXPECT_NEAR(heard.starts[0].peak, 0.5f * (Rate / 2.0f - 1) / 32768.0f, 1e-6);

    const Ref<AudioClip> kept = AudioClip::Decode(AudioDevice::EncodeWav(heard.samples));
    ASSERT_EQ(kept->SampleCount(), std::ssize(heard.samples));
    EXPECT_NEAR(kept->Samples()[4000], heard.samples[4000] * 32768, 1);
}

TEST_F(AudioTest, ASoundCheckFailsOnSilenceOnADoubleAndOnTheWrongLevel)
{
    const Ref<AudioClip> silence = Make<AudioClip>(std::vector<std::int16_t>(Rate / 10), Rate);
    silence->SetName("silence");
    const Ref<AudioClip> ramp = Ramp();
    ramp->SetName("ramp");
    const auto twice = [&] {
        source->SetClip(ramp);
        source->Play();
        Step();
        source->Play();
    };
    SoundCheck sound(*this);
    sound.Expect("once", [&] { source->SetClip(ramp), source->Play(); }, {{"ramp", 1}});
    sound.Expect("level", [&] { source->SetVolume(0.5f), source->Play(); }, {{"ramp", {1, -6}}});
    // The macro passes when its statement causes exactly one non-fatal failure whose message
    // contains the given text.
    EXPECT_NONFATAL_FAILURE(sound.Expect("twice", twice, {{"ramp", 1}}), "ramp");
    EXPECT_NONFATAL_FAILURE(sound.Expect("nothing", [] {}, {{"ramp", 1}}), "nothing began");
    // The volume is still 0.5 from the "level" check, which is -6 dB against the 0 asked for here.
    EXPECT_NONFATAL_FAILURE(sound.Expect("loud", [&] { source->Play(); }, {{"ramp", {1, 0}}}), "-6.0 dB");
    EXPECT_NONFATAL_FAILURE(sound.Expect("silent", [&] { source->SetClip(silence), source->Play(); }, {{"silence", 1}}),
                            "loudest -inf dB");
}

} // namespace
} // namespace Engine
