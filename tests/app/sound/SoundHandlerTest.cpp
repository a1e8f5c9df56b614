/*
 * Plays sounds through the handler on a silent device and checks the mix by arithmetic. The fake
 * repository gives each numeric key a constant level, so the last recorded sample is the sum of
 * the keys playing, scaled by volume and fades. Most keys are powers of two, which makes such a
 * sum name its clips. Tests start sounds, advance the clock past or into a fade, then read the
 * sum, the keys requested or the music released. The volume and seasonal tap tests drive the same
 * handler.
 */
#include "app/sound/SoundHandler.h"
#include "app/sound/VolumeDip.h"

#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/island/IslandMusic.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/sound/SeasonalTapSoundDataModel.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {
namespace {

using testing::AllOf, testing::AnyOf, testing::Each, testing::ElementsAre, testing::Gt, testing::IsEmpty, testing::Lt,
    testing::Not;

constexpr int Rate = AudioDevice::SilentSampleRate;

/// Answers a frame later with a clip of two seconds. A key that starts with a number, such as "4", holds that many
/// hundred as its every sample, so the sum that is heard tells which clips play.
struct FakeRepository final : Object, IAudioClipRepository {
    Observable<Ref<AudioClip>> LoadAsync(SoundGroup, const std::string& key, const std::string&) override
    {
        // Noted at the call and not at the answer, so a test sees even requests that have yet to
        // be answered.
        requested.push_back(key);
        // atoi stops at the first character that is no digit, so "4_bgm" and "64/se_voice" count
        // as 4 and 64, and a name such as "bell" is silent.
        const auto value = static_cast<std::int16_t>(std::atoi(key.c_str()) * 100);
        const auto clip = Make<AudioClip>(std::vector<std::int16_t>(2 * Rate, value), Rate);
        clip->SetName(key);
        return Observable<Ref<AudioClip>>([this, answer = key == "missing" ? nullptr : clip](const auto& observer) {
            // Even a ready clip arrives after the call has returned, so the handler has to cope
            // with changes made while a load is pending.
            After(0, this, [=] { observer.OnNext(answer); });
        });
    }

    std::vector<std::string> requested;
};

struct SoundHandlerTest : EngineTest {
    void SetUp() override
    {
        AudioDevice::StartRecording();
        // One fake serves all the sound groups, so requested holds their keys in a single order.
        sound = Make<SoundHandler>(*LoadTemplate("<Node/>")->Instantiate(), mixer,
                                   SoundRepositories{clips, clips, clips, clips, clips});
        sound->StopBgmObservable().Subscribe(this, [this](const std::string& name) { unloaded.push_back(name); });
    }

    /// The sum of the keys that are heard after that time.
    double HeardAfter(double seconds)
    {
        Advance(seconds);
        // Takes the last sample only, to one decimal place. Keys 1, 2 and 4 together give a sample
        // of 700, which becomes 70 and then 7.
        return std::round(AudioDevice::TakeRecording().back() * 32768 / 10) / 10;
    }

    void SettleOnBgm(const std::string& key)
    {
        sound->PlayBgm(key);
        // Longer than the music's fade, so the next step starts from a steady level.
        Advance(1.2);
    }

