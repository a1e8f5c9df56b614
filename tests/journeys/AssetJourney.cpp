/*
 * Follows bundles from the server into the cache and sounds out of memory again. Each test first
 * arrives on the island and loads the manifest, then asks the asset handler directly for what it
 * needs. The sandbox's record of requests tells a download from a bundle that was already there.
 */
#include "support/game/GameJourney.h"

#include "app/assets/AssetHandler.h"
#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/sound/SoundWaiter.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetWaiter.h"

namespace Verant::Pomlet {

namespace {

using AssetJourney = GameJourney;

// Looked up anew at each call, so that no reference is carried across RestartGame. A manager must
// exist, since front() on an empty list is undefined.
AssetHandler& Assets()
{
    return Scenes::FindAll<ApplicationManager>().front()->Operator()->Asset();
}

} // namespace

TEST_F(AssetJourney, ABundleTheServerLacksEndsOnTheTitleWithItsCode)
{
    StartOnTheIsland();
    // The title lets go of the manifest when it opens again; a scene that loads art has one.
    ASSERT_TRUE(Await(Assets().LoadManifestAsync()));
    EXPECT_FALSE(Assets().GetNotCachedAllAssetBundles().empty());

    AllowError("AssetLoadError");
    // The callback is empty because the outcome is looked for on the screen.
    Assets().ObjectTemplate().LoadAsync("pot/items/9999-9/9999-9-999-p", "9999-9-999-p").Subscribe(this, [](auto&&) {});
    WaitForText("アセットエラー");
    WaitForText("アセットエラーが発生しました\nタイトルに戻ります\ncode: 1");
    Screenshot("asset-error");
    Tap("okButton");
    WaitForText("startText", "はじめる");
}

TEST_F(AssetJourney, AfterARestartBundlesComeFromTheCache)
{
    StartOnTheIsland();
    ASSERT_TRUE(Await(Assets().LoadManifestAsync()));
    Await(Assets().LoadAssetBundlesAsync({"sound/se/se_tap_decision"}));
    ASSERT_EQ(sandbox.Calls("Android/sound/se/se_tap_decision").size(), 1U);
    EXPECT_TRUE(Assets().GetNotCachedAssetBundles({"sound/se/se_tap_decision"}).empty());

    RestartGame();
    WaitForText("startText", "はじめる");
    ASSERT_TRUE(Await(Assets().LoadManifestAsync()));
    const auto names = Await(Assets().GetAssetNamesObservable({"sound/se/se_tap_decision"}).FirstAsync());
    EXPECT_THAT(names, testing::ElementsAre(testing::ElementsAre("se_tap_decision")));
    // Still the one request from before the restart: a second download would make it 2.
    EXPECT_EQ(sandbox.Calls("Android/sound/se/se_tap_decision").size(), 1U);
}

TEST_F(AssetJourney, DownloadedSoundsAreLetGoOfBeyondAFewAndTheShippedOnesStay)
{
    StartOnTheIsland();
    ASSERT_TRUE(Await(Assets().LoadManifestAsync()));
    SoundWaiter& sounds = Assets().Sound();
    // The counts below need a baseline without downloaded sounds. If it already held one besides
    // the five, the last Compress would end at 2 above it, not 3.
    sounds.Compress();
    const std::size_t shipped = sounds.CachedCount(SoundGroup::SystemSe);
    EXPECT_GT(shipped, 0U);
    for (const char* key : {"se_dd_get", "se_exp_get", "se_gp_get", "se_levelup", "se_shower"})
        EXPECT_TRUE(Await(sounds.LoadAsync(SoundGroup::SystemSe, key, "").FirstAsync())) << key;
    // Loading alone drops nothing, so all five are held until Compress cuts them to three.
    EXPECT_EQ(sounds.CachedCount(SoundGroup::SystemSe), shipped + 5);
    sounds.Compress();
    EXPECT_EQ(sounds.CachedCount(SoundGroup::SystemSe), shipped + 3);
}

} // namespace Verant::Pomlet
