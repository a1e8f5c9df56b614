/*
 * Runs one HTTP request through a job shared with the transfers behind `Online()`. The job's
 * finished and aborted flags tell when it has ended, and `work` is held until IsDone first sees
 * either. A response can be read only from then on.
 */
#include "engine/net/Http.h"

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "engine/net/HttpJob.h"
#include "engine/net/OnlineParts.h"
#include "engine/net/Url.h"

namespace Engine {

namespace {

bool IsAllowed(const HttpRequest& request)
{
    // A file address needs both the wider scheme setting and a GET; web addresses pass with any
    // method.
    const bool mayReadFiles = request.schemes == HttpSchemes::WebAndLocalFiles && request.method == HttpMethod::Get;
    return IsWebUrl(request.url) || (mayReadFiles && request.url.starts_with("file://"));
}

} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name))
            return value;
    }
    return std::nullopt;
}

HttpTransfer::HttpTransfer(HttpRequest request) : job(std::make_shared<Job>())
{
    job->request = std::move(request);
    job->answered = work->MakeAnswerer();
    if (IsAllowed(job->request)) {
        Online().StartTransfer(job);
        return;
    }
    // A refused request ends at once with the response filled in, so callers meet it like any
    // other failure.
    job->response.result = HttpResult::InvalidUrl;
    job->response.error = "Malformed or forbidden address";
    job->finished = true;
    job->answered();
}

HttpTransfer::~HttpTransfer()
{
    Abort();
}

bool HttpTransfer::IsDone() const
{
    // Asking is what lets `work` go, even though the method is const.
    if (job->finished || job->aborted)
        work.reset();
    return !work;
}

float HttpTransfer::Progress() const
{
    return IsDone() ? 1.0F : job->progress.load();
}

HttpResponse& HttpTransfer::Response()
{
    return const_cast<HttpResponse&>(std::as_const(*this).Response());
}

const HttpResponse& HttpTransfer::Response() const
{
    if (!IsDone())
        throw Error("The HTTP transfer has not ended yet.");
    return job->aborted ? job->abortedResponse : job->response;
}

void HttpTransfer::Abort()
{
    // A transfer that has already ended keeps its real response.
    if (IsDone())
        return;
    // The error is written before the flag that makes Response choose this answer.
    job->abortedResponse.error = "Request aborted";
    job->aborted = true;
    work.reset();
    Online().WakeTransfers();
}

} // namespace Engine
