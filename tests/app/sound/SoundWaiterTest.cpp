#include "app/sound/SoundWaiter.h"
#include "app/sound/SoundSettings.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {
namespace {

Ref<AudioClip> Clip(const std::string& name)
{
    auto clip = Make<AudioClip>(std::vector<std::int16_t>(100, 0), 32000);
    clip->SetName(name);
    return clip;
}

struct SoundWaiterTest : EngineTest {
    /// What the repository answers within the call, or "(later)".
    std::string AtOnce(IAudioClipRepository& repository, SoundGroup group, const std::string& key)
    {
        std::string answer = "(later)";
        repository.LoadAsync(group, key, "").Subscribe(this, [&](const Ref<AudioClip>& clip) {
            answer = clip ? clip->Name() : "(none)";
        });
        return answer;
    }

    Ref<SoundWaiter> sounds = Make<SoundWaiter>();
};

TEST_F(SoundWaiterTest, ShippedClipsAnswerAtOnceAndOutliveEveryCompress)
{
    std::vector<Ref<AudioClip>> taps;
    for (const char* name : {"se_a", "se_b", "se_c", "se_d", "se_e"})
        taps.push_back(Clip(name));
    sounds->SetCache(SoundGroup::SystemSe, taps);
    sounds->SetCache(SoundGroup::Bgm, {Clip("bgm_main")});
    EXPECT_EQ(AtOnce(*sounds, SoundGroup::SystemSe, "se_a"), "se_a");

    // Until the manifest has loaded they are all there is, so the title needs them after every scene change.
    sounds->Compress();
    sounds->Compress();
    EXPECT_EQ(sounds->CachedCount(SoundGroup::SystemSe), 5U);
    for (const Ref<AudioClip>& tap : taps)
        EXPECT_TRUE(tap->IsLoaded()) << tap->Name();
    EXPECT_EQ(AtOnce(*sounds, SoundGroup::SystemSe, "se_a"), "se_a");
    EXPECT_EQ(sounds->CachedCount(SoundGroup::Bgm), 0U);

    // Without the samples, a cached clip is loaded anew from its bundle.
    taps[4]->UnloadData();
    EXPECT_EQ(AtOnce(*sounds, SoundGroup::SystemSe, "se_e"), "(none)"); // No manifest: no bundle to load from.
}

TEST_F(SoundWaiterTest, LoopPointsAreReplacedWholeAndMalformedItemIdsYieldNothing)
{
    LoopPoints points;
    points.points = {{"se_loop", 10, 20}, {"se_other", 1, 2}, {"se_loop", 30, 40}};
    sounds->SetLoopPoints(points);
    EXPECT_EQ(sounds->GetLoopPoint("se_loop"), (LoopRegion{30, 40}));
    EXPECT_EQ(sounds->GetLoopPoint("se_none"), LoopRegion());

    const auto items = Make<ItemSoundWaiter>("sound/bgm/");
    for (const char* id : {"1000-1-001_bgm", "1000-1-001-P-X_bgm", ""})
        EXPECT_EQ(AtOnce(*items, SoundGroup::Bgm, id), "(none)") << id;
    const auto voices = Make<PomletVoiceWaiter>();
    EXPECT_EQ(AtOnce(*voices, SoundGroup::Voice, "1-1-1"), "(none)");
}

} // namespace
} // namespace Verant::Pomlet
