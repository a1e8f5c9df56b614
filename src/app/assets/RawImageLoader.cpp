/*
 * Loads web pictures through a texture cache in memory and a disk cache whose file names hold key
 * and entity tag, and separately loads pictures saved in day folders. A web picture is looked for
 * in memory, then on the disk, then on its server; after a disk copy has been shown, the same
 * request stays open while the server is asked for a newer one. Both loaders hand their work to a
 * parallel downloader and subscribe to its two observables, whose handlers find the waiting
 * request again by path and answer it.
 */
#include "app/assets/RawImageLoader.h"

#include "app/core/TimeUtility.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <ranges>

namespace Verant::Pomlet {

namespace {

constexpr int ParallelCount = 10;
constexpr int TimeoutSeconds = 20;
// 16 MiB, or 16,777,216 bytes; it is passed to every transfer as the limit of the body's size.
constexpr std::size_t MaxImageBytes = std::size_t{16} << 20;
// The HTTP status for "the copy you named by its tag is still current"; such an answer has no
// body.
constexpr std::int64_t NotModified = 304;
// 86,400,000. It is 64 bits wide because it gets multiplied by a number of days, and 25 days would
// already pass the range of a signed 32-bit integer.
constexpr std::int64_t DayMilliseconds = std::int64_t{24} * 60 * 60 * 1000;

/// A file name holds any key and any entity tag, however a server spells it: what is not a letter, a digit, "-" or
/// "_" is written as "%" and two hexadecimal digits, so the name has exactly one dot and no way out of its folder.
std::string EncodeName(std::string_view text)
{
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string name;
    for (const char letter : text) {
        // A plain char may be negative, which std::isalnum does not accept and which would make
        // the digit indices below negative. As an example, "." is 0x2E and becomes "%2E".
        const auto byte = static_cast<unsigned char>(letter);
        if (std::isalnum(byte) || letter == '-' || letter == '_') {
            name += letter;
        } else {
            name += '%';
            name += Digits[byte >> 4];
            name += Digits[byte & 0xF];
        }
    }
    return name;
}

// Tags are kept without their quotes, so "abc" in quotes is stored as abc; IfNoneMatch puts the
// quotes back where they are wanted.
std::string Unquote(std::string_view tag)
{
    while (tag.starts_with('"'))
        tag.remove_prefix(1);
    while (tag.ends_with('"'))
        tag.remove_suffix(1);
    return std::string(tag);
}

std::int64_t NowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

RawImageDownloader::RawImageDownloader(std::string path, std::string originUrl, std::string tag, bool nginxServer,
                                       bool isLocal)
    : filePath(std::move(path)), origin(std::move(originUrl)), etag(std::move(tag)), nginx(nginxServer), local(isLocal)
{}

RawImageDownloader::~RawImageDownloader() = default;

// The origin address, tag and server kind play no part in reading the file. They travel along so
// that the result can start the revalidation on the web.
std::unique_ptr<RawImageDownloader> RawImageDownloader::CreateForLocal(const std::filesystem::path& path,
                                                                       std::string originUrl, std::string etag,
                                                                       bool nginx)
{
    return std::unique_ptr<RawImageDownloader>(
        new RawImageDownloader(FileUrl(path.string()), std::move(originUrl), std::move(etag), nginx, true));
}

std::unique_ptr<RawImageDownloader> RawImageDownloader::CreateForNginx(std::string url, std::string etag)
{
    return std::unique_ptr<RawImageDownloader>(
        new RawImageDownloader(std::move(url), {}, std::move(etag), true, false));
}

std::unique_ptr<RawImageDownloader> RawImageDownloader::CreateForS3(std::string url, std::string etag)
{
    return std::unique_ptr<RawImageDownloader>(
        new RawImageDownloader(std::move(url), {}, std::move(etag), false, false));
}

// For the stored tag abc, an nginx server is sent the tag in quotes and any other server the bare
// abc. A disk read sends none, as there is no server to compare it.
std::optional<std::string> RawImageDownloader::IfNoneMatch() const
{
    if (etag.empty() || local)
        return std::nullopt;
    return nginx ? '"' + etag + '"' : etag;
}

void RawImageDownloader::Send(const std::string& base, int timeoutSeconds)
{
    baseUrl = base;
    HttpRequest request{.url = base.empty() ? filePath : base + filePath,
                        .timeoutSeconds = static_cast<double>(timeoutSeconds),
                        // Only the loader's own copies are read from the disk.
                        .schemes = local ? HttpSchemes::WebAndLocalFiles : HttpSchemes::Web,
                        .maxBodyBytes = MaxImageBytes};
    if (const auto tag = IfNoneMatch())
        request.headers.emplace_back("If-None-Match", *tag);
    transfer = std::make_unique<HttpTransfer>(std::move(request));
}

/// Decodes once the bytes are in, so that a picture that is no picture is a failure like any other.
void RawImageDownloader::Update()
{
    if (!transfer || !transfer->IsDone() || decoded)
        return;
    // Set before the response is looked at, so that a failed transfer or an undecodable body also
    // counts as done. It also keeps later updates from decoding again.
    decoded = true;
    const HttpResponse& response = transfer->Response();
    if (!response.Succeeded())
        return;
    try {
        texture = Texture::Decode(response.body);
    } catch (const Engine::Error& error) {
        decodeError = error.what();
    }
}

// A finished transfer is not enough: between its end and the next Update there is no texture yet,
// and IsError would take that for a failure.
bool RawImageDownloader::IsDone() const
{
    return transfer && transfer->IsDone() && decoded;
}

// Success is measured by the texture alone, so a failed transfer, a 304 and a body that does not
// decode all count as errors.
bool RawImageDownloader::IsError() const
{
    return IsDone() && !texture;
}

std::int64_t RawImageDownloader::ResponseCode() const
{
    return IsDone() ? transfer->Response().status : 0;
}

// A decoding error goes first, because in that case the transfer itself succeeded.
std::string RawImageDownloader::Error() const
{
    if (!IsDone())
        return {};
    return decodeError.empty() ? transfer->Response().error : decodeError;
}

// Valid only after Send, which creates the transfer.
RawImageResult RawImageDownloader::GetContent()
{
    const std::optional<std::string> header = transfer->Response().Header("ETag");
    // A file has no ETag header, so a disk read hands back the tag it was created with.
    return {local, nginx, origin, local ? etag : Unquote(header.value_or("")), texture};
}

// Copies what was asked for, not the progress: the clone has no transfer, texture or error until
// it is sent itself.
std::unique_ptr<Trellis::DownloaderCore> RawImageDownloader::Clone() const
{
    return std::unique_ptr<RawImageDownloader>(new RawImageDownloader(filePath, origin, etag, nginx, local));
}

RawImageLoader::RawImageLoader(std::string baseUrl, const std::filesystem::path& temporaryCachePath, int keepCount,
                               const std::vector<std::string>& domains)
    : temporaryPath(temporaryCachePath / "raw"),
      cacheCount(keepCount),
      downloader(Make<ParallelRawImageDownloader>(std::move(baseUrl), ParallelCount, TimeoutSeconds))
{
    // The domains and both subscriptions are in place before any request can be queued;
    // ReloadCache then fills the index from the copies of earlier runs.
    ChangeNginxDomains(domains);
    disposables.Add(downloader->DownloadedObservable().Subscribe(this, &RawImageLoader::OnCompleteDownload));
    disposables.Add(downloader->ErroredObservable().Subscribe(this, &RawImageLoader::OnDownloadError));
    ReloadCache();
}

void RawImageLoader::ChangeNginxDomains(const std::vector<std::string>& domains)
{
    // Lower case here matches the lowered address in IsNginx. The entries are compared with the
    // start of the whole address, so each must include the scheme.
    nginxDomains.clear();
    for (const std::string& domain : domains)
        nginxDomains.push_back(ToLower(domain));
}

std::string RawImageLoader::KeyOf(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));
    const std::string_view file = url.substr(url.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

std::filesystem::path RawImageLoader::CopyPath(const std::string& key, const std::string& etag) const
{
    return temporaryPath / (EncodeName(key) + "." + EncodeName(etag));
}

bool RawImageLoader::IsNginx(std::string_view url) const
{
    const std::string lower = ToLower(url);
    return std::ranges::any_of(nginxDomains, [&](const std::string& domain) { return lower.starts_with(domain); });
}

// Rebuilds the index from the file names alone, undoing what CopyPath encoded. Files without
// exactly one dot are passed over and stay on the disk.
void RawImageLoader::ReloadCache()
{
    temporaryCache.clear();
    std::error_code ignored;
    std::filesystem::create_directories(temporaryPath, ignored);
    // The paths are gathered before anything is removed, so the folder does not change while it is
    // being listed.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(temporaryPath, ignored))
        files.push_back(entry.path());
    // Sorting makes the choice between two copies of one key repeatable: of "cat.a1" and "cat.b2"
    // the first is indexed and the second deleted.
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files) {
        const std::vector<std::string> parts = Split(file.filename().string(), ".");
        if (parts.size() != 2)
            continue;
        const std::string key = UrlDecode(parts[0]);
        if (!temporaryCache.emplace(key, UrlDecode(parts[1])).second)
            Files::Remove(file);
    }
}

Observable<Ref<Texture>> RawImageLoader::LoadAsync(const std::string& url, bool insertTop)
{
    if (url.empty() || !IsWebUrl(url)) {
        if (!url.empty())
            Log::Warning("Not loading the picture at {0}: only web addresses are allowed", url);
        return Observable<Ref<Texture>>::Return(nullptr);
    }
    const std::string key = KeyOf(url);
    if (const Ref<Texture>* cached = textureCache.Find(key)) {
        // A cached texture may have been destroyed elsewhere; such an entry is dropped and the
        // picture loaded again.
        if (*cached && !(*cached)->IsDestroyed())
            return Observable<Ref<Texture>>::Return(*cached);
        textureCache.Remove(key);
    }
    // Callers that ask while the picture is under way share one subject, so it is fetched once.
    if (const Ref<Request> pending = FindRequest(url))
        return pending->subject;

    const auto request = Make<Request>();
    request->url = url;
    request->fileName = key;
    requests.push_back(request);

    const bool nginx = IsNginx(url);
    if (const auto tag = temporaryCache.find(key); tag != temporaryCache.end()) {
        const std::filesystem::path path = CopyPath(key, tag->second);
        if (Files::Exists(path)) {
            // ClearCache judges age by access time, so a copy in use is kept from expiring.
            Files::TouchAccessTime(path);
            auto local = RawImageDownloader::CreateForLocal(path, url, tag->second, nginx);
            // Must be read before the downloader is moved away. OnCompleteDownload and
            // OnDownloadError find the request by this path.
            request->localPath = local->FilePath();
            downloader->AddRequest(std::move(local), true);
            return request->subject;
        }
        // The index named a file that is gone. Without a copy there is nothing to revalidate, so
        // the remote request below carries no tag.
        temporaryCache.erase(tag);
    }
    QueueRemote(url, nginx, {}, insertTop);
    return request->subject;
}

void RawImageLoader::QueueRemote(const std::string& url, bool nginx, std::string etag, bool insertTop)
{
    auto request = nginx ? RawImageDownloader::CreateForNginx(url, std::move(etag))
                         : RawImageDownloader::CreateForS3(url, std::move(etag));
    downloader->AddRequest(std::move(request), insertTop);
}

Ref<RawImageLoader::Request> RawImageLoader::FindRequest(std::string_view path) const
{
    // A disk copy's name is not its key, which it holds encoded.
    if (const auto local = std::ranges::find(requests, path, &Request::localPath); local != requests.end())
        return *local;
    const std::string key = KeyOf(path);
    const auto found = std::ranges::find(requests, key, &Request::fileName);
    return found == requests.end() ? nullptr : *found;
}

// Callers pass a Ref of their own, not the element in the list, since erasing would otherwise
// change the very value being compared.
void RawImageLoader::Finish(const Ref<Request>& request)
{
    request->subject.OnCompleted();
    std::erase(requests, request);
}

// Runs once for a picture from the web, and twice when a disk copy is shown first and the server
// then sends a newer one. Subscribers then receive both textures before completion.
void RawImageLoader::OnCompleteDownload(const Trellis::ParallelWebRequest<RawImageResult>::Downloaded& done)
{
    const Ref<Request> request = FindRequest(done.filePath);
    // Nobody waits any longer, for instance after Clear, so the result is dropped.
    if (!request)
        return;
    const RawImageResult& result = done.content;
    const std::string& key = request->fileName;
    // Eviction takes keys from the front of this cache, so the key is removed and set anew rather
    // than overwritten.
    textureCache.Remove(key);
    textureCache.Set(key, result.tex);
    // From here on a failed revalidation stays silent, as a picture has already been shown.
    request->delivered = true;
    request->subject.OnNext(result.tex);
    if (static_cast<int>(textureCache.size()) >= CacheLimit) {
        for (const std::string& oldest : textureCache.Keys() | std::views::take(CleanCacneCount))
            textureCache.Remove(oldest);
    }
    // The request stays open and goes to the server with the copy's tag. A 304 then arrives in
    // OnDownloadError, a changed picture here again with local false.
    if (result.local) {
        QueueRemote(result.originUrl, result.nginx, result.etag, false);
        return;
    }
    // Subscribers are finished before the disk is touched, so a failed write costs them nothing.
    Finish(request);

    const auto stored = temporaryCache.find(key);
    if (stored != temporaryCache.end() && stored->second == result.etag)
        return;
    // The replaced copy is only noted here; Compress deletes it.
    if (stored != temporaryCache.end())
        oldPaths.push_back(CopyPath(key, stored->second));
    try {
        // The copy is written as PNG whatever format the server sent. The index changes after the
        // write, so a failed one does not record the new tag.
        Files::Write(CopyPath(key, result.etag), result.tex->Read().EncodePng(), Files::WriteMode::Cache);
        temporaryCache.insert_or_assign(key, result.etag);
    } catch (const Engine::Error& error) {
        Log::Warning("The picture {0} is not kept on the disk: {1}", key, error.what());
    }
}

void RawImageLoader::OnDownloadError(const Trellis::DownloadFailure& failure)
{
    const Ref<Request> request = FindRequest(failure.filePath);
    if (!request)
        return;
    // A disk copy that cannot be read is gone for good: the picture is fetched anew.
    if (failure.filePath.starts_with("file://")) {
        if (const auto tag = temporaryCache.find(request->fileName); tag != temporaryCache.end()) {
            // The file goes before the index entry, because its path is built from the tag that
            // the entry holds.
            Files::Remove(CopyPath(request->fileName, tag->second));
            temporaryCache.erase(tag);
        }
        request->localPath.clear();
        // Sent without a tag: a 304 would be useless now that the copy is gone.
        QueueRemote(request->url, IsNginx(request->url), {}, true);
        return;
    }
    // After the disk copy has been shown, a failed revalidation changes nothing.
    if (failure.responseCode != NotModified && !request->delivered)
        request->subject.OnNext(nullptr);
    Finish(request);
}

// Clears the memory only. The next load may still start from the disk copy and revalidate it.
void RawImageLoader::RemoveCache(const std::string& key)
{
    textureCache.Remove(key);
}

// Trims the memory to cacheCount from the front: with a count of 20 and 25 textures, the first
// five go. A count below one empties it.
void RawImageLoader::Compress()
{
    for (const std::filesystem::path& path : std::exchange(oldPaths, {}))
        Files::Remove(path);
    if (cacheCount < 1) {
        textureCache.Clear();
        return;
    }
    while (static_cast<int>(textureCache.size()) > cacheCount)
        textureCache.Remove(textureCache.begin()->first);
}

// The list is emptied before subscribers are told, so one that asks for a picture in its
// completion handler adds to a new list, not to the one being walked. Requests not yet answered
// complete without a texture.
void RawImageLoader::Clear()
{
    downloader->Clear();
    for (const Ref<Request>& request : std::exchange(requests, {}))
        request->subject.OnCompleted();
}

void RawImageLoader::Dispose()
{
    Clear();
    disposables.Clear();
}

// Empties the memory, then deletes disk copies last used before the age limit, or all of them if
// forced. Reloading the index first also settles duplicate copies.
void RawImageLoader::ClearCache(bool force)
{
    textureCache.Clear();
    ReloadCache();
    const std::int64_t oldest = NowMilliseconds() - MaxAgeDays * DayMilliseconds;
    std::error_code ignored;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(temporaryPath, ignored))
        files.push_back(entry.path());
    for (const std::filesystem::path& file : files) {
        // A file whose access time cannot be read counts as time 0, hence as too old.
        if (!force && Files::AccessTime(file).value_or(0) >= oldest)
            continue;
        Files::Remove(file);
        const std::string name = file.filename().string();
        temporaryCache.erase(UrlDecode(name.substr(0, name.rfind('.'))));
    }
}

