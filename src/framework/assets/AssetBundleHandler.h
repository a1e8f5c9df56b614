#pragma once

#include "engine/assets/bundles/Hash128.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"
#include "framework/assets/AssetBundleDownloader.h"
#include "framework/assets/AssetLoadHandler.h"
#include "framework/assets/AssetRequest.h"
#include "framework/assets/BundleManifests.h"
#include "framework/assets/LoadException.h"
#include "framework/data/SecureString.h"

#include <memory>
#include <optional>

namespace Trellis {

class AssetWaiterCore;
class WaiterBridge;

/// The bundles' front: it finds the current version through the hash file, loads that version's manifests, tells which
/// bundles are not cached yet and how large they are, and turns the waiters' requests into downloads and loads.
/// Every failure leaves it as one `LoadException` on its error stream.
class AssetBundleHandler : public Object {
public:
    static constexpr int DownloadParallelCount = 64;
    static constexpr int DownloadTimeout = 300;
    static constexpr int LoadParallelCount = 10;
    static constexpr int LoadTimeout = 30;

    /// The plain set, through the engine's disk cache.
    AssetBundleHandler(const std::string& baseUrl, std::string platformFolder,
                       std::vector<std::string> commonAssetBundles);

    const BundleManifest* Manifest() const { return manifest.get(); }
    const ReactiveProperty<float>& DownloadedCount() const { return downloadHandler->DownloadedCount(); }
    const ReactiveProperty<float>& AssetLoadedCount() const { return assetLoadHandler->LoadedCount(); }
    const Observable<LoadException>& ErrorObservable() const { return errorSubject; }

    void ChangeBaseUrl(std::string url);
    const std::string& GetCurrentBaseUrl() const { return baseUrl; }
    /// The address that bundles are fetched from: the base, the version and the platform folder.
    const std::optional<std::string>& VersionUrl() const { return url; }

    /// Many downloads with a long time-out, for bundles from the server.
    void SetRemoteParameter();
    /// Fewer, with a short one, for bundles from the device.
    void SetLocalParameter();
    void ResetProgressCount();

    /// 0 without a size manifest.
    std::int64_t GetAssetBundleSize(std::string_view bundle) const;
    std::vector<std::string> GetAllAssetNames(std::string_view bundle) const;
    /// Unloads it with what was loaded from it, also a common one, unless a load still needs it.
    void ForceUnloadAssetBundle(const std::string& bundle);
    void AddWaiter(AssetWaiterCore& waiter);

    /// The version folder after the attempt: a failure keeps the one before.
    Task<std::string> LoadManifestHashAsync(std::string version, std::string hashFileName);
    /// Whether all three were loaded; an empty name loads none of that kind. A failure keeps the manifests before.
    Task<bool> LoadManifestAsync(std::string manifestName, std::string sizeManifestName, std::string crcManifestName);

    /// The manifest's bundles that are not in the device's cache, in its order.
    std::vector<std::string> GetNotCachedAllAssetBundles() const;
    /// Those that begin with one of the keys; a bundle that two keys match is listed twice.
    std::vector<std::string> GetNotCachedAssetBundles(const std::vector<std::string>& keys) const;

    /// The distinct bundles and assets of all pending requests, for sizing a progress display.
    std::pair<int, int> GetRequestCount() const;

    /// Drops the downloads, the loads and the pending requests, and the bundles but the common ones; with force all of
    /// them, and the manifest too.
    void Clear(bool force);
    /// Drops everything in memory, then empties the device's bundle cache. False if that failed.
    virtual bool CacheClear();
    void Dispose();

protected:
    AssetBundleHandler(std::string baseUrl, std::string platformFolder, Ref<AssetBundleQueue> queue,
                       std::vector<std::string> commonAssetBundles);

    struct Manifests {
        std::shared_ptr<const BundleManifest> manifest;
        std::optional<AssetBundleSizeManifest> sizes;
        std::optional<AssetBundleCrcManifest> crcs;
    };

    virtual std::unique_ptr<IDownloader<Ref<AssetBundle>>> CreateRequest(const std::string& bundle, Hash128 hash,
                                                                         std::uint32_t crc);
    virtual Task<Manifests> LoadManifestAsyncInternal(std::string versionUrl, std::string manifestName,
                                                      std::string sizeManifestName, std::string crcManifestName);
    bool IsCache(const std::string& bundle) const;

    Ref<AssetBundleQueue> downloadHandler;
    Ref<AssetLoadHandler> assetLoadHandler;

private:
    WaiterBridge& Bridge();
    void UpdateUrl();
    void AddRequest(const Ref<AssetRequest>& request);
    void CleanRequest(const std::string& bundle);
    void OnCompleteDownload(const std::string& bundle, const Ref<AssetBundle>& loaded);
    void OnLoadedObject(const AssetLoadHandler::Loaded& loaded);
    void OnDownloadError(const DownloadFailure& failure);
    void OnAssetLoadError(const AssetLoadHandler::Failed& failure);
    void AnswerWithBundleLater(const std::string& bundle);
    void RefuseLater(const std::string& bundle);

    std::string baseUrl;
    std::string platformFolder;
    std::string manifestHash;
    std::optional<std::string> url;
    std::shared_ptr<const BundleManifest> manifest;
    std::optional<AssetBundleSizeManifest> sizeManifest;
    std::optional<AssetBundleCrcManifest> crcManifest;
    Ref<WaiterBridge> waiterBridge;
    SubscriptionGroup disposable;
    Subject<LoadException> errorSubject;
};

/// The enciphered set: bundles in a file cache of its own, manifests deciphered with the asset password.
class SecureAssetBundleHandler final : public AssetBundleHandler {
public:
    SecureAssetBundleHandler(const std::string& baseUrl, std::string platformFolder, std::filesystem::path cachePath,
                             const SecureString& password);

    /// Empties its own file cache too.
    bool CacheClear() override;

protected:
    std::unique_ptr<IDownloader<Ref<AssetBundle>>> CreateRequest(const std::string& bundle, Hash128 hash,
                                                                 std::uint32_t crc) override;
    Task<Manifests> LoadManifestAsyncInternal(std::string versionUrl, std::string manifestName,
                                              std::string sizeManifestName, std::string crcManifestName) override;

private:
    std::filesystem::path cachePath;
    SecureString password;
};

} // namespace Trellis
