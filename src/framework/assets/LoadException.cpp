/*
 * Builds the message of an asset failure from its type, names and cause, and sorts HTTP statuses
 * into download error types.
 */
#include "framework/assets/LoadException.h"

#include "engine/core/EnumNames.h"

namespace Trellis {

// The base class is initialised before the members, so the message is formatted while `bundle` is
// still whole; moving it afterwards is fine.
LoadException::LoadException(ErrorType type, std::int64_t status, std::string bundle, const std::string& innerMessage)
    : Engine::Error("AssetLoadError : {0}\n status : {1}\n name : {2}\n {3}", EnumName(type), status, bundle,
                    innerMessage),
      error(type),
      httpStatusCode(status),
      assetBundle(std::move(bundle)),
      inner(innerMessage)
{}

LoadException::LoadException(ErrorType type, std::string bundle, std::string assetName, const std::string& innerMessage)
    : Engine::Error("AssetLoadError : {0}\n name : {1}.{2}\n {3}", EnumName(type), bundle, assetName, innerMessage),
      error(type),
      httpStatusCode(-1),
      assetBundle(std::move(bundle)),
      asset(std::move(assetName)),
      inner(innerMessage)
{}

// 404 gives `ClientError` and 503 `ServerError`; 0 and 302 fall through to `DownloadError`.
ErrorType ErrorTypeOfStatus(std::int64_t status)
{
    if (status >= 400 && status <= 499)
        return ErrorType::ClientError;
    if (status >= 500 && status <= 599)
        return ErrorType::ServerError;
    return ErrorType::DownloadError;
}

} // namespace Trellis
