/*
 * Runs an AssetHandler against bundles published into a temporary folder, read mostly by file URL
 * and in one test through the sandbox server. The handler tests publish first, then await the
 * manifest, and only then ask for sizes, missing bundles or loads, since the answers depend on
 * what the manifest lists. A test breaks the handler's source by deleting or garbling what was
 * published, and reads the outcome from the error observable. The last test needs no bundles and
 * exercises the progress arithmetic alone.
 */
#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/core/ExternalShareTagDefine.h"
#include "app/core/scene/LoadProgress.h"
#include "engine/assets/bundles/BundlePublisher.h"
#include "engine/core/Files.h"
#include "engine/net/Url.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetBundleHandler.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {
namespace {

using testing::ElementsAre;

// Writes one line for each bundle, its name, a space and its size in bytes, as in "b 1048576".
std::string Sizes(const std::vector<std::pair<std::string, int>>& sizes)
{
    std::string text;
    for (const auto& [name, size] : sizes)
        text += name + " " + std::to_string(size) + "\n";
    return text;
}

struct AssetHandlerTest : EngineTest {
    AssetHandlerTest()
    {
        // Subscribed before any test body runs, so that a failure of the very first manifest load
        // is recorded too.
        assets->ErrorObservable().Subscribe(
            this, [this](const Trellis::LoadException& error) { errors.push_back(error.AssetBundle()); });
    }

    void TearDown() override
    {
        // The handler is disposed while the engine of the base class is still up; the base
        // teardown has to come last.
        assets->Dispose();
        EngineTest::TearDown();
    }

    // Tests that delete or overwrite a published file need the version, because it names the
    // folder below the server that holds the files. A second call replaces it.
    void Publish(const std::vector<BundleContent>& contents)
    {
        const std::string version = PublishBundles(contents, server);
        publishedVersion = version;
    }

    // The bundle holds a single file, named after the id, whose root node carries the id as its
    // name. The id and the bundle name are independent, so tests that look only at bundle names
    // pass any short id.
    static BundleContent Item(const std::string& bundle, const std::string& id)
    {
        return {bundle, {}, {{id + ".xml", "<Node name=\"" + id + "\"/>"}}};
    }

