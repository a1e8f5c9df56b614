/*
 * Runs a queue of downloads from the frame loop. AddRequest puts a request in the waiting list and
 * connects EveryUpdate and UpdateProgress. A pass of EveryUpdate takes out finished requests,
 * announces or retries them, then sends waiting ones to the current base; once nothing is left, it
 * disconnects both. A finished request leaves the queue before subscribers hear of it, because
 * they may call back into the queue. FileDownloader is the request for a text file, and has no
 * status, error or content to give until its transfer has ended.
 */
#include "framework/net/ParallelWebRequest.h"

#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "framework/net/UrlPath.h"

#include <algorithm>

namespace Trellis {

ParallelWebRequestCore::ParallelWebRequestCore(std::string url, int parallelCount, int timeoutSeconds)
    : baseUrl(std::move(url))
{
    ChangeParameter(parallelCount, timeoutSeconds);
}

namespace {

constexpr std::size_t VersionDigestLength = 40;

bool IsDigit(char letter)
{
    return letter >= '0' && letter <= '9';
}

bool IsLowerHexDigit(char letter)
{
    return IsDigit(letter) || (letter >= 'a' && letter <= 'f');
}

/// The length of a version folder with its slashes, "/<number>_<40 lower-case hex digits>/", at the start; else 0.
std::size_t VersionFolderAt(std::string_view text)
{
    // For "/12_", 40 hex digits and "/", `at` stops at 3, the closing slash is at 44 and the
    // result is 45.
    std::size_t at = 1;
    if (text.empty() || text.front() != '/')
        return 0;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == 1 || at >= text.size() || text[at] != '_')
        return 0;
    // A text that ends early gives a shorter digest, which the size check below refuses.
    const std::string_view digest = text.substr(at + 1, VersionDigestLength);
    const std::size_t end = at + 1 + VersionDigestLength;
    if (digest.size() < VersionDigestLength || !std::ranges::all_of(digest, IsLowerHexDigit) || end >= text.size() ||
        text[end] != '/')
        return 0;
    return end + 1;
}

/// Every version folder replaced by the shipped bundles' own, as a pattern replaces its matches: from the left, none
/// overlapping.
std::string WithShippedFolder(std::string_view url)
{
    const std::string alias = "/" + std::string(Resources::ShippedBundleAlias) + "/";
    std::string result;
    for (std::size_t at = 0; at < url.size();) {
        if (const std::size_t length = VersionFolderAt(url.substr(at)); length > 0) {
            result += alias;
            at += length;
        } else {
            result += url[at++];
        }
    }
    return result;
}

} // namespace

void ParallelWebRequestCore::ChangeBaseUrl(std::string url)
{
    // Only an address that contains the shipped bundles' folder is rewritten; any other keeps its
    // version folder.
    if (url.find(FileUrl(Resources::ShippedBundleFolder().string())) != std::string::npos)
        url = WithShippedFolder(url);
    baseUrl = std::move(url);
}

void ParallelWebRequestCore::ChangeParameter(int parallelCount, int timeoutSeconds)
{
    parallel = parallelCount;
    timeout = timeoutSeconds;
}

bool ParallelWebRequestCore::IsQueued(std::string_view filePath) const
{
    const auto same = [&](const std::unique_ptr<DownloaderCore>& request) { return request->FilePath() == filePath; };
    return std::ranges::any_of(waitingList, same) || std::ranges::any_of(downloaders, same);
}

void ParallelWebRequestCore::AddRequest(std::unique_ptr<DownloaderCore> request, bool insertTop)
{
    if (!request || IsQueued(request->FilePath()))
        return;
    if (insertTop)
        waitingList.push_front(std::move(request));
    else
        waitingList.push_back(std::move(request));
    StartUpdate();
}

void ParallelWebRequestCore::ResetProgressCount()
{
    downloadedCount = 0;
    downloadedCountProperty.SetValue(0);
}

void ParallelWebRequestCore::Clear()
{
    StopUpdate();
    waitingList.clear();
    downloaders.clear();
    retryList.clear();
}

void ParallelWebRequestCore::Dispose()
{
    Clear();
    CompleteDownloaded();
    erroredObserver.OnCompleted();
}

void ParallelWebRequestCore::StartUpdate()
{
    waitFrame = 0;
    // Each request that is queued comes through here, so the old connections go first; otherwise
    // every one would add another pass per frame.
    updateDisposable.Clear();
    updateDisposable.Add(FrameLoop::On(Phase::Update).Connect(this, &ParallelWebRequestCore::EveryUpdate));
    updateDisposable.Add(FrameLoop::On(Phase::LateUpdate).Connect(this, &ParallelWebRequestCore::UpdateProgress));
    retryList.clear();
}

void ParallelWebRequestCore::StopUpdate()
{
    updateDisposable.Clear();
    retryList.clear();
}

