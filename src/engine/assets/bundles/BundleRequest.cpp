/*
 * Takes a request through up to three stages: the constructor tries the disk cache, `Poll` waits
 * for the transfer, and a worker then verifies the bytes. `transfer` and `checking` mark the
 * current stage; with neither set, the request is over. The worker gets its own bytes and version
 * and hands back a `Checked`, so it touches no member.
 */
#include "engine/assets/bundles/BundleRequest.h"

#include "engine/assets/bundles/BundleCache.h"
#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"

namespace Engine {

namespace {
constexpr int StatusOk = 200;
}

BundleRequest::BundleRequest(HttpRequest request, BundleVersion wanted) : version(std::move(wanted))
{
    if (version.hash.IsValid())
        archive = BundleCache().Load(version.name, version.hash);
    if (archive)
        status = StatusOk;
    else
        transfer.emplace(std::move(request));
}

bool BundleRequest::Poll()
{
    if (checking.valid()) {
        if (checking.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        Checked checked = checking.get();
        checkingWork.reset();
        archive = std::move(checked.archive);
        if (!checked.errorText.empty())
            errorText = std::move(checked.errorText);
        return true;
    }
    // An empty transfer means a cache hit or a request that has already ended, so further calls
    // keep returning true.
    if (!transfer || !transfer->IsDone())
        return !transfer;

    // Moved out first, because the reset destroys the transfer.
    HttpResponse response = std::move(transfer->Response());
    transfer.reset();
    status = response.status;
    errorText = response.error;
    if (!response.Succeeded())
        return true;
    checkingWork.emplace();
    checking = Workers::Run(
        [bytes = std::move(response.body), wanted = version]() mutable { return Check(std::move(bytes), wanted); },
        checkingWork->MakeAnswerer());
    return false;
}

BundleRequest::Checked BundleRequest::Check(std::string bytes, const BundleVersion& version)
{
    Checked checked;
    try {
        // The CRC covers the raw file, so it is computed before the bytes move into the archive.
        if (version.crc != 0 && Crypto::Crc32(bytes) != version.crc)
            throw Error("The bundle's CRC is not the expected one");
        BundleArchive received(std::move(bytes));
        if (version.hash.IsValid() && (received.Hash() != version.hash || received.Name() != version.name))
            throw Error("The server sent another bundle than the manifest lists");
        // Must precede the move below, which empties `received`.
        if (version.hash.IsValid())
            KeepInCache(received);
        checked.archive = std::move(received);
    } catch (const Error& error) {
        checked.errorText = error.what();
    }
    return checked;
}

/// A full disk costs a download the next time, and no more.
void BundleRequest::KeepInCache(const BundleArchive& archive)
{
    // Caught here, or `Check` would turn a failed store into a failed download.
    try {
        BundleCache().Store(archive);
    } catch (const Error& error) {
        Log::Warning("The bundle {0} is not cached: {1}", archive.Name(), error.what());
    }
}

} // namespace Engine
