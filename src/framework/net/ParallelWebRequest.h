#pragma once

#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "framework/Prelude.h"
#include "framework/net/IDownloader.h"

#include <deque>
#include <vector>

namespace Engine {
class HttpTransfer;
}

namespace Trellis {

/// A final failure of one request of a download queue. A 304 is reported as one too.
struct DownloadFailure {
    std::string filePath;
    std::int64_t responseCode = 0;
    std::string error;
};

/// The part of the download queue that does not depend on what a download yields.
class ParallelWebRequestCore : public Object {
public:
    static constexpr int OneFrameLimitCount = 4;
    static constexpr int LoadedWaitFrame = 2;
    static constexpr int UpdateWaitFrame = 3;

    const Observable<DownloadFailure>& ErroredObservable() const { return erroredObserver; }
    /// Downloads finished since `ResetProgressCount`, with the fraction of those under way.
    const ReactiveProperty<float>& DownloadedCount() const { return downloadedCountProperty; }

    const std::string& BaseUrl() const { return baseUrl; }
    /// Requests sent from now on go to this base. In the folder of the bundles that ship with the program, a version
    /// folder ("/1_<40 hex digits>/") names the one folder that those have for whichever version they are.
    void ChangeBaseUrl(std::string url);
    /// At most `parallel` under way, each with `timeout` seconds; from the next pass.
    void ChangeParameter(int parallel, int timeout);
    int Parallel() const { return parallel; }
    int Timeout() const { return timeout; }

    /// Queues a request, in front with `insertTop`, unless one of the same path is waiting or under way.
    void AddRequest(std::unique_ptr<DownloaderCore> request, bool insertTop = false);
    bool IsQueued(std::string_view filePath) const;
    std::size_t QueuedCount() const { return waitingList.size() + downloaders.size(); }

    void ResetProgressCount();
    /// Drops every request, waiting or under way. The streams stay open.
    void Clear();
    void Dispose();

protected:
    ParallelWebRequestCore(std::string baseUrl, int parallel, int timeout);

    /// Takes the content of a request that ended well and announces it.
    virtual void EmitDownloaded(DownloaderCore& request) = 0;
    virtual void CompleteDownloaded() = 0;

private:
    void StartUpdate();
    void StopUpdate();
    void EveryUpdate();
    /// Whether it went back into the queue for a second try.
    bool Retry(const DownloaderCore& request);
    void UpdateProgress();

    std::string baseUrl;
    int parallel = 1;
    int timeout = 0;
    int downloadedCount = 0;
    int waitFrame = 0;
    std::deque<std::unique_ptr<DownloaderCore>> waitingList;
    /// The newest first.
    std::deque<std::unique_ptr<DownloaderCore>> downloaders;
    std::vector<std::string> retryList;
    Subject<DownloadFailure> erroredObserver;
    ReactiveProperty<float> downloadedCountProperty{0.0F};
    SubscriptionGroup updateDisposable;
};

/// A frame-paced download queue: it keeps a bounded number of requests under way, starts a few a pass, looks at
/// them every fourth frame, tries a failed one once more with twice the time, and reports each result once.
template<typename T>
class ParallelWebRequest : public ParallelWebRequestCore {
public:
    struct Downloaded {
        std::string filePath;
        T content;
    };

    ParallelWebRequest(std::string baseUrl, int parallel, int timeout)
        : ParallelWebRequestCore(std::move(baseUrl), parallel, timeout)
    {}

    const Observable<Downloaded>& DownloadedObservable() const { return downloadedObserver; }

    void AddRequest(std::unique_ptr<IDownloader<T>> request, bool insertTop = false)
    {
        ParallelWebRequestCore::AddRequest(std::move(request), insertTop);
    }

private:
    void EmitDownloaded(DownloaderCore& request) override
    {
        downloadedObserver.OnNext({request.FilePath(), static_cast<IDownloader<T>&>(request).GetContent()});
    }
    void CompleteDownloaded() override { downloadedObserver.OnCompleted(); }

    Subject<Downloaded> downloadedObserver;
};

/// One text file by path below the queue's base.
class FileDownloader final : public IDownloader<std::string> {
public:
    explicit FileDownloader(std::string path);
    ~FileDownloader() override;

    const std::string& FilePath() const override { return filePath; }
    const std::string& BaseUrl() const override { return baseUrl; }
    bool IsDone() const override;
    bool IsError() const override;
    std::int64_t ResponseCode() const override;
    std::string Error() const override;
    float Progress() const override { return IsDone() ? 1.0F : 0.0F; }
    void Send(const std::string& base, int timeoutSeconds) override;
    std::string GetContent() override;
    std::unique_ptr<DownloaderCore> Clone() const override { return std::make_unique<FileDownloader>(filePath); }

private:
    std::string filePath;
    std::string baseUrl;
    std::unique_ptr<HttpTransfer> transfer;
};

/// A queue of text files.
class ParalleFileDownloader final : public ParallelWebRequest<std::string> {
public:
    using ParallelWebRequest::ParallelWebRequest;
};

} // namespace Trellis
