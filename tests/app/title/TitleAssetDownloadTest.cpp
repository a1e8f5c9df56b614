/*
 * Runs the title's asset download against bundles published into a temporary folder, with real
 * assets, preferences and screens. A small application stands between them: its reload only
 * fetches the manifest, and the scene's callbacks are turned into counters and lists that the
 * tests read. The tests go through the sign-in with and without data, the one-time cleanup prompt,
 * the download from the settings, and the progress screen. The slow download uses a local server
 * in place of the folder, so that one bundle can be held back.
 */
#include "app/title/TitleAssetDownload.h"
#include "app/assets/AssetHandler.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/UserPrefs.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/assets/bundles/BundlePublisher.h"
#include "engine/core/Files.h"
#include "engine/net/Url.h"
#include "sandbox/Server.h"
#include "support/game/ScreenTest.h"

namespace Verant::Pomlet {
namespace {

/// The application as the title sees it: real assets, preferences and screens, and a reload that only loads the
/// manifest.
class TitleApplication final : public Object, public IApplicationProvider {
public:
    // Keeps only a reference to the layers, so they must outlive this object; the assets are held
    // jointly with the fixture.
    TitleApplication(ILayerHandler& layerHandler, Ref<AssetHandler> assetHandler)
        : layers(layerHandler), assets(std::move(assetHandler))
    {}

    bool BackKeyIgnore() const override { return false; }
    void SetBackKeyIgnore(bool) override {}
    Hold HoldBackKey() override { return {}; }
    // What the download should not need throws, so that reaching for it shows up as an error
    // instead of passing unnoticed.
    ISceneHandler& SceneHandler() const override { throw Error("unused"); }
    ILayerHandler& LayerHandler() const override { return layers; }
    INetworkHandler& Network() const override { throw Error("unused"); }
    ChatNetworkHandler& ChatNetwork() const override { throw Error("unused"); }
    IUserModel& UserModel() const override { throw Error("unused"); }
    ApplicationService& Service() const override { throw Error("unused"); }
    UserPrefs& LocalData() const override { return *preferences; }
    Pomlet::TemporaryData& TemporaryData() const override { throw Error("unused"); }
    MasterHandler& Master() const override { throw Error("unused"); }
    ChatMasterHandler& ChatMaster() const override { throw Error("unused"); }
    // Remembers the last value set, which lets a test see that ignoring was switched off again.
    void SetAssetErrorIgnore(bool ignore) override { ignoringAssetErrors = ignore; }
    const ExternalServerDefine& ServerDefine() const override { throw Error("unused"); }
    AssetHandler& Asset() const override { return *assets; }
    IItemAssetDownloads& ItemAssetDownloads() const override { return *assets; }
    ISoundHandler& Sound() const override { throw Error("unused"); }
    Ref<NotificationHandler> Notification() const override { return nullptr; }
    AwsFileUploader& AwsUploader() const override { throw Error("unused"); }
    void ApplicationQuit() override {}
    void UpdateNetwork(std::optional<ExternalServerDefine::Server>) override {}
    Task<std::exception_ptr> ReloadAsync(ReloadAssets, ReloadMaster) override
    {
        // A failure is handed back as a value and not thrown; null means that the reload
        // succeeded.
        if (!co_await assets->LoadManifestAsync())
            co_return std::make_exception_ptr(Error("No manifest"));
        co_return nullptr;
    }
    void ResetUserData() override {}
    void InitializeLanguage() override {}
    void DeleteUser() override {}

    bool ignoringAssetErrors = false;

private:
    ILayerHandler& layers;
    Ref<AssetHandler> assets;
    Ref<UserPrefs> preferences = Make<UserPrefs>("secret");
};

struct TitleAssetDownloadTest : ScreenTest {
    TitleAssetDownloadTest()
    {
        // The body runs after the members below are initialised, so the path is known here, and
        // the folder is filled before any test asks for the manifest.
        PublishBundles(std::vector<BundleContent>{{"hom", {}, {{"hom.xml", "<Node/>"}}}}, server);
    }

    void TearDown() override
    {
        // Disposed before the base class takes down what it set up.
        assets->Dispose();
        ScreenTest::TearDown();
    }

    /// Signs in once: one level of the indicator is open, as after the sign-in call.
    void DownloadAssets()
    {
        Await(layers->OpenLoadingAsync(LoadingType::Normal));
        Await(download->DownloadAssets());
    }

