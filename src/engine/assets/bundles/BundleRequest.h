#pragma once

#include "engine/assets/bundles/BundleArchive.h"
#include "engine/net/Http.h"

#include <cstdint>
#include <future>
#include <optional>
#include <string>

namespace Engine {

/// Which bundle a request must end with.
struct BundleVersion {
    std::string name;
    /// Without a valid one any whole bundle is taken, and the cache is left out.
    Hash128 hash = {};
    /// The CRC-32 of the file; 0 skips that check.
    std::uint32_t crc = 0;
};

/// Fetches one bundle, to be polled: from the disk cache if that version is there, else over HTTP and into the cache.
/// A download that is cut, damaged or another version fails and is never kept. It is checked and cached on the engine's
/// workers, so that many downloads do not queue up on the main thread. Destruction aborts it.
class BundleRequest {
public:
    explicit BundleRequest(HttpRequest request, BundleVersion version = {});

    /// Takes in the download if it has ended, and tells whether the request is over.
    bool Poll();

    /// The rest is for when it is over. It has either an archive or an error text.
    std::optional<BundleArchive>& Archive() { return archive; }
    const std::string& ErrorText() const { return errorText; }

    /// The HTTP status: 200 from the cache and for a damaged body, 0 without an answer.
    int Status() const { return status; }

private:
    struct Checked {
        std::optional<BundleArchive> archive;
        std::string errorText;
    };

    static Checked Check(std::string bytes, const BundleVersion& version);
    static void KeepInCache(const BundleArchive& archive);

    BundleVersion version;
    std::optional<HttpTransfer> transfer;
    std::future<Checked> checking;
    std::optional<BackgroundWork> checkingWork;
    std::optional<BundleArchive> archive;
    std::string errorText;
    int status = 0;
};

} // namespace Engine
