#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "framework/net/ParallelWebRequest.h"

#include <filesystem>
#include <map>
#include <memory>

namespace Engine {
class HttpTransfer;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

/// What one image download yields.
struct RawImageResult {
    /// The bytes came from the disk copy.
    bool local = false;
    /// Its server quotes entity tags.
    bool nginx = false;
    /// For a disk copy: the address it stands for.
    std::string originUrl;
    std::string etag;
    Ref<Texture> tex;
};

/// One image: from a web server, revalidated by entity tag when `etag` is set, or one of the loader's disk copies.
class RawImageDownloader final : public Trellis::IDownloader<RawImageResult> {
public:
    static std::unique_ptr<RawImageDownloader> CreateForLocal(const std::filesystem::path& path, std::string originUrl,
                                                              std::string etag, bool nginx);
    static std::unique_ptr<RawImageDownloader> CreateForNginx(std::string url, std::string etag);
    static std::unique_ptr<RawImageDownloader> CreateForS3(std::string url, std::string etag);
    ~RawImageDownloader() override;

    const std::string& FilePath() const override { return filePath; }
    const std::string& BaseUrl() const override { return baseUrl; }
    bool IsDone() const override;
    bool IsError() const override;
    std::int64_t ResponseCode() const override;
    std::string Error() const override;
    float Progress() const override { return IsDone() ? 1.0F : 0.0F; }
    void Send(const std::string& base, int timeoutSeconds) override;
    void Update() override;
    RawImageResult GetContent() override;
    std::unique_ptr<Trellis::DownloaderCore> Clone() const override;

    bool Local() const { return local; }
    /// The header of a revalidation, or nothing.
    std::optional<std::string> IfNoneMatch() const;

private:
    RawImageDownloader(std::string filePath, std::string origin, std::string etag, bool nginx, bool local);

    std::string filePath;
    std::string baseUrl;
    std::string origin;
    std::string etag;
    bool nginx;
    bool local;
    std::unique_ptr<HttpTransfer> transfer;
    Ref<Texture> texture;
    std::string decodeError;
    bool decoded = false;
};

/// The download queue of pictures.
class ParallelRawImageDownloader final : public Trellis::ParallelWebRequest<RawImageResult> {
public:
    using ParallelWebRequest::ParallelWebRequest;
};

/// Loads the pictures that are not in bundles (banners, players' thumbnails) by address, keeps them in memory and as
/// PNG copies on the disk, and asks the server by entity tag whether a disk copy is still current:
///
///     assets.RawImage().LoadAsync(url).Subscribe(this, [this](const Ref<Texture>& picture) { Show(picture); });
///
/// A disk copy yields first, and then a newer picture if the server has one. A failure yields null, once.
class RawImageLoader final : public Object {
public:
    static constexpr int CacheLimit = 150;
    static constexpr int CleanCacneCount = 50;
    static constexpr int MaxAgeDays = 30;

    RawImageLoader(std::string baseUrl, const std::filesystem::path& temporaryCachePath, int cacheCount,
                   const std::vector<std::string>& nginxDomains);

    void ChangeNginxDomains(const std::vector<std::string>& domains);
    /// Only http and https addresses are loaded.
    Observable<Ref<Texture>> LoadAsync(const std::string& url, bool insertTop = false);
    /// Forgets the picture in memory, so that the next load revalidates the disk copy.
    void RemoveCache(const std::string& key);
    /// Deletes superseded disk copies and trims the memory to its count.
    void Compress();
    /// Drops the pending loads; what is cached stays.
    void Clear();
    void Dispose();
    /// Forgets the memory, and deletes the disk copies: all of them with force, else those unread for 30 days.
    void ClearCache(bool force);

    /// The key of an address: its file name without the extension.
    static std::string KeyOf(std::string_view url);
    const std::filesystem::path& TemporaryPath() const { return temporaryPath; }
    std::size_t MemoryCount() const { return textureCache.size(); }

private:
    struct Request : Object {
        std::string url;
        std::string fileName;
        std::string localPath;
        Subject<Ref<Texture>> subject;
        bool delivered = false;
    };

    void ReloadCache();
    void OnCompleteDownload(const Trellis::ParallelWebRequest<RawImageResult>::Downloaded& done);
    void OnDownloadError(const Trellis::DownloadFailure& failure);
    Ref<Request> FindRequest(std::string_view path) const;
    void Finish(const Ref<Request>& request);
    void QueueRemote(const std::string& url, bool nginx, std::string etag, bool insertTop);
    bool IsNginx(std::string_view url) const;
    std::filesystem::path CopyPath(const std::string& key, const std::string& etag) const;

    std::filesystem::path temporaryPath;
    int cacheCount;
    std::vector<std::string> nginxDomains;
    Ref<ParallelRawImageDownloader> downloader;
    std::vector<Ref<Request>> requests;
    std::map<std::string, std::string, std::less<>> temporaryCache;
    OrderedMap<std::string, Ref<Texture>> textureCache;
    std::vector<std::filesystem::path> oldPaths;
    SubscriptionGroup disposables;
};

/// Pictures that the game keeps on the device itself, in a folder a day, and forgets after `cacheDay` days.
class LocalImageLoader final : public Object {
public:
    LocalImageLoader(std::filesystem::path saveFolder, int cacheDay);

    /// Replaces what was kept under that id and day. Throws an Error when it cannot be written.
    void SaveTexture(const std::string& id, DateTime date, std::string_view bytes);
    bool Exist(const std::string& id, DateTime date);
    /// Yields the picture, or null, once.
    Observable<Ref<Texture>> LoadAsync(const std::string& id, DateTime date);
    void DeleteCahce();
    void Clear();
    void Dispose();

private:
    struct Request : Object {
        std::string id;
        DateTime date;
        Subject<Ref<Texture>> subject;
    };

    /// Makes the day's folder. An id is one file name: it cannot lead out of it.
    std::filesystem::path PathOf(const std::string& id, DateTime date);
    void DeleteOldFolders(int cacheDay);
    void Answer(std::string_view path, const Ref<Texture>& texture);

    std::filesystem::path saveFolder;
    Ref<ParallelRawImageDownloader> downloader;
    std::vector<Ref<Request>> requests;
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