// The base address is empty because each request already carries a full file address. Success and
// failure both end in Answer, a failure with a null texture.
LocalImageLoader::LocalImageLoader(std::filesystem::path folder, int cacheDay)
    : saveFolder(std::move(folder)), downloader(Make<ParallelRawImageDownloader>("", 2, TimeoutSeconds))
{
    std::error_code ignored;
    std::filesystem::create_directories(saveFolder, ignored);
    disposables.Add(downloader->DownloadedObservable().Subscribe(
        this, [this](const ParallelRawImageDownloader::Downloaded& done) { Answer(done.filePath, done.content.tex); }));
    disposables.Add(downloader->ErroredObservable().Subscribe(
        this, [this](const Trellis::DownloadFailure& failure) { Answer(failure.filePath, nullptr); }));
    DeleteOldFolders(cacheDay);
}

void LocalImageLoader::DeleteOldFolders(int cacheDay)
{
    const DateTime today = TimeUtility::CurrentUtc().ToLocal();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder, error)) {
        const std::optional<DateTime> day = DateTime::Parse(entry.path().filename().string(), "yyyyMMdd");
        if (!day)
            return; // A folder of another kind ends the sweep, as any failure does.
        // The limit itself is included: on the 20th with cacheDay 7, the folder of the 13th goes
        // and that of the 14th stays.
        if (*day <= today.AddDays(-cacheDay))
            Files::Remove(entry.path());
    }
}