    // Looks on the Front layer only. The cleanup prompt opens on System, so this finds the notice
    // that follows it and not the prompt.
    Ref<PopupLayer> Popup() const { return layers->GetLayer<PopupLayer>(LayerType::Front, SubLayerType::Popup); }

    // The order of these members matters: the assets need the server's path, the application needs
    // the assets, and the download needs the application.
    const Files::Path server = TemporaryFolder() / "server";
    Ref<AssetHandler> assets = Make<AssetHandler>(FileUrl(server.string()), std::vector<std::string>{});
    Ref<TitleApplication> application = Make<TitleApplication>(*layers, assets);
    int transitions = 0;
    std::vector<std::string> failures;
    bool hasAccount = true;
    // The callbacks read the fixture's members when they are called, so a test can change
    // hasAccount after the download has been made.
    Ref<TitleAssetDownload> download = Make<TitleAssetDownload>(
        *application,
        TitleAssetDownload::Scene{
            .transitionNext = {this, [this] { ++transitions; }},
            .loginFailed = {this, [this](std::exception_ptr,
                                         std::string message) { failures.push_back(std::move(message)); }},
            .hasAccount = {this, [this] { return hasAccount; }},
        });
};

TEST_F(TitleAssetDownloadTest, TheFirstSignInTriesTheClientsOwnBundlesOnceAndKeepsTheServer)
{
    AllowError("AssetLoadError");
    DownloadAssets();
    EXPECT_EQ(transitions, 1);
    EXPECT_FALSE(WasLogged("own bundles are not used")) << "The shipped bundles are found whatever their version";
    EXPECT_TRUE(application->LocalData().GetValue<bool>(LocalSaveKey::InitialAssetBundle));
    EXPECT_FALSE(application->ignoringAssetErrors);
    // Whatever the first sign-in tried on the way, the address in use afterwards is the server's
    // again.
    EXPECT_EQ(assets->GetCurrentBaseUrl(), FileUrl(server.string()));
    EXPECT_TRUE(assets->IsValid());

    // The flag is set by now, so this sign-in takes the path of a client that has already tried
    // its own bundles.
    DownloadAssets();
    EXPECT_EQ(transitions, 2);
    EXPECT_TRUE(layers->AlreadyLoading()); // It stays into the scene change.
    EXPECT_TRUE(failures.empty());
}

TEST_F(TitleAssetDownloadTest, DataThatCannotBeLoadedStaysOnTheTitle)
{
    // Without the folder there is no manifest to load. The failure must reach loginFailed with its
    // message, make no transition, and close the loading indicator that DownloadAssets opened.
    Files::Remove(server);
    AllowError("AssetLoadError");
    DownloadAssets();
    EXPECT_EQ(transitions, 0);
    EXPECT_THAT(failures, testing::ElementsAre("データの取得に失敗しました"));
    EXPECT_FALSE(layers->AlreadyLoading());
}

TEST_F(TitleAssetDownloadTest, TheCleanupPromptComesOnceAndOnlyForAReturningPlayer)
{
    int signIns = 0;
    const Callback<> signIn = {this, [&] { ++signIns; }};

    hasAccount = false;
    // Without an account the sign-in goes ahead within the call, and the flag is stored all the
    // same, so the prompt will not come later either.
    download->CheckCacheClear(signIn);
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(application->LocalData().GetValue<bool>(LocalSaveKey::Engine2021VersionupCacheClearFlag));

    // Clearing the flag makes the prompt due again. InitialAssetBundle is set so that its removal
    // by the cleanup can be seen.
    application->LocalData().DeleteKey(LocalSaveKey::Engine2021VersionupCacheClearFlag);
    application->LocalData().SetBool(LocalSaveKey::InitialAssetBundle, true);
    hasAccount = true;
    download->CheckCacheClear(signIn);
    RunUntil([&] { return layers->Exists(LayerType::System, SubLayerType::Popup); }, "the prompt");
    Screenshot("title-cache-cleanup");
    Tap("yesButton");
    RunUntil([&] { return static_cast<bool>(Popup()); }, "the notice");
    EXPECT_FALSE(application->LocalData().HasKey(LocalSaveKey::InitialAssetBundle));
    // The cleanup is done, but the sign-in waits until the notice is closed: the count is still
    // the one from the first call.
    EXPECT_EQ(signIns, 1);
    Tap("okButton");
    RunUntil([&] { return signIns == 2; }, "the sign-in");

    // The flag is stored again, so the sign-in is called at once, with no prompt to wait for.
    download->CheckCacheClear(signIn);
    EXPECT_EQ(signIns, 3);
}

TEST_F(TitleAssetDownloadTest, TheSettingsDownloadShowsItsSizeFetchesEverythingAndThenHasNothingLeft)
{
    const std::string version =
        PublishBundles(std::vector<BundleContent>{{"hom", {}, {{"hom.xml", "<Node/>"}}},
                                                  {"pot/thumbs/4000-1", {}, {{"a.xml", "<Node/>"}}}},
                       server);
    // The sizes add up to 1048576 + 524288 = 1572864 bytes, which is the 1.5MB the sheet shows.
    Files::Write(server / version / "Android/AssetSize", "hom 1048576\npot/thumbs/4000-1 524288\n");

    download->OpenDownloadAssetConfirm();
    WaitForText("sizeText", "ダウンロードサイズ　約1.5MB");
    Advance(1); // The sheet has risen.
    Screenshot("download-size");
    Tap("okButton");
    RunUntil([&] { return ShowsText("ダウンロードが完了しました"); }, "the notice");
    Screenshot("download-done");
    EXPECT_TRUE(assets->GetNotCachedAllAssetBundles().empty());
    // The sheet behind the notice has already changed its text, before the notice is closed.
    EXPECT_TRUE(ShowsText("ダウンロード済みです"));
    Tap("okButton");

    // With nothing left, the sheet says so and its second button tells why.
    Tap("disableButton");
    WaitForText("アプリをプレイするために必要なデータはダウンロード済みです");
    Screenshot("download-nothing-left");
    RunUntil([&] { return !layers->Exists(LayerType::Front, SubLayerType::AssetDownload); }, "the sheet to close");
    Tap("closeButton");
    Step(30);
    // A newly opened sheet must find out by itself that nothing is left, not only the one that did
    // the download.
    download->OpenDownloadAssetConfirm();
    WaitForText("sizeText", "ダウンロード済みです");
    Tap("disableButton");
    WaitForText("アプリをプレイするために必要なデータはダウンロード済みです");
}

TEST_F(TitleAssetDownloadTest, TheProgressScreenFollowsASlowDownload)
{
    std::vector<BundleContent> bundles;
    bundles.reserve(4);
    for (int index = 0; index < 4; ++index)
        bundles.push_back({"pot/items/4000-1/4000-1-00" + std::to_string(index) + "-p", {}, {{"a.xml", "<Node/>"}}});
    const std::string version = PublishBundles(bundles, server);
    // Only one of the four bundles has a size, so the total is 2097152 bytes, or 2MB.
    Files::Write(server / version / "Android/AssetSize", "pot/items/4000-1/4000-1-000-p 2097152\n");
    Sandbox::Server sandbox({.assetFolder = server});
    // Served over the web address because the delay below is put in by the server. The manifest
    // has to be loaded again from the new address before the bundles can be listed.
    assets->ChangeBaseUrl(sandbox.WebUrl("assets"));
    ASSERT_TRUE(Await(assets->LoadManifestAsync()));
    // Holds back the last bundle for a second and a half, which keeps the progress standing at
    // three of four long enough to be read.
    sandbox.Inject("4000-1-003-p", Sandbox::Fault::Delay(std::chrono::milliseconds(1500)));

    // Not awaited yet, so that the download runs on while the test looks at the screen.
    const Task<bool> downloading = download->DownloadAssetRequest(assets->GetNotCachedAllAssetBundles());
    RunUntil([&] { return layers->Exists(LayerType::Curtain, SubLayerType::Progress); }, "the progress screen");
    // The label fits 2MB * 3 / 4 = 1.5MB: progress goes by the number of bundles finished, not by
    // their own listed sizes.
    WaitForText("currentLabel", "1.5MB"); // Three of the four are in.
    Screenshot("download-progress");
    // Only a delay was put in and no failure, so false must not be read as a failed download.
    EXPECT_FALSE(Await(downloading));
    EXPECT_FALSE(layers->Exists(LayerType::Curtain, SubLayerType::Progress));
}

} // namespace
} // namespace Verant::Pomlet
