#include "framework/net/ParallelWebRequest.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "framework/net/UrlPath.h"

#include <algorithm>

namespace Trellis {

ParallelWebRequestCore::ParallelWebRequestCore(std::string url, int parallelCount, int timeoutSeconds)
    : baseUrl(std::move(url))
{
    ChangeParameter(parallelCount, timeoutSeconds);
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
    for (std::size_t index = downloaders.size(); index-- > 0;) {
        if (index >= downloaders.size())
            continue;
        DownloaderCore& request = *downloaders[index];
        request.Update();
        if (!request.IsDone() && !request.IsError())
            continue;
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
        if (++frameLoadedCount == OneFrameLimitCount) {
            waitFrame = LoadedWaitFrame;
            return;
        }
    }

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
    const std::int64_t code = request.ResponseCode();
    if (code == 304 || (code >= 400 && code <= 599))
        return false;
    if (const auto retried = std::ranges::find(retryList, request.FilePath()); retried != retryList.end()) {
        retryList.erase(retried);
        return false;
    }
    waitingList.push_back(request.Clone());
    retryList.push_back(request.FilePath());
    Log::Debug("{0}: retry", request.FilePath());
    return true;
}

void ParallelWebRequestCore::UpdateProgress()
{
    float running = 0;
    for (const auto& request : downloaders) {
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
