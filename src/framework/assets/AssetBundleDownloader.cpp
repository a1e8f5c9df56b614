#include "framework/assets/AssetBundleDownloader.h"

#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/assets/bundles/BundleRequest.h"
#include "engine/core/Files.h"
#include "engine/core/Workers.h"
#include "framework/data/SeekableAesStream.h"
#include "framework/net/UrlPath.h"

#include <fstream>

namespace Trellis {

namespace {

constexpr std::int64_t NotFound = 404;

/// The application's own base may be a folder on the device; a bundle name never decides that.
HttpRequest BundleGet(const std::string& base, const std::string& name, int timeoutSeconds)
{
    return {.url = JoinPath(base, name),
            .timeoutSeconds = static_cast<double>(timeoutSeconds),
            .schemes = base.starts_with("file://") ? HttpSchemes::WebAndLocalFiles : HttpSchemes::Web};
}

/// A cached file of the enciphered set, deciphered piece by piece where it is read.
class DecipheredFile final : public BundleSource {
public:
    DecipheredFile(const std::filesystem::path& path, std::string_view password, std::string_view salt)
        : stream(file, password, salt)
    {
        file.open(path, std::ios::in | std::ios::binary);
    }

    bool IsOpen() const { return file.is_open(); }

    std::uint64_t Size() override { return static_cast<std::uint64_t>(stream.Length()); }

