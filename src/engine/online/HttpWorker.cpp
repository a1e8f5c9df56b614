/*
 * Runs HTTP transfers on one background thread through libcurl's multi interface. Other threads
 * only queue a job under a lock and wake the loop, which turns each job into an easy handle, drops
 * aborted ones, advances the rest and finishes those that ended. Body bytes arrive through a
 * callback and go either into the response or into a file. The answer is written into the shared
 * job before it is marked finished, and its `answered` callback then runs on the background
 * thread.
 */
#include "engine/online/HttpWorker.h"

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "engine/online/Addresses.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine {

namespace {

using Job = HttpTransfer::Job;

// Typed long because curl_easy_setopt is variadic and reads a long for numeric options; an int
// would be passed with the wrong size on some platforms.
constexpr long MaxRedirects = 16;
constexpr long ReceiveBufferBytes = 128 * 1024;
/// Bodies that go into a file come in larger blocks, which suits large downloads.
constexpr long FileReceiveBufferBytes = 256 * 1024;
constexpr int IdleWaitMilliseconds = 1000;
constexpr int StatusOk = 200;
constexpr int FirstStatusAfterSuccess = 300;

/// A job while libcurl is running it. Lives on the worker thread.
class ActiveJob {
public:
    explicit ActiveJob(std::shared_ptr<Job> startedJob) : job(std::move(startedJob))
    {
        SetAddress();
        SetMethodAndHeaders();
        // A timeout of 2.5 seconds becomes 2500. To libcurl, 0 means no time limit.
        Set(CURLOPT_TIMEOUT_MS, std::lround(job->request.timeoutSeconds * 1000));
        // Keeps libcurl from using signals for timeouts, which is unsuitable outside a
        // single-threaded program.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_BUFFERSIZE, job->request.bodyFile.empty() ? ReceiveBufferBytes : FileReceiveBufferBytes);
        Set(CURLOPT_WRITEFUNCTION, &ActiveJob::OnBody);
        Set(CURLOPT_WRITEDATA, this);
        if (!job->request.bodyFile.empty())
            OpenBodyFile();
    }

    CURL* Handle() const { return handle.get(); }
    bool IsAborted() const { return job->aborted; }

    // Runs on the worker thread while the easy handle is still alive, since ReadAnswer queries it.
    // Closing the file flushes its last buffered bytes, so a failure there turns a successful
    // transfer into a write error; an earlier error code is kept.
    void Finish(CURLcode code)
    {
        HttpResponse& response = job->response;
        if (bodyFile && std::fclose(bodyFile.release()) != 0 && code == CURLE_OK)
            code = CURLE_WRITE_ERROR;
        if (code == CURLE_OK) {
            ReadAnswer();
        } else {
            response.result = code == CURLE_WRITE_ERROR ? HttpResult::DataProcessingError : HttpResult::ConnectionError;
            response.error = curl_easy_strerror(code);
            response.body.clear();
        }
        job->finished = true;
        job->answered();
    }

private:
    template<typename Value>
    void Set(CURLoption option, Value value)
    {
        curl_easy_setopt(Handle(), option, value);
    }

    // `Value` must be exactly the type libcurl documents for `info`, because the call writes
    // through an untyped pointer.
    template<typename Value>
    Value Info(CURLINFO info) const
    {
        Value value{};
        curl_easy_getinfo(Handle(), info, &value);
        return value;
    }

    void SetAddress()
    {
        const HttpRequest& request = job->request;
        Set(CURLOPT_URL, request.url.c_str());
        // Limits redirects only, so a web server cannot lead the transfer to a local file; the
        // first address may still be one.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, request.redirects == HttpRedirects::Follow ? 1L : 0L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        if (Addresses::IsLoopback(request.url))
            Set(CURLOPT_PROXY, "");
    }

    void SetMethodAndHeaders()
    {
        const HttpRequest& request = job->request;
        if (request.method != HttpMethod::Get) {
            // The explicit size lets the body hold zero bytes. libcurl doesn't copy the body,
            // which stays valid because this object shares ownership of the job.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_POSTFIELDS, request.body.data());
        }
        // Replaces only the verb; the body still goes out by way of the POST options above.
        if (request.method == HttpMethod::Put)
            Set(CURLOPT_CUSTOMREQUEST, "PUT");

        for (const auto& [name, value] : request.headers) {
            // Values such as entity tags come from outside and must not start a header of their own.
            const std::string line = name + ": " + value.substr(0, value.find_first_of("\r\n"));
            headerLines.reset(curl_slist_append(headerLines.release(), line.c_str()));
        }
        Set(CURLOPT_HTTPHEADER, headerLines.get());
    }

    void ReadAnswer()
    {
        HttpResponse& response = job->response;
        const auto status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
        // A file transfer has no HTTP status and reports 0, which is turned into 200 so that
        // callers see an ordinary success.
        const bool isLocalFile = status == 0;
        response.status = isLocalFile ? StatusOk : status;
        response.url = Info<const char*>(CURLINFO_EFFECTIVE_URL);
        // Request -1 selects the last one, so after redirects only the final answer's headers are
        // taken.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(Handle(), CURLH_HEADER, -1, header));)
            response.headers.emplace_back(header->name, header->value);

        const bool succeeded = response.status >= StatusOk && response.status < FirstStatusAfterSuccess;
        response.result = succeeded ? HttpResult::Success : HttpResult::ProtocolError;
        if (!succeeded)
            response.error = "HTTP " + std::to_string(status);
    }