void ParallelWebRequestCore::EveryUpdate()
{
    if (waitFrame > 0) {
        --waitFrame;
        return;
    }
    if (downloaders.empty() && waitingList.empty())
        return StopUpdate();

    // Subscribers may add requests or clear the queue while they hear, so the finished ones leave it first.
    int frameLoadedCount = 0;
    // New requests are put in front, so going from the back takes the oldest first, and an erase
    // does not shift those still to be visited.
    for (std::size_t index = downloaders.size(); index-- > 0;) {
        // A subscriber that called Clear leaves fewer entries than the index counts on.
        if (index >= downloaders.size())
            continue;
        DownloaderCore& request = *downloaders[index];
        request.Update();
        if (!request.IsDone() && !request.IsError())
            continue;
        // Once it is out of the deque, its path no longer counts as under way, so a subscriber may
        // queue it again, and Clear cannot destroy the request while it is being read.
        std::unique_ptr<DownloaderCore> finished = std::move(downloaders[index]);
        downloaders.erase(downloaders.begin() + static_cast<std::ptrdiff_t>(index));
        if (!finished->IsError()) {
            Log::Debug("{0}: downloaded", finished->FilePath());
            ++downloadedCount;
            Guarded([&] { EmitDownloaded(*finished); });
            UpdateProgress();
        } else if (!Retry(*finished)) {
            const std::int64_t code = finished->ResponseCode();
            Log::Debug("{0}: {1}", finished->FilePath(), code == 304 ? "not modified" : "failed");
            const DownloadFailure failure{finished->FilePath(), code, finished->Error()};
            Guarded([&] { erroredObserver.OnNext(failure); });
        }
        // Successes, failures and retries all count. After the fourth the pass ends without
        // starting anything, and the next two frames are skipped.
        if (++frameLoadedCount == OneFrameLimitCount) {
            waitFrame = LoadedWaitFrame;
            return;
        }
    }

    // With `parallel` at 6, up to 3 start in a pass; 1 would halve to 0 and start nothing, hence
    // the minimum.
    const int perPass = std::max(1, parallel / 2);
    for (int started = 0; started < perPass && !waitingList.empty() && static_cast<int>(downloaders.size()) < parallel;
         ++started) {
        std::unique_ptr<DownloaderCore> request = std::move(waitingList.front());
        waitingList.pop_front();
        const bool retried = std::ranges::find(retryList, request->FilePath()) != retryList.end();
        Log::Debug("{0}: downloading", request->FilePath());
        request->Send(baseUrl, retried ? timeout * 2 : timeout);
        downloaders.push_front(std::move(request));
    }
    waitFrame = UpdateWaitFrame;
}

bool ParallelWebRequestCore::Retry(const DownloaderCore& request)
{
    // A 304, 4xx or 5xx is an answer from the server and final at once; the rest, such as 0 for no
    // answer, can have a second try.
    const std::int64_t code = request.ResponseCode();
    if (code == 304 || (code >= 400 && code <= 599))
        return false;
    // A path found here has had its second try; it is removed so that a later request for it can
    // be retried again.
    if (const auto retried = std::ranges::find(retryList, request.FilePath()); retried != retryList.end()) {
        retryList.erase(retried);
        return false;
    }
    // The clone goes straight to the back, past AddRequest, which would restart the updates and
    // empty `retryList`.
    waitingList.push_back(request.Clone());
    retryList.push_back(request.FilePath());
    Log::Debug("{0}: retry", request.FilePath());
    return true;
}

void ParallelWebRequestCore::UpdateProgress()
{
    float running = 0;
    for (const auto& request : downloaders) {
        // An ended request adds nothing here, since EveryUpdate counts a success in
        // `downloadedCount`: 3 counted and two running at 0.25 and 0.5 give 3.75.
        if (!request->IsDone() && !request->IsError())
            running += request->Progress();
    }
    downloadedCountProperty.SetValue(static_cast<float>(downloadedCount) + running);
}

FileDownloader::FileDownloader(std::string path) : filePath(std::move(path)) {}

FileDownloader::~FileDownloader() = default;

void FileDownloader::Send(const std::string& base, int timeoutSeconds)
{
    baseUrl = base;
    transfer = std::make_unique<HttpTransfer>(
        HttpRequest{.url = JoinPath(base, filePath), .timeoutSeconds = static_cast<double>(timeoutSeconds)});
}

bool FileDownloader::IsDone() const
{
    return transfer && transfer->IsDone();
}

bool FileDownloader::IsError() const
{
    // A failed transfer is done as well, so IsDone alone does not mean that there is content to
    // take.
    if (!IsDone())
        return false;
    const HttpResult result = transfer->Response().result;
    return result == HttpResult::ConnectionError || result == HttpResult::ProtocolError ||
           result == HttpResult::InvalidUrl;
}

std::int64_t FileDownloader::ResponseCode() const
{
    return IsDone() ? transfer->Response().status : 0;
}

std::string FileDownloader::Error() const
{
    return IsDone() ? transfer->Response().error : std::string();
}

std::string FileDownloader::GetContent()
{
    return IsDone() ? std::move(transfer->Response().body) : std::string();
}

} // namespace Trellis
