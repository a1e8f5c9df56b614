#pragma once

#include "engine/assets/bundles/BundleArchive.h"
#include "framework/data/SecureString.h"
#include "framework/net/ParallelWebRequest.h"

#include <filesystem>
#include <optional>

namespace Engine {
class AssetBundle;
class BundleRequest;
class HttpTransfer;
} // namespace Engine

namespace Trellis {

using AssetBundleQueue = ParallelWebRequest<Ref<AssetBundle>>;

/// The download queue of the plain set.
class ParallelAssetBundleDownloader final : public AssetBundleQueue {
public:
    using AssetBundleQueue::AssetBundleQueue;
};

/// The download queue of the enciphered set, whose cache folder it makes.
class ParallelAssetBundleCacheDownloader final : public AssetBundleQueue {
public:
    ParallelAssetBundleCacheDownloader(std::string baseUrl, const std::filesystem::path& cacheFolder, int parallel,
                                       int timeout);
};

/// One bundle of the plain set, through the engine's versioned disk cache: from the cache when that version is there,
/// else downloaded, checked and cached. A cut or damaged download is an error, never a bundle.
class AssetBundleDownloader final : public IDownloader<Ref<AssetBundle>> {
public:
    AssetBundleDownloader(std::string bundleName, Hash128 hash, std::uint32_t crc);
    ~AssetBundleDownloader() override;

    const std::string& FilePath() const override { return filePath; }
    const std::string& BaseUrl() const override { return baseUrl; }
    bool IsDone() const override { return done; }
    bool IsError() const override;
    std::int64_t ResponseCode() const override;
    std::string Error() const override;
    float Progress() const override { return done ? 1.0F : 0.0F; }
    void Send(const std::string& base, int timeoutSeconds) override;
    void Update() override;
    Ref<AssetBundle> GetContent() override;
    std::unique_ptr<DownloaderCore> Clone() const override;

private:
    std::string filePath;
    std::string baseUrl;
    Hash128 hash;
    std::uint32_t crc;
    std::unique_ptr<BundleRequest> request;
    std::string refusal;
    bool done = false;
};

/// One bundle of the enciphered set, written as it arrives, byte for byte as served, into a cache folder of its own
/// ("name.hash"), and deciphered when it is loaded. Other versions of the bundle are deleted from that folder.
class AssetBundleCacheDownloader final : public IDownloader<Ref<AssetBundle>> {
public:
    enum class State { Wait, Download, Load, Completed };

    AssetBundleCacheDownloader(std::string bundleName, std::filesystem::path cacheFolder, const SecureString& password,
                               Hash128 hash);
    ~AssetBundleCacheDownloader() override;

    const std::string& FilePath() const override { return filePath; }
    const std::string& BaseUrl() const override { return baseUrl; }
    bool IsDone() const override { return currentState == State::Completed; }
    bool IsError() const override { return isError; }
    std::int64_t ResponseCode() const override { return responseCode; }
    std::string Error() const override { return error; }
    float Progress() const override;
    void Send(const std::string& base, int timeoutSeconds) override;
    void Update() override;
    Ref<AssetBundle> GetContent() override;
    std::unique_ptr<DownloaderCore> Clone() const override;

    State CurrentState() const { return currentState; }
    const std::filesystem::path& CachePath() const { return cachePath; }

private:
    enum class Loading { Loaded, Missing, Damaged };

    Loading TryLoadFromCache();
    void CompleteWithError(std::int64_t code, std::string text);
    void DeleteStaleFiles() const;

    std::string filePath;
    std::string baseUrl;
    std::filesystem::path cachePathOrigin;
    SecureString password;
    Hash128 hash;
    std::filesystem::path cachePath;
    std::unique_ptr<HttpTransfer> request;
    std::optional<BundleArchive> loaded;
    State currentState = State::Wait;
    bool isError = false;
    std::int64_t responseCode = 0;
    std::string error;
};

} // namespace Trellis
