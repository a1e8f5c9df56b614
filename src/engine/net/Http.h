#pragma once

#include "engine/core/FrameLoop.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpMethod { Get, Put, Post };
enum class HttpRedirects { Follow, Stop };

/// Which addresses a request may name. Anything that came from a server must stay with `Web`.
enum class HttpSchemes { Web, WebAndLocalFiles };

enum class HttpResult {
    /// A status from 200 to 299, or a local file that was read, with the whole body.
    Success,
    /// No complete answer: no route, refused, timed out, cut short, a failed TLS check, a missing local file.
    ConnectionError,
    /// The server answered with any other status, 304 included.
    ProtocolError,
    /// The body outgrew `HttpRequest::maxBodyBytes`, or its file could not be written.
    DataProcessingError,
    /// The address is malformed or its scheme is not allowed. Nothing was sent.
    InvalidUrl,
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What to ask for: `HttpRequest{.url = url, .timeoutSeconds = 10}`.
struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    HttpHeaders headers = {};
    std::string body = {};
    /// The limit on the whole transfer, in real time; 0 means none.
    double timeoutSeconds = 0;
    HttpRedirects redirects = HttpRedirects::Follow;
    HttpSchemes schemes = HttpSchemes::Web;
    std::size_t maxBodyBytes = std::size_t{256} << 20;
    /// When given, the body is written into this file as it arrives, and never held whole: the file is made (with its
    /// folder) or emptied when the transfer starts, and `HttpResponse::body` stays empty. Whatever the outcome, the
    /// file is left to the caller, who deletes what a failed transfer left there.
    std::string bodyFile = {};
};

/// How a transfer ended.
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    /// The HTTP status; 0 when no complete answer arrived, 200 for a local file.
    int status = 0;
    /// Why it failed, for the log; empty on success.
    std::string error;
    /// The address that answered, after redirects.
    std::string url;
    HttpHeaders headers;
    std::string body;

    bool Succeeded() const { return result == HttpResult::Success; }

    /// The value of a header of the last answer, whatever the case of its name.
    std::optional<std::string> Header(std::string_view name) const;
};

/// One running request, to be polled. It runs on a background thread from construction; destruction aborts it.
/// Flows that would rather wait use `Fetch` (Fetch.h).
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    bool IsDone() const;

    /// From 0 to 1; stays 0 until the end when the server does not announce the length.
    float Progress() const;

    /// The outcome, which may be moved from. Throws until the transfer is done.
    HttpResponse& Response();
    const HttpResponse& Response() const;

    /// Ends a running transfer at once, as a connection error.
    void Abort();

    struct Job;

private:
    std::shared_ptr<Job> job;
    /// Held until the main thread has seen the end.
    mutable std::optional<BackgroundWork> work{std::in_place};
};

} // namespace Engine
