#pragma once

#include "app/Prelude.h"

#include <exception>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class AssetDownloadConfirmLayer;
class IApplicationProvider;

/// What the title decides about the asset server and the caches: after each sign-in it loads the player's data and
/// the manifest (on the first run, and after each cache clearing, trying the manifest that ships with the client
/// first); before a returning player's first sign-in it offers to clear the caches once; and from the title's
/// settings it downloads every bundle not yet cached, or clears the caches.
class TitleAssetDownload final : public Object {
public:
    /// What the title scene does for it.
    struct Scene {
        /// Goes on to the tutorial or the home island.
        Callback<> transitionNext;
        /// Shows why the data could not be loaded, and stays on the title.
        Callback<void(std::exception_ptr, std::string)> loginFailed;
        /// Whether an account is stored on this device.
        Callback<bool()> hasAccount;
    };

    TitleAssetDownload(IApplicationProvider& application, Scene scene);

    /// After sign-in, with one level of the connecting indicator open, which it closes.
    Task<> DownloadAssets();
    /// Runs `onFinish` at once, or after the one-time cache cleanup prompt.
    void CheckCacheClear(Callback<> onFinish);
    void CacheClearConfirm(Callback<void(bool)> select);

    /// The settings' data download: shows the size of what is missing and downloads it on OK.
    void OpenDownloadAssetConfirm();
    /// Downloads the bundles behind the blackout. True when nothing was asked for or an asset failed to load.
    Task<bool> DownloadAssetRequest(std::vector<std::string> requestList);
    /// The settings' cache clearing, after a confirmation.
    void OpenClearCacheConfirm();

    /// The folder of the bundles that ship with the client, as an address.
    static std::string LocalAssetUrl();

private:
    Task<> CacheClearConfirmAsync(Callback<void(bool)> select);
    Task<> OpenDownloadAssetConfirmAsync();
    Task<> DownloadAndNotify(std::vector<std::string> bundles, Weak<AssetDownloadConfirmLayer> sheet);
    Task<> ShowAlreadyDownloaded(Weak<AssetDownloadConfirmLayer> sheet);
    Task<> OpenClearCacheConfirmAsync();
    Task<bool> TryLocalManifest();
    Task<> ClearCacheAndNotify(Callback<> onConfirm);

    IApplicationProvider& application;
    Scene scene;
};

} // namespace Verant::Pomlet
