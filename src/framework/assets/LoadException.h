#pragma once

#include "framework/Prelude.h"

#include <cstdint>
#include <string>

namespace Trellis {

/// Why an asset could not be delivered. The number is what the player sees as the code of the asset error popup.
enum class ErrorType {
    DownloadError = 0,      ///< A download failed without an HTTP status from 400 to 599.
    ClientError = 1,        ///< A download failed with a status from 400 to 499.
    ServerError = 2,        ///< A download failed with a status from 500 to 599.
    MissingManifest = 3,    ///< The version file or the bundle manifest could not be loaded.
    MissingAssetBundle = 4, ///< A load was asked of a bundle that is not in memory.
    NotFoundAsset = 5,      ///< The bundle holds no such asset, or none of the requested type.
};

/// One asset failure, as it is reported on the error streams. Loads never throw it to their callers.
class LoadException : public Error {
public:
    /// A failed download or manifest: the status is 0 when no answer arrived.
    LoadException(ErrorType error, std::int64_t httpStatusCode, std::string assetBundle, const std::string& inner);
    /// A failed load out of a bundle that is in memory.
    LoadException(ErrorType error, std::string assetBundle, std::string asset, const std::string& inner);

    ErrorType Error() const { return error; }
    /// -1 for a failed load out of a bundle in memory.
    std::int64_t HttpStatusCode() const { return httpStatusCode; }
    const std::string& AssetBundle() const { return assetBundle; }
    const std::string& Asset() const { return asset; }
    const std::string& InnerMessage() const { return inner; }

private:
    ErrorType error;
    std::int64_t httpStatusCode;
    std::string assetBundle;
    std::string asset;
    std::string inner;
};

/// The error type of a failed download by its HTTP status.
ErrorType ErrorTypeOfStatus(std::int64_t status);

} // namespace Trellis
