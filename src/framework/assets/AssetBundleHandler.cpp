/*
 * Turns requests for bundles and assets into downloads and in-memory loads, and hands the outcome
 * to the waiters through a bridge. The order matters: a new base URL or a fetched hash sets the
 * address, the manifests are loaded from it, and requests throw until the manifest is there.
 * AddRequest queues missing bundles, OnCompleteDownload stores what arrives and passes on asset
 * requests whose bundles are now complete, and the load handler's results return through
 * OnLoadedObject. Failures of both stages reach the bridge first, then the error stream. The
 * secure class keeps this flow but replaces how bundles are fetched and manifests read.
 */
#include "framework/assets/AssetBundleHandler.h"

#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/assets/bundles/BundleManifest.h"
#include "engine/async/Wait.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/assets/AssetWaiter.h"
#include "framework/assets/WaiterBridge.h"
#include "framework/net/UrlPath.h"

#include <algorithm>
#include <set>

namespace Trellis {

// Builds the queue for the plain set and leaves the wiring to the other constructor. The queue
// starts with the bare base address; UpdateUrl gives it the versioned one later.
AssetBundleHandler::AssetBundleHandler(const std::string& base, std::string platform, std::vector<std::string> common)
    : AssetBundleHandler(base, std::move(platform),
                         Make<ParallelAssetBundleDownloader>(base, DownloadParallelCount, DownloadTimeout),
                         std::move(common))
{}

AssetBundleHandler::AssetBundleHandler(std::string base, std::string platform, Ref<AssetBundleQueue> queue,
                                       std::vector<std::string> common)
    : downloadHandler(std::move(queue)),
      assetLoadHandler(Make<AssetLoadHandler>(std::move(common))),
      baseUrl(std::move(base)),
      platformFolder(std::move(platform))
{
    // Results of the queue and the load handler come back through these four subscriptions. The
    // group holds them so that Dispose can cut them together.
    disposable.Add(downloadHandler->DownloadedObservable().Subscribe(
        this, [this](const AssetBundleQueue::Downloaded& done) { OnCompleteDownload(done.filePath, done.content); }));
    disposable.Add(downloadHandler->ErroredObservable().Subscribe(this, &AssetBundleHandler::OnDownloadError));
    disposable.Add(assetLoadHandler->LoadObservable().Subscribe(this, &AssetBundleHandler::OnLoadedObject));
    disposable.Add(assetLoadHandler->ErrorObservable().Subscribe(this, &AssetBundleHandler::OnAssetLoadError));
}

// Made on first use and then kept. Its two delegates point back at this object, which lets the
// bridge call AddRequest and CleanRequest although both are private.
WaiterBridge& AssetBundleHandler::Bridge()
{
    if (!waiterBridge)
        waiterBridge = Make<WaiterBridge>(WaiterBridge::AddRequestDelegate(this, &AssetBundleHandler::AddRequest),
                                          WaiterBridge::CleanRequestDelegate(this, &AssetBundleHandler::CleanRequest));
    return *waiterBridge;
}

void AssetBundleHandler::ChangeBaseUrl(std::string newUrl)
{
    baseUrl = std::move(newUrl);
    UpdateUrl();
}

// Rebuilds the address from its parts and passes it to the queue, so it has to run after each
// change of the base or the hash. With base "b", hash "a1" and platform "p" the parts are joined
// in the order b, a1, p; without a hash it is b, p. From the first call on, `url` has a value,
// which LoadManifestAsync requires.
void AssetBundleHandler::UpdateUrl()
{
    url = manifestHash.empty() ? JoinPath(baseUrl, platformFolder)
                               : JoinPath(JoinPath(baseUrl, manifestHash), platformFolder);
    downloadHandler->ChangeBaseUrl(*url);
}

void AssetBundleHandler::SetRemoteParameter()
{
    downloadHandler->ChangeParameter(DownloadParallelCount, DownloadTimeout);
}

void AssetBundleHandler::SetLocalParameter()
{
    downloadHandler->ChangeParameter(LoadParallelCount, LoadTimeout);
}

void AssetBundleHandler::ResetProgressCount()
{
    downloadHandler->ResetProgressCount();
    assetLoadHandler->ResetProgressCount();
}

std::int64_t AssetBundleHandler::GetAssetBundleSize(std::string_view bundle) const
{
    return sizeManifest ? sizeManifest->GetSize(bundle) : 0;
}

std::vector<std::string> AssetBundleHandler::GetAllAssetNames(std::string_view bundle) const
{
    return assetLoadHandler->GetAllAssetNames(bundle);
}

void AssetBundleHandler::ForceUnloadAssetBundle(const std::string& bundle)
{
    assetLoadHandler->Unload(bundle, true);
}

void AssetBundleHandler::AddWaiter(AssetWaiterCore& waiter)
{
    waiter.SetBridge(Bridge());
}

Task<std::string> AssetBundleHandler::LoadManifestHashAsync(std::string version, std::string hashFileName)
{
    try {
        // The assignment happens after the await, so a load that throws leaves the former hash and
        // address untouched. The hash file is looked up beside the version folders, under the base
        // itself, because the version is not known before it is read.
        manifestHash = co_await ManifestHelper::LoadManifestHash(JoinPath(baseUrl, "manifest"), version, hashFileName);
        UpdateUrl();
    } catch (const std::exception& error) {
        errorSubject.OnNext(LoadException(ErrorType::MissingManifest, 0, "manifest hash", error.what()));
    }
    // Also reached after a failure; the result is then the earlier hash, or empty if none was ever
    // loaded.
    co_return manifestHash;
}

Task<bool> AssetBundleHandler::LoadManifestAsync(std::string manifestName, std::string sizeManifestName,
                                                 std::string crcManifestName)
{
    try {
        // Thrown inside the try, so a call made too early ends like a failed load: one
        // MissingManifest error on the stream and false as the result.
        if (!url)
            throw Error("No version of the bundles is known yet");
        // Everything is loaded into a local first and moved into the members once all three are
        // there. A failure in any of them therefore cannot leave a new manifest beside old sizes
        // or checksums. The address is copied into the coroutine, so a change of base URL during
        // the load does not affect it.
        Manifests loaded = co_await LoadManifestAsyncInternal(*url, manifestName, sizeManifestName, crcManifestName);
        manifest = std::move(loaded.manifest);
        sizeManifest = std::move(loaded.sizes);
        crcManifest = std::move(loaded.crcs);
        Log::Info("loaded AssetBundleManifest.");
        // The bridge keeps its own reference to the manifest and has to be given the new one here,
        // as Clear has to take it away again.
        Bridge().SetManifest(manifest);
        co_return true;
    } catch (const std::exception& error) {
        errorSubject.OnNext(LoadException(ErrorType::MissingManifest, 0, "AssetBundleManifest", error.what()));
    }
    co_return false;
}

Task<AssetBundleHandler::Manifests> AssetBundleHandler::LoadManifestAsyncInternal(std::string versionUrl,
                                                                                  std::string manifestName,
                                                                                  std::string sizeManifestName,
                                                                                  std::string crcManifestName)
{
    // The three tasks are created before the first is awaited. The braces evaluate from left to
    // right, so the first failure in the order manifest, sizes, checksums is the one that is
    // thrown to the caller.
    auto manifestTask = ManifestHelper::LoadManifestAsync(versionUrl, manifestName);
    auto sizeTask = ManifestHelper::LoadSizeManifestAsync(versionUrl, sizeManifestName);
    auto crcTask = ManifestHelper::LoadCrcManifestAsync(versionUrl, crcManifestName);
    co_return Manifests{co_await manifestTask, co_await sizeTask, co_await crcTask};
}

std::unique_ptr<IDownloader<Ref<AssetBundle>>> AssetBundleHandler::CreateRequest(const std::string& bundle,
                                                                                 Hash128 hash, std::uint32_t crc)
{
    return std::make_unique<AssetBundleDownloader>(bundle, hash, crc);
}

// Without a manifest every bundle counts as cached, so nothing is listed for download. With one,
// the name is looked up together with the manifest's hash for it, not by name alone.
bool AssetBundleHandler::IsCache(const std::string& bundle) const
{
    return !manifest || BundleCache().Contains(bundle, manifest->HashOf(bundle));
}

std::vector<std::string> AssetBundleHandler::GetNotCachedAllAssetBundles() const
{
    std::vector<std::string> names;
    if (!manifest)
        return names;
    std::ranges::copy_if(manifest->Names(), std::back_inserter(names),
                         [this](const std::string& name) { return !IsCache(name); });
    return names;
}

std::vector<std::string> AssetBundleHandler::GetNotCachedAssetBundles(const std::vector<std::string>& keys) const
{
    std::vector<std::string> names;
    if (!manifest)
        return names;
    // The result follows the manifest's order, not that of the keys. With the keys "ui/" and
    // "ui/menu", an uncached "ui/menu_a" is added twice and "ui/icons" once. An empty key matches
    // every name, and an empty key list gives an empty result.
    for (const std::string& name : manifest->Names()) {
        for (const std::string& key : keys) {
            if (name.starts_with(key) && !IsCache(name))
                names.push_back(name);
        }
    }
    return names;
}

std::pair<int, int> AssetBundleHandler::GetRequestCount() const
{
    // Sets, because requests share bundles. If one request needs x and y and another needs y, both
    // for an asset named "icon", the result is 2 bundles and 1 asset; assets are told apart by
    // name alone.
    std::set<std::string, std::less<>> bundles;
    std::set<std::string, std::less<>> assets;
    // Looks at the member instead of calling Bridge(), which is not const and would create a
    // bridge just to count nothing.
    if (waiterBridge) {
        for (const Ref<AssetRequest>& request : waiterBridge->FindRequests({})) {
            for (const std::string& name : request->AssetBundleNames()) {
                if (!name.empty())
                    bundles.insert(name);
            }
            if (!request->AssetName().empty())
                assets.insert(request->AssetName());
        }
    }
    return {static_cast<int>(bundles.size()), static_cast<int>(assets.size())};
}

// The bridge's way in. If all bundles of the request are in memory, it goes straight to an answer
// or an asset load. Otherwise the missing ones are queued and the request itself is not kept here:
// OnCompleteDownload finds it again through the bridge.
void AssetBundleHandler::AddRequest(const Ref<AssetRequest>& request)
{
    if (!manifest)
        throw Error("Assets cannot be requested before the manifest has been loaded");
    if (assetLoadHandler->ContainsKey(request->AssetBundleNames())) {
        // An empty asset name means that the bundle itself is wanted, so there is nothing to load
        // out of it.
        if (request->AssetName().empty())
            return AnswerWithBundleLater(request->OwnBundle());
        return assetLoadHandler->AddRequest(request->OwnBundle(), request->AssetName(), request->AssetType());
    }
    // Bundles already in memory are skipped. For a request that needs a, b and c with a loaded,
    // downloads are queued for b and c.
    for (const std::string& name : request->AssetBundleNames()) {
        if (assetLoadHandler->Find(name))
            continue;
        // Refusing one name does not stop the loop; the other bundles of the request are still
        // queued.
        if (!IsSafeName(name)) {
            RefuseLater(name);
            continue;
        }
        // The checksum manifest is optional; without it the request carries 0.
        const std::uint32_t crc = crcManifest ? crcManifest->GetCrc(name) : 0;
        downloadHandler->AddRequest(CreateRequest(name, manifest->HashOf(name), crc));
    }
}

/// A bundle that is in memory already is what was asked for; it is handed over after the frame of the request.
void AssetBundleHandler::AnswerWithBundleLater(const std::string& bundle)
{
    // The bundle is looked up again when the callback runs, since it may have been unloaded in
    // between; that case ends as a MissingAssetBundle error. The name is captured by value because
    // the parameter is a reference that may be gone by then.
    Own(After(0, this, [this, bundle] {
        if (const Ref<AssetBundle> loaded = assetLoadHandler->Find(bundle))
            OnLoadedObject({bundle, {}, loaded});
        else
            OnAssetLoadError({ErrorType::MissingAssetBundle, bundle, {}, "Missing AssetBundle => " + bundle});
    }));
}

/// A name that would lead out of the version's folder is never sent; it fails like a download, after the frame.
void AssetBundleHandler::RefuseLater(const std::string& bundle)
{
    Own(After(0, this,
              [this, bundle] { OnDownloadError({bundle, 0, "The bundle name is not a safe relative path"}); }));
}

// Unloads without force, so common bundles and bundles with a pending load stay in memory, and
// assets already loaded from the bundle survive.
void AssetBundleHandler::CleanRequest(const std::string& bundle)
{
    assetLoadHandler->Unload(bundle, false);
}

void AssetBundleHandler::OnCompleteDownload(const std::string& bundle, const Ref<AssetBundle>& loaded)
{
    // A download that reports success without a bundle takes the error path, so its waiters still
    // get an answer and no null entry is stored.
    if (!loaded)
        return OnDownloadError({bundle, 0, "The download gave no bundle"});
    // Must come before the loop, whose ContainsKey check has to see the new bundle.
    assetLoadHandler->AddAssetBundle(bundle, loaded);
    bool answerBundle = false;
    // An asset request moves on when the last of its bundles arrives. If it needs a and b and a
    // comes first, the check fails and nothing happens; when b arrives, it passes and the load is
    // queued.
    for (const Ref<AssetRequest>& request : Bridge().FindRequests(bundle)) {
        if (request->AssetName().empty())
            answerBundle = answerBundle || request->OwnBundle() == bundle;
        else if (assetLoadHandler->ContainsKey(request->AssetBundleNames()))
            assetLoadHandler->AddRequest(request->OwnBundle(), request->AssetName(), request->AssetType());
    }
    // Given once after the loop, however many requests asked for the bundle itself.
    if (answerBundle)
        OnLoadedObject({bundle, {}, loaded});
}

void AssetBundleHandler::OnLoadedObject(const AssetLoadHandler::Loaded& loaded)
{
    Bridge().OnLoaded(loaded.bundle, loaded.asset, loaded.object);
}

// Also takes failures that never had a response, such as a refused name or an empty download; they
// carry the response code 0.
void AssetBundleHandler::OnDownloadError(const DownloadFailure& failure)
{
    Bridge().OnError(failure.filePath);
    errorSubject.OnNext(
        LoadException(ErrorTypeOfStatus(failure.responseCode), failure.responseCode, failure.filePath, failure.error));
}

void AssetBundleHandler::OnAssetLoadError(const AssetLoadHandler::Failed& failure)
{
    Bridge().OnError(failure.bundle, failure.asset);
    errorSubject.OnNext(LoadException(failure.error, failure.bundle, failure.asset, failure.message));
}

void AssetBundleHandler::Clear(bool force)
{
    // Downloads are dropped first, then the loads that depend on their bundles, and the waiting
    // requests last.
    downloadHandler->Clear();
    assetLoadHandler->Clear(force);
    // Their loads are gone, so they would wait for ever and swell the next progress count.
    Bridge().CancelAll();
    // The address and the hash stay, so LoadManifestAsync can be called again directly. Until it
    // succeeds, AddRequest throws and the lists of uncached bundles are empty.
    if (force) {
        AssetBundle::UnloadAll(AssetBundle::LoadedAssets::Keep);
        manifest.reset();
        sizeManifest.reset();
        crcManifest.reset();
        Bridge().SetManifest(nullptr);
    }
}

// Unlike a forced Clear this leaves the manifests in place, so bundles can be requested again at
// once. Memory is emptied before the cache on disk.
bool AssetBundleHandler::CacheClear()
{
    downloadHandler->Clear();
    assetLoadHandler->Clear(true);
    Bridge().CancelAll();
    AssetBundle::UnloadAll(AssetBundle::LoadedAssets::Keep);
    return BundleCache().Clear();
}

void AssetBundleHandler::Dispose()
{
    // Cut first, so that nothing the queue or the load handler still emits while being disposed of
    // comes back into this object.
    disposable.Clear();
    downloadHandler->Dispose();
    assetLoadHandler->Dispose();
    errorSubject.OnCompleted();
    Bridge().Dispose();
    AssetBundle::UnloadAll(AssetBundle::LoadedAssets::Keep);
}

// The base is built before the members, so the queue gets the folder before it is moved into
// cachePath. The list of common bundles is empty, so a Clear without force spares none.
SecureAssetBundleHandler::SecureAssetBundleHandler(const std::string& base, std::string platform,
                                                   std::filesystem::path cacheFolder, const SecureString& secret)
    : AssetBundleHandler(base, std::move(platform), Make<ParallelAssetBundleCacheDownloader>(base, cacheFolder, 5, 60),
                         {}),
      cachePath(std::move(cacheFolder)),
      password(secret)
{}

bool SecureAssetBundleHandler::CacheClear()
{
    // The base result is stored first so that the folder is removed even when clearing the
    // engine's cache failed. If `cleared` is false and the removal works, the folder is gone and
    // the result is still false.
    const bool cleared = AssetBundleHandler::CacheClear();
    return Files::Remove(cachePath) && cleared;
}

// The checksum is not used here; the downloader gets the cache folder, the password and the hash
// instead.
std::unique_ptr<IDownloader<Ref<AssetBundle>>>
SecureAssetBundleHandler::CreateRequest(const std::string& bundle, Hash128 hash, std::uint32_t /*crc*/)
{
    return std::make_unique<AssetBundleCacheDownloader>(bundle, cachePath, password, hash);
}

// Same order and failure behaviour as in the base class, with the password passed to each of the
// three loads.
Task<AssetBundleHandler::Manifests> SecureAssetBundleHandler::LoadManifestAsyncInternal(std::string versionUrl,
                                                                                        std::string manifestName,
                                                                                        std::string sizeManifestName,
                                                                                        std::string crcManifestName)
{
    auto manifestTask = ManifestHelper::LoadManifestAsync(versionUrl, manifestName, password);
    auto sizeTask = ManifestHelper::LoadSizeManifestAsync(versionUrl, sizeManifestName, password);
    auto crcTask = ManifestHelper::LoadCrcManifestAsync(versionUrl, crcManifestName, password);
    co_return Manifests{co_await manifestTask, co_await sizeTask, co_await crcTask};
}

} // namespace Trellis