    void ReadAt(std::uint64_t position, std::span<char> bytes) override
    {
        stream.Seek(static_cast<std::int64_t>(position));
        if (stream.Read(bytes) != bytes.size())
            throw Engine::Error("The bundle ends inside one of its entries");
    }

private:
    std::filebuf file;
    SeekableAesStream stream;
};

} // namespace

ParallelAssetBundleCacheDownloader::ParallelAssetBundleCacheDownloader(std::string baseUrl,
                                                                       const std::filesystem::path& cacheFolder,
                                                                       int parallel, int timeout)
    : AssetBundleQueue(std::move(baseUrl), parallel, timeout)
{
    std::error_code ignored;
    std::filesystem::create_directories(cacheFolder, ignored);
}

AssetBundleDownloader::AssetBundleDownloader(std::string bundleName, Hash128 bundleHash, std::uint32_t bundleCrc)
    : filePath(std::move(bundleName)), hash(bundleHash), crc(bundleCrc)
{}

AssetBundleDownloader::~AssetBundleDownloader() = default;

void AssetBundleDownloader::Send(const std::string& base, int timeoutSeconds)
{
    baseUrl = base;
    if (!IsSafeName(filePath)) {
        refusal = "The bundle name is not a safe relative path";
        done = true;
        return;
    }
    if (hash.IsValid())
        BundleCache().DropOtherVersions(filePath, hash);
    request =
        std::make_unique<BundleRequest>(BundleGet(base, filePath, timeoutSeconds), BundleVersion{filePath, hash, crc});
    Update();
}

void AssetBundleDownloader::Update()
{
    if (request && !done)
        done = request->Poll();
}

bool AssetBundleDownloader::IsError() const
{
    return done && (!request || !request->Archive());
}

std::int64_t AssetBundleDownloader::ResponseCode() const
{
    return request && done ? request->Status() : 0;
}

std::string AssetBundleDownloader::Error() const
{
    return request ? request->ErrorText() : refusal;
}

Ref<AssetBundle> AssetBundleDownloader::GetContent()
{
    if (!request || !request->Archive())
        return nullptr;
    auto archive = std::move(*request->Archive());
    request->Archive().reset();
    return Make<AssetBundle>(std::move(archive));
}

std::unique_ptr<DownloaderCore> AssetBundleDownloader::Clone() const
{
    return std::make_unique<AssetBundleDownloader>(filePath, hash, crc);
}

AssetBundleCacheDownloader::AssetBundleCacheDownloader(std::string bundleName, std::filesystem::path cacheFolder,
                                                       const SecureString& secret, Hash128 bundleHash)
    : filePath(std::move(bundleName)), cachePathOrigin(std::move(cacheFolder)), password(secret), hash(bundleHash)
{
    if (IsSafeName(filePath))
        cachePath = cachePathOrigin / (filePath + "." + hash.ToString());
}

AssetBundleCacheDownloader::~AssetBundleCacheDownloader() = default;

float AssetBundleCacheDownloader::Progress() const
{
    switch (currentState) {
    case State::Download:
        return (request ? request->Progress() : 0.0F) * 0.5F;
    case State::Load:
        return 0.5F;
    case State::Completed:
        return 1.0F;
    case State::Wait:
        break;
    }
    return 0.0F;
}

void AssetBundleCacheDownloader::Send(const std::string& base, int timeoutSeconds)
{
    baseUrl = base;
    if (cachePath.empty())
        return CompleteWithError(NotFound, "The bundle name is not a safe relative path");
    if (!hash.IsValid())
        return CompleteWithError(NotFound, "doesn't exist in the AssetBundleManifest");
    // A copy that a killed run left half written, or that went bad on the disk, is fetched anew.
    if (!Files::Exists(cachePath) || TryLoadFromCache() != Loading::Loaded) {
        HttpRequest get = BundleGet(base, filePath, timeoutSeconds);
        get.bodyFile = cachePath.string();
        request = std::make_unique<HttpTransfer>(std::move(get));
        currentState = State::Download;
    }
    DeleteStaleFiles();
}

void AssetBundleCacheDownloader::Update()
{
    if (currentState == State::Load) {
        currentState = State::Completed;
        return;
    }
    if (currentState != State::Download || !request || !request->IsDone())
        return;
    const HttpResponse& response = request->Response();
    responseCode = response.status;
    error = response.error;
    const bool succeeded = response.Succeeded();
    request.reset();
    if (!succeeded)
        return CompleteWithError(responseCode, error);
    if (const Loading loading = TryLoadFromCache(); loading != Loading::Loaded)
        CompleteWithError(loading == Loading::Missing ? NotFound : responseCode, error);
}

/// The files carry no checksum of their own, but a deciphered bundle checks itself. A damaged or wrongly keyed copy is
/// deleted, so that it is downloaded again. The bundle is never deciphered whole into memory: it is checked a piece at
/// a time, and each of its files is deciphered from the cache file when it is asked for.
AssetBundleCacheDownloader::Loading AssetBundleCacheDownloader::TryLoadFromCache()
{
    auto file = std::make_unique<DecipheredFile>(cachePath, password.ToPlainText(), filePath);
    if (!file->IsOpen()) {
        error = "file not found in cache";
        return Loading::Missing;
    }
    try {
        loaded.emplace(std::move(file));
    } catch (const Engine::Error& failure) {
        error = failure.what();
        Files::Remove(cachePath);
        return Loading::Damaged;
    }
    currentState = State::Load;
    return Loading::Loaded;
}

void AssetBundleCacheDownloader::CompleteWithError(std::int64_t code, std::string text)
{
    isError = true;
    responseCode = code;
    error = std::move(text);
    currentState = State::Completed;
    if (!cachePath.empty())
        Files::Remove(cachePath);
    request.reset();
    loaded.reset();
}

/// Every other file whose name is the bundle's last segment, a dot and a version: the other versions of it. A bundle
/// whose name goes on after a dot of its own ("hat.band" beside "hat") is another bundle, and its copies stay. Off the
/// main thread, since a folder can be large; nothing waits for it, and it never touches the current file.
void AssetBundleCacheDownloader::DeleteStaleFiles() const
{
    Workers::Post([current = cachePath] {
        const std::string stem = current.stem().string() + ".";
        const auto isOtherVersion = [&](std::string_view name) {
            return name.starts_with(stem) && Hash128::Parse(name.substr(stem.size())).has_value();
        };
        std::error_code ignored;
        std::vector<std::filesystem::path> stale;
        for (const auto& entry : std::filesystem::directory_iterator(current.parent_path(), ignored)) {
            const std::string name = entry.path().filename().string();
            if (entry.path() != current && isOtherVersion(name) && !entry.is_directory(ignored))
                stale.push_back(entry.path());
        }
        for (const auto& path : stale)
            std::filesystem::remove(path, ignored);
    });
}

Ref<AssetBundle> AssetBundleCacheDownloader::GetContent()
{
    if (!loaded)
        return nullptr;
    auto archive = std::move(*loaded);
    loaded.reset();
    return Make<AssetBundle>(std::move(archive));
}

std::unique_ptr<DownloaderCore> AssetBundleCacheDownloader::Clone() const
{
    return std::make_unique<AssetBundleCacheDownloader>(filePath, cachePathOrigin, password, hash);
}

} // namespace Trellis
