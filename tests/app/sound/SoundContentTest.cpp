/*
 * Checks the sound assets themselves rather than the code that plays them. Clips and loop points
 * are read from the packed Android bundles, so the bundles must be built before these tests run,
 * while the title's sounds come from the built-in resources. The enums drive the checks, so a new
 * sound type is covered as soon as it is added.
 */
#include "app/sound/SoundSettings.h"
#include "app/sound/SoundTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {
namespace {

struct SoundContentTest : EngineTest {
    /// Loads from the bundles that the build has packed.
    template<typename T>
    static Ref<T> LoadPacked(const std::string& bundle, const std::string& asset)
    {
        const auto served = Resources::BuildFolder() / "remote";
        // The manifest hash names the folder of the build being served, and bundle files have
        // lower-case names whatever the case of the key.
        const auto file = served / Files::Read(served / "manifest/manifest_hash") / "Android" / ToLower(bundle);
        return Make<AssetBundle>(BundleArchive(Files::Read(file)))->LoadAsset<T>(asset);
    }

    static void ExpectSoftSound(const std::string& folder, const std::string& key, double longestSeconds)
    {
        // A type whose name is empty stands for no sound and needs no bundle.
        if (key.empty())
            return;
        const auto clip = LoadPacked<AudioClip>(folder + key, key);
        EXPECT_EQ(clip->Name(), key);
        EXPECT_LT(clip->Seconds(), longestSeconds) << key;
        // The peak is a share of full scale: under 0.05 a clip counts as inaudible, from 0.4 up as
        // too loud.
        EXPECT_THAT(clip->Peak(), testing::AllOf(testing::Gt(0.05f), testing::Lt(0.4f))) << key;
    }
};

// A key without a bundle would send the player back to the title with an asset error.
TEST_F(SoundContentTest, EveryKeyHasASoundThatIsAudibleButSoft)
{
    for (const BgmType type : EnumValues<BgmType>())
        ExpectSoftSound("sound/bgm/", ToName(type), 60);
    for (const SeType type : EnumValues<SeType>())
        ExpectSoftSound("sound/se/", ToName(type), 4);
    // Interface effects share the folder of the other effects, so a name used in both enums means
    // the same clip.
    for (const UISeType type : EnumValues<UISeType>())
        ExpectSoftSound("sound/se/", ToName(type), 4);
}

TEST_F(SoundContentTest, LoopPointsEndWhereTheirClipsDo)
{
    const auto settings = LoadPacked<Template>("sound/looppointsettings", "LoopPointSettings");
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_FALSE(settings->Root<LoopPoints>()->points.empty());
    // End points are counted in samples, so replacing a clip with one of another length means
    // updating its loop point too.
    for (const LoopPoint& point : settings->Root<LoopPoints>()->points)
        EXPECT_EQ(LoadPacked<AudioClip>("sound/se/" + point.fileName, point.fileName)->SampleCount(), point.endPoint);
}

TEST_F(SoundContentTest, TheTitlesSoundsAreBuiltIn)
{
    const auto included = Resources::Load<Template>(IncludeSoundAssets::ResourcePath)->Root<IncludeSoundAssets>();
    std::vector<std::string> effects;
    for (const auto& clip : included->seAssets)
        effects.push_back(clip->Name());

    EXPECT_EQ(included->bgmAssets.at(0)->Name(), ToName(BgmType::Title));
    // Further effects may be built in, in whatever order; only these must be there.
    EXPECT_THAT(effects, testing::IsSupersetOf({ToName(SeType::Login), ToName(UISeType::OK), ToName(UISeType::NG),
                                                ToName(UISeType::Decision)}));
}

} // namespace
} // namespace Verant::Pomlet
