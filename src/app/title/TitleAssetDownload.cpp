/*
 * Decides when manifests and bundles are fetched and when the caches are cleared, and reports back
 * through the callbacks of Scene. DownloadAssets reloads the data, tries the client's own manifest
 * through TryLocalManifest while a saved flag is unset, and leads to transitionNext or
 * loginFailed. The two settings entries open sheets whose buttons lead to DownloadAssetRequest or
 * ClearCacheAndNotify. Clearing the caches deletes the saved flag, so the next DownloadAssets
 * tries the client's manifest again.
 */
#include "app/title/TitleAssetDownload.h"

#include "app/assets/AssetHandler.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/LoadProgress.h"
#include "app/core/scene/ProgressLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/title/ConfirmBottomLayer.h"
#include "app/ui/popup/IgnoreBackPopupLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/device/Application.h"
#include "engine/net/Url.h"
#include "framework/assets/LoadException.h"

namespace Verant::Pomlet {

namespace {

constexpr float BlackoutSeconds = 0.25F;

} // namespace

// The provider is held by reference, so it must outlive this object and the tasks that it starts.
TitleAssetDownload::TitleAssetDownload(IApplicationProvider& provider, Scene titleScene)
    : application(provider), scene(std::move(titleScene))
{}

std::string TitleAssetDownload::LocalAssetUrl()
{
    return FileUrl(Resources::ShippedBundleFolder().string());
}

Task<> TitleAssetDownload::DownloadAssets()
{
    // ReloadAsync can hand back an error or throw one; both end up in `failure`, so that one
    // branch below deals with them.
    std::exception_ptr failure;
    try {
        failure = co_await application.ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    } catch (...) {
        failure = std::current_exception();
    }
    application.LayerHandler().CloseLoading();
    if (failure) {
        scene.loginFailed(failure, Localize("データの取得に失敗しました"));
        co_return;
    }

    auto& preferences = application.LocalData();
    if (!preferences.GetValue<bool>(LocalSaveKey::InitialAssetBundle)) {
        // Read before TryLocalManifest switches the address to the shipped folder, because the way
        // back to the server needs it.
        const std::string remoteUrl = application.Asset().GetCurrentBaseUrl();
        application.SetAssetErrorIgnore(true);
        const bool wentOn = co_await TryLocalManifest();

        // Set whether or not the shipped manifest loaded, so a failed try is not repeated at the
        // next sign-in. ClearCacheAndNotify deletes the key.
        preferences.SetBool(LocalSaveKey::InitialAssetBundle, true);
        application.SetAssetErrorIgnore(false);
        // The address goes back before the manifest is loaded again; in the other order it would
        // be read from the shipped folder once more.
        application.Asset().ChangeBaseUrl(remoteUrl);
        application.Asset().Clear(true);
        co_await application.Asset().LoadManifestAsync();
        application.LayerHandler().CloseLoading();
        // TryLocalManifest has already called transitionNext, and a second call below would start
        // leaving the title twice. After a failed try the code falls through and goes on from
        // here.
        if (wentOn)
            co_return;
    }
    co_await application.LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    scene.transitionNext();
}

/// Whether the manifest that ships with the client was loaded, and the title went on. Nothing here is fatal.
Task<bool> TitleAssetDownload::TryLocalManifest()
{
    bool wentOn = false;
    try {
        co_await application.LayerHandler().OpenLoadingAsync(LoadingType::Normal);
        AssetHandler& assets = application.Asset();
        assets.ChangeBaseUrl(LocalAssetUrl());
        assets.Clear(true);
        // A false result becomes an exception, so that a missing manifest takes the same way out
        // as a load that throws.
        if (!co_await assets.LoadManifestAsync())
            throw Trellis::LoadException(Trellis::ErrorType::MissingManifest, 0, "AssetBundleManifest",
                                         "The bundles of the client have no manifest");
        scene.transitionNext();
        wentOn = true;
    } catch (const std::exception& error) {
        Log::Info("The client's own bundles are not used: {0}", error.what());
    }
    co_return wentOn;
}

void TitleAssetDownload::CheckCacheClear(Callback<> onFinish)
{
    auto& preferences = application.LocalData();
    const bool asked = preferences.GetValue<bool>(LocalSaveKey::Engine2021VersionupCacheClearFlag);
    // Saved before the question is shown, so that closing the app at the prompt does not bring it
    // up again. With an account and an unset flag the first call asks; a second call finds `asked`
    // true and runs `onFinish` at once.
    preferences.SetBool(LocalSaveKey::Engine2021VersionupCacheClearFlag, true);
    if (!scene.hasAccount() || asked) {
        onFinish();
        return;
    }
    CacheClearConfirm({this, [this, onFinish](bool yes) {
                           if (yes)
                               ClearCacheAndNotify(onFinish).Forget();
                       }});
}

void TitleAssetDownload::CacheClearConfirm(Callback<void(bool)> select)
{
    CacheClearConfirmAsync(std::move(select)).Forget();
}

Task<> TitleAssetDownload::CacheClearConfirmAsync(Callback<void(bool)> select)
{
    // This wait ends when the popup exists, not when the player has answered; the answer arrives
    // through `select`.
    const Ref<PopupLayer> popup = co_await application.LayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupSelect(Localize("キャッシュクリア"),
                       Localize("<size=27>アプリのアップデートにともない<br>不要なダウンロードデータを整理します"
                                "<br><br></size><size=20><color=red>※飼い主様ご自身のデータに影響はありません"
                                "<br></color></size>"),
                       select);
}

/// Clears both caches, and says how that went; the answer's button runs `onConfirm`.
Task<> TitleAssetDownload::ClearCacheAndNotify(Callback<> onConfirm)
{
    const bool cleared = co_await application.Asset().CacheClear();
    // Deleted even when the clearing failed, so the next DownloadAssets starts with the shipped
    // manifest either way.
    application.LocalData().DeleteKey(LocalSaveKey::InitialAssetBundle);
    const Ref<PopupLayer> popup = co_await application.LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(cleared ? Localize("キャッシュを削除しました") : Localize("キャッシュの削除に失敗しました"),
                           onConfirm);
}

void TitleAssetDownload::OpenDownloadAssetConfirm()
{
    OpenDownloadAssetConfirmAsync().Forget();
}

Task<> TitleAssetDownload::OpenDownloadAssetConfirmAsync()
{
    {
        // The hold ends with this block: the indicator covers the manifest load and is released
        // before the sheet is added.
        const auto connecting = co_await application.LayerHandler().HoldLoading();
        co_await application.Asset().LoadManifestAsync();
    }
    // The list is taken once, when the sheet opens, and the sheet's download works on this copy.
    const std::vector<std::string> missing = application.Asset().GetNotCachedAllAssetBundles();
    const double size = application.Asset().CalcDownloadSize(missing);
    const Ref<AssetDownloadConfirmLayer> sheet =
        co_await application.LayerHandler().AddLayerAsync<AssetDownloadConfirmLayer>(LayerType::Front,
                                                                                     SubLayerType::AssetDownload);
    // The callbacks are handed to the sheet itself, so a strong reference in them could keep it
    // alive in a circle. Each use locks the weak one and skips a sheet that is gone.
    const Weak<AssetDownloadConfirmLayer> weakSheet = sheet;
    sheet->Setup(size, !missing.empty(),
                 {this, [this, missing, weakSheet] { DownloadAndNotify(missing, weakSheet).Forget(); }},
                 {this, [this, weakSheet] { ShowAlreadyDownloaded(weakSheet).Forget(); }});
}

Task<> TitleAssetDownload::ShowAlreadyDownloaded(Weak<AssetDownloadConfirmLayer> sheet)
{
    if (const Ref<AssetDownloadConfirmLayer> open = sheet.Lock())
        open->Close();
    const Ref<PomletConfirmLayer> dialog = co_await application.LayerHandler().AddLayerAsync<PomletConfirmLayer>(
        LayerType::Front, SubLayerType::PomletConfirmLayer);
    dialog->Setup({}, {}, Localize("アプリをプレイするために必要なデータはダウンロード済みです"), {}, {}, {}, {});
}

Task<> TitleAssetDownload::DownloadAndNotify(std::vector<std::string> bundles, Weak<AssetDownloadConfirmLayer> sheet)
{
    if (co_await DownloadAssetRequest(bundles))
        co_return; // The asset error popup has told the player.
    // Its second button, shown now, tells what the player has, as it does on a sheet opened with nothing left.
    if (const Ref<AssetDownloadConfirmLayer> open = sheet.Lock())
        open->Setup(0, false, {}, {this, [this, sheet] { ShowAlreadyDownloaded(sheet).Forget(); }});
    const Ref<PopupLayer> done = co_await application.LayerHandler().AddPopupLayer(LayerType::Front);
    done->SetupNotifyOnly(Localize("ダウンロードが完了しました"), {});
}

Task<bool> TitleAssetDownload::DownloadAssetRequest(std::vector<std::string> requestList)
{
    if (requestList.empty())
        co_return true;
    ILayerHandler& layers = application.LayerHandler();
    const Ref<FadeLayer> blackout =
        co_await layers.AddLayerAsync<FadeLayer>(LayerType::Curtain, SubLayerType::Blackout);
    co_await blackout->FadeIn(BlackoutSeconds);
    Application::SetKeepAwake(true);
    // Turns keep-awake off on each way out from here, the rethrow at the end included.
    const ScopeGuard awake([] { Application::SetKeepAwake(false); });

    // Failures arrive in two ways: an error sent through ErrorObservable sets this flag and
    // becomes the result, while an exception is kept in `error` and thrown again.
    const auto failed = std::make_shared<bool>(false);
    std::exception_ptr error;
    try {
        AssetHandler& assets = application.Asset();
        const Task<> load = assets.LoadAssetBundlesAsync(requestList);
        const Subscription errors =
            assets.ErrorObservable().Subscribe(this, [failed](const Trellis::LoadException&) { *failed = true; });
        // Counted before the screen opens, so that what arrives meanwhile counts too.
        Ref<LoadProgress> counted = assets.GetProgress();
        const Ref<ProgressLayer> progress =
            co_await layers.AddLayerAsync<ProgressLayer>(LayerType::Curtain, SubLayerType::Progress);
        progress->Setup(std::move(counted), assets.CalcDownloadSize(requestList), true);
        co_await load;
        errors.Dispose();
        progress->Close(); // It lets go of the progress.
    } catch (...) {
        error = std::current_exception();
    }
    // C++ allows no co_await inside a catch handler, so the fade-out stands after it. This way the
    // blackout is lifted after a success and after an exception alike, before the exception goes
    // on to the caller.
    if (blackout)
        co_await blackout->FadeOut(BlackoutSeconds);
    if (error)
        std::rethrow_exception(error);
    co_return *failed;
}

void TitleAssetDownload::OpenClearCacheConfirm()
{
    OpenClearCacheConfirmAsync().Forget();
}

Task<> TitleAssetDownload::OpenClearCacheConfirmAsync()
{
    const Ref<ConfirmBottomLayer> sheet = co_await application.LayerHandler().AddLayerAsync<ConfirmBottomLayer>(
        LayerType::Front, SubLayerType::CacheClear);
    const Weak<ConfirmBottomLayer> weakSheet = sheet;
    // The sheet closes before the clearing starts. The empty callback means that the closing
    // notice has nothing further to run.
    sheet->Setup({this, [this, weakSheet] {
                      if (const Ref<ConfirmBottomLayer> open = weakSheet.Lock())
                          open->Close();
                      ClearCacheAndNotify({}).Forget();
                  }});
}

} // namespace Verant::Pomlet