    // Declared before the handler, whose initializer reads this path.
    const Files::Path server = TemporaryFolder() / "server";
    std::string publishedVersion;
    Ref<AssetHandler> assets = Make<AssetHandler>(FileUrl(server.string()), std::vector<std::string>{});
    // The bundle named by each failed load, in the order the failures arrived.
    std::vector<std::string> errors;
};

TEST_F(AssetHandlerTest, TheManifestLoadsOnceForAVersionAndAgainAfterAForcedClear)
{
    Publish({Item("fashion/items/1000-1/1000-1-001-f", "1000-1-001-F")});
    EXPECT_FALSE(assets->IsValid());
    EXPECT_TRUE(Await(assets->LoadManifestAsync()));
    EXPECT_TRUE(assets->IsValid());

    // With the same version nothing more is fetched, so a manifest that went missing is not noticed.
    Files::Remove(server / publishedVersion / "Android/Android");
    EXPECT_TRUE(Await(assets->LoadManifestAsync()));
    // The forced clear drops the loaded manifest, so the next load has to read the file that was
    // removed above.
    assets->Clear(true);
    EXPECT_FALSE(assets->IsValid());
    AllowError("AssetLoadError");
    EXPECT_FALSE(Await(assets->LoadManifestAsync()));
    // A failure is not remembered as an answer: the second attempt tries again and reports a
    // second error.
    EXPECT_FALSE(Await(assets->LoadManifestAsync()));
    EXPECT_THAT(errors, ElementsAre("AssetBundleManifest", "AssetBundleManifest"));
    // Publishing the same content puts the missing file back, and the handler recovers without
    // another clear.
    Publish({Item("fashion/items/1000-1/1000-1-001-f", "1000-1-001-F")});
    EXPECT_TRUE(Await(assets->LoadManifestAsync()));
}

TEST_F(AssetHandlerTest, DownloadSizesRoundUpToATenthOfAMegabyte)
{
    Publish({Item("a", "a"), Item("b", "b"), Item("c", "c"), Item("d", "d")});
    // Replaces the size list before the manifest is loaded, so that the handler works from these
    // exact byte counts.
    Files::Write(server / publishedVersion / "Android/AssetSize",
                 Sizes({{"a", 1}, {"b", 1048576}, {"c", 1048577}, {"d", 1572864}}));
    ASSERT_TRUE(Await(assets->LoadManifestAsync()));

    // One byte already costs 0.1, and 1048577 bytes, one more than a megabyte, become 1.1, while
    // 1572864 bytes are exactly 1.5 and stay so. A name given twice counts once, and an unknown
    // name adds nothing.
    const std::vector<std::pair<std::vector<std::string>, double>> cases = {
        {{}, 0.0}, {{"a"}, 0.1}, {{"b"}, 1.0}, {{"c"}, 1.1}, {{"d"}, 1.5}, {{"b", "b"}, 1.0}, {{"missing"}, 0.0},
    };
    for (const auto& [names, megabytes] : cases)
        EXPECT_DOUBLE_EQ(assets->CalcDownloadSize(names), megabytes) << testing::PrintToString(names);
}

TEST_F(AssetHandlerTest, ItemsCreaturesAndDecorationsNameTheirBundlesOnce)
{
    Publish({Item("fashion/items/1000-1/1000-1-001-f", "x"), Item("fashion/thumbs/1000-1", "y"),
             Item("pomletfashion/items/3000-1/3000-1-001-pf", "z"), Item("pot/items/4000-1/4000-1-001-p", "w"),
             Item("pomlet/1-1-1", "v"), Item("pomlet/thumbnail/1-1-1", "u"), Item("deco/frame/items/7", "t")});
    ASSERT_TRUE(Await(assets->LoadManifestAsync()));

    // Both fashion ids lead to the same thumbs bundle, which is listed once. The item bundle of
    // 1000-1-002-F was never published and is left out, as is anything for 8000-1-001-FO; the id
    // with a part missing and the empty id add nothing either.
    EXPECT_THAT(assets->GetNotCachedItemAssetBundles(
                    {"1000-1-001-F", "1000-1-002-F", "3000-1-001-PF", "4000-1-001-P", "1000-1-F", "8000-1-001-FO", ""}),
                ElementsAre("fashion/items/1000-1/1000-1-001-f", "fashion/thumbs/1000-1",
                            "pomletfashion/items/3000-1/3000-1-001-pf", "pot/items/4000-1/4000-1-001-p"));
    EXPECT_THAT(assets->GetNotCachedPomletAssetBundles({"1-1-1", ""}),
                ElementsAre("pomlet/1-1-1", "pomlet/thumbnail/1-1-1"));
    EXPECT_THAT(assets->GetNotCachedDecorationAssetBundles({"7"}), ElementsAre("deco/frame/items/7"));
}

TEST_F(AssetHandlerTest, AnOwnItemIsCachedAndAnotherPlayersWaiterFindsIt)
{
    Publish({Item("fashion/items/1000-1/1000-1-001-f", "1000-1-001-F")});
    ASSERT_TRUE(Await(assets->LoadManifestAsync()));

    const Ref<Template> own = Await(assets->SelfDurizodaItem().LoadAsync("1000-1-001-F").FirstAsync());
    ASSERT_TRUE(own);
    EXPECT_EQ(assets->SelfDurizodaItem().FindCache("1000-1-001-F"), own);

    // Nothing is awaited between the subscription and the check, so the flag is set only if the
    // waiter answers inside Subscribe, with the very template the first waiter loaded.
    bool answeredAtOnce = false;
    assets->DurizodaItem().LoadAsync("1000-1-001-F").Subscribe(this, [&](const Ref<Template>& item) {
        answeredAtOnce = item == own;
    });
    EXPECT_TRUE(answeredAtOnce);
    // An id with a part missing yields null and raises no error, as the check below confirms.
    EXPECT_FALSE(Await(assets->DurizodaItem().LoadAsync("1000-1-F").FirstAsync()));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetHandlerTest, ThePrefetchFromTheServerReportsEachFailureByItsStatus)
{
    Publish({Item("pomlet/1-1-1", "Body"), Item("pomlet/1-1-2", "Tail"), Item("pomlet/1-1-3", "Ear")});
    Sandbox::Server sandbox({.assetFolder = server});
    // Has to precede the manifest load, so that the manifest and the bundles come over HTTP.
    assets->ChangeBaseUrl(sandbox.WebUrl("assets"));
    ASSERT_TRUE(Await(assets->LoadManifestAsync()));
    // Removed only after the manifest was loaded, so the handler still believes that the bundle
    // exists and asks for it.
    Files::Remove(server / publishedVersion / "Android/pomlet/1-1-2");
    sandbox.Inject("pomlet/1-1-3", Sandbox::Fault::Garble().Always());
    AllowError("AssetLoadError");

    const std::vector<std::string> missing = assets->GetNotCachedPomletAssetBundles({"1-1-1", "1-1-2", "1-1-3"});
    ASSERT_EQ(missing.size(), 3U);
    // The answer keeps one entry for each requested bundle, in order; a bundle that failed leaves
    // an empty list in its place. Asset names come back in lower case and without their extension.
    const auto names = Await(assets->GetAssetNamesObservable(missing).FirstAsync());
    EXPECT_THAT(names, ElementsAre(ElementsAre("body"), testing::IsEmpty(), testing::IsEmpty()));

    std::vector<std::pair<Trellis::ErrorType, std::int64_t>> failures;
    assets->ErrorObservable().Subscribe(this, [&](const Trellis::LoadException& error) {
        failures.emplace_back(error.Error(), error.HttpStatusCode());
    });
    const Ref<LoadProgress> progress = assets->GetProgress();
    Await(assets->LoadAssetBundlesAsync({"pomlet/1-1-2", "pomlet/1-1-3"}));
    // The deleted bundle fails with 404, while the garbled one arrives with status 200 and fails
    // as a download all the same. The order in which the two finish is left open.
    EXPECT_THAT(failures, testing::UnorderedElementsAre(std::pair(Trellis::ErrorType::ClientError, 404),
                                                        std::pair(Trellis::ErrorType::DownloadError, 200)));
    // The first bundle is absent because asking for its names already cached it; the failed ones
    // still count as missing.
    EXPECT_THAT(assets->GetNotCachedAllAssetBundles(), ElementsAre("pomlet/1-1-2", "pomlet/1-1-3"));
    progress->Dispose();
}

TEST_F(AssetHandlerTest, SettingsComeFromTheirBundlesAndAWrongTypeFailsTheLoad)
{
    Publish(
        {{"system/photo/externalsharetag", {}, {{"ExternalShareTag.xml", "<ExternalShareTagDefine tags=\"#a #b\"/>"}}},
         {"sound/looppointsettings", {}, {{"LoopPointSettings.xml", "<Node/>"}}}});
    ASSERT_TRUE(Await(assets->LoadManifestAsync()));
    // The task is held rather than awaited at once, to show that the tags stay null until the load
    // is done.
    const Task<> loading = assets->LoadPhotoShareTagAsync();
    EXPECT_EQ(assets->ShareTag(), nullptr);
    Await(loading);
    ASSERT_NE(assets->ShareTag(), nullptr);
    EXPECT_THAT(assets->ShareTag()->GetTags(), ElementsAre("#a", "#b"));
    // The bundle exists and loads, but its root is a plain node instead of the settings, which
    // surfaces as an exception.
    EXPECT_THROW(Await(assets->LoadSoundLoopPointAsync()), AssetError);
}

TEST_F(AssetHandlerTest, ProgressCombinesDownloadsAndLoadsIntoOneValue)
{
    const auto progress = Make<LoadProgress>(2, 3);
    std::vector<bool> running;
    progress->Running.Connect(this, [&](bool value) { running.push_back(value); });
    // The value is the sum of both counts over the sum of both totals: 2 downloads and 0.5 loads
    // of 2 + 3 give 2.5 / 5 = 0.5. Counts beyond the totals, such as 4 and 4, stay at 1.
    const std::vector<std::tuple<float, float, float>> cases = {{0, 0, 0}, {2, 0.5F, 0.5F}, {2, 3, 1}, {4, 4, 1}};
    for (const auto& [downloads, loads, value] : cases) {
        progress->UpdateDownloadProgress(downloads);
        progress->UpdateAssetLoadProgress(loads);
        EXPECT_FLOAT_EQ(progress->ProgressValue(), value);
    }
    EXPECT_THAT(running, ElementsAre(false, false, false)); // Each change that leaves it at 1.

    // With no work at all, 0 of 0 counts as finished.
    const auto nothing = Make<LoadProgress>(0, 0);
    nothing->SetObservable(Observable<float>::Return(0), Observable<float>::Return(0));
    EXPECT_FLOAT_EQ(nothing->ProgressValue(), 1);
}

} // namespace
} // namespace Verant::Pomlet
