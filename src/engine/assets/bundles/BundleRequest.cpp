#include "engine/assets/bundles/BundleRequest.h"

#include "engine/assets/bundles/BundleCache.h"
#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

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
    if (!transfer || !transfer->IsDone())
        return !transfer;

    HttpResponse response = std::move(transfer->Response());
    transfer.reset();
    status = response.status;
    errorText = response.error;
    try {
        if (response.Succeeded())
            Accept(std::move(response.body));
    } catch (const Error& error) {
        errorText = error.what();
    }
    return true;
}

void BundleRequest::Accept(std::string bytes)
{
    if (version.crc != 0 && Crypto::Crc32(bytes) != version.crc)
        throw Error("The bundle's CRC is not the expected one");
    BundleArchive received(std::move(bytes));
    if (version.hash.IsValid() && (received.Hash() != version.hash || received.Name() != version.name))
        throw Error("The server sent another bundle than the manifest lists");
    archive = std::move(received);
    if (version.hash.IsValid())
        KeepInCache();
}

/// A full disk costs a download the next time, and no more.
void BundleRequest::KeepInCache() const
{
    try {
        BundleCache().Store(*archive);
    } catch (const Error& error) {
        Log::Warning("The bundle {0} is not cached: {1}", version.name, error.what());
    }
}

} // namespace Engine
