#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Trellis {

/// One GET and its outcome, as a download queue drives it. Whatever its content is.
class DownloaderCore {
public:
    virtual ~DownloaderCore() = default;

    /// Its identity in the queue, and what is joined to the base address when it is sent.
    virtual const std::string& FilePath() const = 0;
    /// The base of the last `Send`; empty before.
    virtual const std::string& BaseUrl() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool IsError() const = 0;
    /// The HTTP status; 0 when no answer arrived.
    virtual std::int64_t ResponseCode() const = 0;
    virtual std::string Error() const = 0;
    virtual float Progress() const = 0;
    virtual void Send(const std::string& baseUrl, int timeoutSeconds) = 0;
    /// Called once each polling pass before the state is read.
    virtual void Update() {}
    /// A new, unsent request for the same thing.
    virtual std::unique_ptr<DownloaderCore> Clone() const = 0;
};

/// A request whose success yields a T, taken once after it has ended well.
template<typename T>
class IDownloader : public DownloaderCore {
public:
    virtual T GetContent() = 0;
};

} // namespace Trellis