// An id must be a single name, because Answer recovers it from the last part of the path. The day
// folder is created as a side effect, even when the caller only wants to look. Throws for any
// other id.
std::filesystem::path LocalImageLoader::PathOf(const std::string& id, DateTime date)
{
    if (!Files::IsSafeRelativePath(id) || Contains(id, "/"))
        throw Error("\"{0}\" is not a picture's name", id);
    const std::filesystem::path folder = saveFolder / date.Format("yyyyMMdd");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder / id;
}

// Stores the bytes as they are, without decoding them; a body that is no picture shows up as null
// in LoadAsync. A bad id throws here.
void LocalImageLoader::SaveTexture(const std::string& id, DateTime date, std::string_view bytes)
{
    const std::filesystem::path path = PathOf(id, date);
    Files::Remove(path);
    Files::Write(path, bytes, Files::WriteMode::Cache);
}

bool LocalImageLoader::Exist(const std::string& id, DateTime date)
{
    return Files::Exists(PathOf(id, date));
}

Observable<Ref<Texture>> LocalImageLoader::LoadAsync(const std::string& id, DateTime date)
{
    if (const auto pending = std::ranges::find(requests, id, &Request::id); pending != requests.end())
        return (*pending)->subject;
    std::filesystem::path path;
    // A bad id becomes a logged null here, where SaveTexture and Exist let the error through.
    try {
        path = PathOf(id, date);
    } catch (const Engine::Error& error) {
        Log::Warning("{0}", error.what());
        return Observable<Ref<Texture>>::Return(nullptr);
    }
    const auto request = Make<Request>();
    request->id = id;
    request->date = date;
    requests.push_back(request);
    // Origin and tag are empty, as these pictures have no server to revalidate against. A missing
    // file comes back through the error observable as null.
    downloader->AddRequest(RawImageDownloader::CreateForLocal(path, "", "", false), true);
    return request->subject;
}