    Ref<AudioMixer> mixer = Resources::Load<AudioMixer>(SoundHandler::MixerPath);
    Ref<FakeRepository> clips = Make<FakeRepository>();
    Ref<SoundHandler> sound;
    std::vector<std::string> unloaded;
};

TEST_F(SoundHandlerTest, MusicCrossFadesAndIsReleasedWhenAThirdPieceComes)
{
    SettleOnBgm("1");
    // Asking for the piece already playing changes nothing: "1" is requested once.
    sound->PlayBgm("1");
    sound->PlayBgm("2");
    // Halfway through the cross-fade both pieces sound, so the sum lies between them.
    EXPECT_THAT(HeardAfter(0.5), AllOf(Gt(1), Lt(2)));
    EXPECT_EQ(HeardAfter(3), 2);
    EXPECT_THAT(clips->requested, ElementsAre("1", "2"));
    EXPECT_THAT(unloaded, IsEmpty());

    SettleOnBgm("4");
    // The piece before the current one is kept loaded for this, which is why "1" was released only
    // when "4" came.
    sound->UndoBgm();
    EXPECT_EQ(HeardAfter(1.2), 2);
    EXPECT_THAT(unloaded, ElementsAre("1"));

    // After the undo "4" is the piece in reserve, so it is released as "8" takes over. The stop
    // then releases "8", while "2" is not reported.
    SettleOnBgm("8");
    sound->Stop(SoundGroup::Bgm);
    EXPECT_EQ(HeardAfter(1.2), 0);
    EXPECT_THAT(unloaded, ElementsAre("1", "4", "8"));
}

TEST_F(SoundHandlerTest, WhatIsAskedForAgainWhileItFadesOutPlaysOn)
{
    SettleOnBgm("1");
    sound->PlayIslandEnvironmentalItem({"2"});
    Advance(1.2);

    sound->Stop(SoundGroup::Bgm);
    sound->PlayIslandEnvironmentalItem({});
    // Short enough that both sounds are still fading out when they are asked for again.
    Advance(0.2);
    sound->PlayBgm("1");
    sound->PlayIslandEnvironmentalItem({"2"});
    EXPECT_EQ(HeardAfter(3), 3);
    // Asking again also calls off the release that the stop would have ended in.
    EXPECT_THAT(unloaded, IsEmpty());

    sound->PauseBgm();
    Advance(0.2);
    sound->UnPauseBgm();
    EXPECT_EQ(HeardAfter(1), 3);
    sound->PauseBgm();
    // Only the ambient "2" is left, and paused music reports no key as playing.
    EXPECT_EQ(HeardAfter(1), 2);
    EXPECT_EQ(sound->GetPlayingBgmKey(), "");
}

TEST_F(SoundHandlerTest, ABareIslandPlaysTheSeasonsTitleMusicWhenItHasOne)
{
    const auto items = Make<ItemMasterRepository>();
    const auto winterTune = Make<AudioClip>(std::vector<std::int16_t>(2 * Rate, 400), Rate);
    winterTune->SetName("bgm_winter");
    PomletSkinSetting winter;
    const PomletSkinSetting quiet;
    winter.titleBgm = winterTune;

    PlayIslandItemBgm(*sound, *items, {}, &winter);
    Advance(1.2);
    EXPECT_EQ(sound->GetPlayingBgmKey(), "bgm_winter");
    for (const PomletSkinSetting* season : {&quiet, static_cast<const PomletSkinSetting*>(nullptr)}) {
        // Puts other music on first, so that bgm_main left over from the previous round cannot
        // pass for this round's result.
        SettleOnBgm("1");
        // An id that the item master does not know counts as no music item. A season without title
        // music and no season at all both lead to the main theme.
        PlayIslandItemBgm(*sound, *items, {"not-an-item"}, season);
        Advance(1.2);
        EXPECT_EQ(sound->GetPlayingBgmKey(), "bgm_main");
    }
}

TEST_F(SoundHandlerTest, AmbientSoundsFollowTheListAndPlayOnceEach)
{
    sound->PlayIslandEnvironmentalItem({"1", "2", "2", "4"});
    // 1 + 2 + 4 = 7: the "2" listed twice sounds once.
    EXPECT_EQ(HeardAfter(1.2), 7);
    sound->PlayIslandEnvironmentalItem({"1", "8", "4"});
    // "2" left the list and fades out, "8" joins, and 1 + 8 + 4 = 13.
    EXPECT_EQ(HeardAfter(1.2), 13);
    EXPECT_EQ(clips->requested.back(), "4_bgm");
}

TEST_F(SoundHandlerTest, TheSixthEffectTakesOverFromTheFirstAndAStoppedOneFadesOut)
{
    // The missing clip and the empty key take up no place. Of the six real effects the sixth,
    // "32", replaces "1", which leaves 2 + 4 + 8 + 16 + 32 = 62.
    for (const char* key : {"1", "2", "missing", "", "4", "8", "16", "32"})
        sound->PlaySystemSe(key);
    EXPECT_EQ(HeardAfter(0.1), 62);

    sound->StopSystemSe("32");
    // The effect counts as stopped at once, though its fade is still heard for a moment.
    EXPECT_FALSE(sound->IsPlayingSystemSe("32"));
    EXPECT_GT(HeardAfter(0.03), 30);
    EXPECT_EQ(HeardAfter(0.2), 30);
    EXPECT_THROW(sound->Stop(SoundGroup::Jingle), Error);
}

TEST_F(SoundHandlerTest, AnEffectAskedForAgainInTheFrameItStartsIsHeardOnce)
{
    // As the pieces of a heap that reach the header together.
    for (int piece = 0; piece < 8; ++piece)
        sound->PlaySystemSe("4");
    sound->PlayCharacterSe("1");
    sound->PlayCharacterSe("1");
    sound->PlayVoice("2", "se_voice");
    sound->PlayVoice("2", "se_voice");
    // Each group's repeats within the frame collapse to one: 4 + 1 + 2 = 7.
    EXPECT_EQ(HeardAfter(0.1), 7);

    // Frames later the same keys start anew over the two-second clips still sounding, so 7 + 4 + 1
    // = 12.
    sound->PlaySystemSe("4");
    sound->PlayCharacterSe("1");
    EXPECT_EQ(HeardAfter(0.1), 12);
}

TEST_F(SoundHandlerTest, OnlyMusicAndAmbientSoundsOutlastOrStartInASceneLoad)
{
    sound->PlayLoopSe("1");
    sound->PlaySystemSe("2", Playback::Loop);
    sound->PlayJingle("4");
    // The two-second jingle has ended by now, while both loops go on: 1 + 2 = 3.
    EXPECT_EQ(HeardAfter(2.5), 3);

    sound->PlayCharacterSe("8");
    sound->StopAll();
    // Between StopAll and Restart an effect is dropped before its clip is even requested.
    sound->PlaySystemSe("never loaded");
    sound->PlayIslandBgmItem("16");
    sound->PlayIslandEnvironmentalItem({"32"});
    // The loops and the character effect are gone, and 16 + 32 started during the load.
    EXPECT_EQ(HeardAfter(1.2), 48);
    EXPECT_THAT(clips->requested, Not(testing::Contains("never loaded")));

    sound->Restart();
    sound->PlayVoice("64", "se_voice");
    EXPECT_EQ(HeardAfter(0.1), 112);
    EXPECT_EQ(clips->requested.back(), "64/se_voice");

    sound->PlayBgm("1");
    // Comes while the music just asked for is still loading; its late answer must start nothing,
    // and later calls are ignored.
    sound->Dispose();
    sound->PlaySystemSe("2");
    sound->PlayLoopSe("4");
    EXPECT_EQ(HeardAfter(0.1), 0);
}

TEST_F(SoundHandlerTest, ASceneLoadFadesTheEffectsOutRatherThanCuttingThemOff)
{
    sound->PlaySystemSe("2");
    sound->PlayVoice("4", "se_voice");
    sound->PlayJingle("8");
    Advance(0.1);
    sound->StopAll();
    // The three effects sum to 14, so a value in between shows a fade under way.
    EXPECT_THAT(HeardAfter(0.05), AllOf(Gt(1), Lt(14)));
    EXPECT_EQ(HeardAfter(0.1), 0);
    sound->Restart();
    sound->PlaySystemSe("2");
    EXPECT_EQ(HeardAfter(0.1), 2);
}

TEST_F(SoundHandlerTest, LevelsMapToDecibelsAndMutingsNest)
{
    using enum Volume::Type;
    Volume& volume = sound->GetVolume();
    // Levels follow 20 * log10, so 0.5 gives -6.02 dB. Zero and below are silence at -80, an
    // audible level goes no lower than -20 although 0.001 would come to -60, and levels above 1
    // are held at 0 dB.
    for (const auto [level, decibels] : {std::pair{0.0F, -80.0F}, {-1, -80}, {0.001F, -20}, {2, 0}, {0.5F, -6.02F}}) {
        volume.ChangeVolume(Bgm, level);
        EXPECT_NEAR(mixer->Decibels("BgmVolume"), decibels, 0.01) << level;
    }

    SettleOnBgm("8");
    sound->PlayLoopSe("1");
    volume.SetMute(true, {Bgm});
    // Music is now muted twice and the effects once, so the single unmuting below frees only the
    // effects.
    volume.SetMute(true, {Bgm, SystemSe});
    EXPECT_EQ(HeardAfter(0.1), 0);
    volume.SetMute(false, {Bgm, SystemSe});
    EXPECT_EQ(HeardAfter(0.1), 1);
    // While muted, Level reads 0 rather than the level that was set.
    EXPECT_EQ(volume.Level(Bgm), 0);
    volume.SetMute(false, {Bgm});
    // The loop above left the music at level 0.5, so 8 * 0.5 + 1 = 5.
    EXPECT_EQ(HeardAfter(0.1), 5);
}

TEST_F(SoundHandlerTest, ADipLowersTheMusicToItsCeilingAndGivesBackWhatWasSetOnce)
{
    using enum Volume::Type;
    Volume& volume = sound->GetVolume();
    // The ceiling of 0.3 lowers 0.8 but leaves 0.2 as it is; a dip never raises a level.
    for (const auto [set, during] : {std::pair{0.8F, 0.3F}, {0.2F, 0.2F}}) {
        volume.ChangeVolume(Bgm, set);
        volume.ChangeVolume(Environment, set);
        {
            VolumeDip dip(volume, 0.3F);
            EXPECT_FLOAT_EQ(volume.Level(Bgm), during);
            EXPECT_FLOAT_EQ(volume.Level(Environment), during);
            dip.Restore();
            EXPECT_FLOAT_EQ(volume.Level(Bgm), set);
            volume.ChangeVolume(Bgm, 0.5F); // The player's own change after the call stays.
        }
        // Leaving the scope after Restore must not restore a second time, or the level would jump
        // back to the one set before the dip.
        EXPECT_FLOAT_EQ(volume.Level(Bgm), 0.5F);
    }

    // A muted player hears nothing during the call and gets their level back afterwards.
    volume.ChangeVolume(Bgm, 0.9F);
    volume.SetMute(true, {Bgm});
    {
        // The level reads 0 here because of the muting, so a dip that saved and restored that
        // reading would lose the 0.9.
        const VolumeDip dip(volume, 0.3F);
    }
    volume.SetMute(false, {Bgm});
    EXPECT_FLOAT_EQ(volume.Level(Bgm), 0.9F);
}

TEST_F(SoundHandlerTest, ButtonsDrawTheirSoundFromTheSeasonInForce)
{
    std::vector<master::TapSoundTermInfo> terms(2);
    // The first term keeps its empty dates and replacements; only the second, from 1000 to 9000,
    // covers the server time of 5000 set below.
    terms[1].set_start_at(1000);
    terms[1].set_end_at(9000);
    // The rates are weights given as text: 1 + 1 + 2 = 4, so "drum" takes half the taps and "bell"
    // a quarter. A rate of 0.5 wins no taps at all.
    for (const auto& [name, rate] : {std::pair{"bell", "1"}, {"horn", "1"}, {"drum", "2"}, {"never", "0.5"}}) {
        auto& replacement = *terms[1].add_tap_sound_info_list();
        replacement.set_target_sound_name("tap");
        replacement.set_replace_sound_name(name);
        replacement.set_replace_rate(rate);
    }
    TimeUtility::UpdateServerTime(5000);
    sound->SetupSeasonalTapSoundModel(&TimeUtility::GetCurrentUnixTimestampMillis);
    sound->SetSeasonalTapSound(terms);
    sound->UpdateIsStartUseServerTime(true);
    sound->UpdateAllowUseSeasonalTapSound(true);
    sound->Restart();

    // The seasonal sounds are allowed but not yet in use, so the button plays its own sound.
    sound->PlayButtonSystemSe("tap");
    sound->UpdateIsUseSeasonalTapSound(true);
    // No replacement targets this name, so it stays as it is even with the season in use.
    sound->PlayButtonSystemSe("other");
    EXPECT_THAT(std::exchange(clips->requested, {}), ElementsAre("tap", "other"));

    // Enough taps that the shares stand within six standard deviations of their weights (about 32 and 27 taps) by
    // whatever draws the run gives.
    for (int tap = 0; tap < 4000; ++tap)
        sound->PlayButtonSystemSe("tap");
    // Counts requests rather than what is heard, since taps within one frame would sound only
    // once.
    EXPECT_THAT(clips->requested, Each(AnyOf("bell", "horn", "drum")));
    EXPECT_NEAR(std::ranges::count(clips->requested, "drum"), 2000, 200);
    EXPECT_NEAR(std::ranges::count(clips->requested, "bell"), 1000, 200);
}

} // namespace
} // namespace Verant::Pomlet