    /// A failure to open shows as a write error at the first bytes, and so as a failed transfer.
    void OpenBodyFile()
    {
        const std::filesystem::path path(job->request.bodyFile);
        std::error_code ignored;
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path(), ignored);
        bodyFile.reset(std::fopen(path.c_str(), "wb"));
        isBodyFileMissing = !bodyFile;
    }

    // Returning less than `count` makes libcurl end the transfer with CURLE_WRITE_ERROR, which
    // Finish reports as DataProcessingError.
    static std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* context)
    {
        auto& self = *static_cast<ActiveJob*>(context);
        std::string& body = self.job->response.body;
        const std::size_t limit = self.job->request.maxBodyBytes;
        // libcurl gives -1 for an unknown length; it becomes 0, and then nothing is reserved and
        // progress stays unchanged.
        const auto announced = std::max<curl_off_t>(self.Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
        const auto expected = static_cast<std::size_t>(announced);
        // `received` never exceeds `limit`, so the subtraction cannot wrap. With a limit of 100
        // and 90 received, a block of 20 is refused because only 10 remain.
        if (expected > limit || count > limit - self.received || self.isBodyFileMissing)
            return 0;

        if (self.bodyFile) {
            if (std::fwrite(bytes, 1, count, self.bodyFile.get()) != count)
                return 0;
        } else {
            body.reserve(expected);
            body.append(bytes, count);
        }
        self.received += count;
        if (expected > 0)
            self.job->progress = static_cast<float>(self.received) / static_cast<float>(expected);
        return count;
    }

    // Closes the file of a job that is dropped before Finish, such as an aborted one.
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::shared_ptr<Job> job;
    std::unique_ptr<std::FILE, CloseFile> bodyFile;
    bool isBodyFileMissing = false;
    std::size_t received = 0;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerLines{nullptr, curl_slist_free_all};
    // Declared last so that it is destroyed first, while the header list, file and job it points
    // to still exist.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
};

/// The one thread that drives every transfer, so that they share connections and never wait for a frame.
class HttpWorker {
public:
    static HttpWorker& Instance()
    {
        static HttpWorker worker;
        return worker;
    }

    ~HttpWorker()
    {
        stopping = true;
        Wake();
        thread.join();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void Add(std::shared_ptr<Job> job)
    {
        const std::scoped_lock lock(mutex);
        incoming.push_back(std::move(job));
        Wake();
    }

    // May be called from any thread. A wakeup sent while the loop isn't polling ends its next poll
    // at once, so none is lost.
    void Wake() { curl_multi_wakeup(multi); }

private:
    HttpWorker()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        // Started last, since Run uses `multi` immediately.
        thread = std::thread([this] { Run(); });
    }

    void Run()
    {
        while (!stopping) {
            StartIncoming();
            // Aborted jobs leave without Finish, so neither `finished` nor `answered` is touched
            // for them here.
            RemoveIf([](const ActiveJob& job) { return job.IsAborted(); });
            int running = 0;
            curl_multi_perform(multi, &running);
            FinishEnded();
            curl_multi_poll(multi, nullptr, 0, IdleWaitMilliseconds, nullptr);
        }
        // Empties `active` on this thread before the destructor cleans up `multi`.
        RemoveIf([](const ActiveJob&) { return true; });
    }

    std::vector<std::shared_ptr<Job>> TakeIncoming()
    {
        // Held only for the swap, so that opening body files doesn't block callers of Add.
        const std::scoped_lock lock(mutex);
        return std::exchange(incoming, {});
    }

    void StartIncoming()
    {
        for (auto& job : TakeIncoming()) {
            // Kept on the heap because libcurl holds its address for OnBody, so it must not move.
            auto started = std::make_unique<ActiveJob>(std::move(job));
            CURL* handle = started->Handle();
            curl_multi_add_handle(multi, handle);
            active.emplace(handle, std::move(started));
        }
    }

    void FinishEnded()
    {
        int remaining = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
            CURL* handle = message->easy_handle;
            // Must come before the removal, which invalidates `message`; erasing the entry then
            // frees the handle.
            active.at(handle)->Finish(message->data.result);
            curl_multi_remove_handle(multi, handle);
            active.erase(handle);
        }
    }

    void RemoveIf(bool (*condition)(const ActiveJob&))
    {
        std::erase_if(active, [&](const auto& entry) {
            if (!condition(*entry.second))
                return false;
            curl_multi_remove_handle(multi, entry.first);
            return true;
        });
    }

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<Job>> incoming;
    std::unordered_map<CURL*, std::unique_ptr<ActiveJob>> active;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

} // namespace

void StartHttpTransfer(std::shared_ptr<HttpTransfer::Job> job)
{
    HttpWorker::Instance().Add(std::move(job));
}

void WakeHttpTransfers()
{
    HttpWorker::Instance().Wake();
}

} // namespace Engine