void LocalImageLoader::Answer(std::string_view path, const Ref<Texture>& texture)
{
    // The path is a file address, so its last part is decoded before it is compared with the plain
    // id.
    const std::string id = UrlDecode(path.substr(path.rfind('/') + 1));
    const auto found = std::ranges::find(requests, id, &Request::id);
    if (found == requests.end())
        return;
    // The copy keeps the request alive once it leaves the list. It leaves before the answer, so a
    // subscriber that asks for the same id again starts a new load instead of joining the finished
    // one.
    const Ref<Request> request = *found;
    requests.erase(found);
    request->subject.OnNext(texture);
    request->subject.OnCompleted();
}

// Deletes every day's folder whatever its age, gathering them first so the listing is not
// disturbed. Loose files in the save folder stay.
void LocalImageLoader::DeleteCahce()
{
    std::error_code ignored;
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder, ignored)) {
        if (entry.is_directory(ignored))
            folders.push_back(entry.path());
    }
    for (const std::filesystem::path& folder : folders)
        Files::Remove(folder);
}

void LocalImageLoader::Clear()
{
    downloader->Clear();
    for (const Ref<Request>& request : std::exchange(requests, {}))
        request->subject.OnCompleted();
}

// Waiting subscribers are completed first, then the loader lets go of the downloader's
// observables.
void LocalImageLoader::Dispose()
{
    Clear();
    disposables.Clear();
}

} // namespace Verant::Pomlet
