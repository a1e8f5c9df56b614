#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

/// One gRPC request message or one HTTP request, as it arrived.
struct LoggedCall {
    std::string path;
    /// The "authorization" header of a gRPC call, the "If-None-Match" header of an HTTP request.
    std::string header;
    /// The serialised message; for HTTP the body of a post, else empty.
    std::string request;
    /// Whether it came after the first request of its call, on a stream of requests: a fault strikes a call at its
    /// first.
    bool isFollowOn = false;
};

/// The latest requests, oldest first. Safe to use from any thread.
class CallLog {
public:
    void Add(LoggedCall call);
    void Clear();

    /// The calls whose path ends with `pathEnd`.
    std::vector<LoggedCall> Matching(std::string_view pathEnd) const;

private:
    mutable std::mutex mutex;
    std::deque<LoggedCall> calls;
};

} // namespace Sandbox
