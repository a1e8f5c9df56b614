#pragma once

#include "framework/Prelude.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class BundleManifest;
}

namespace Trellis {

class SecureString;

/// The size of each bundle of a version, in bytes, from its "name size" lines.
class AssetBundleSizeManifest {
public:
    explicit AssetBundleSizeManifest(std::map<std::string, std::int64_t, std::less<>> sizes) : size(std::move(sizes)) {}
    /// Throws an Error for a line without a blank or with a value that is not a number.
    static AssetBundleSizeManifest Parse(std::string_view body);

    /// 0, with a warning, for a bundle that it does not list.
    std::int64_t GetSize(std::string_view bundle) const;

private:
    std::map<std::string, std::int64_t, std::less<>> size;
};

/// The CRC-32 of each bundle of a version. 0 means "do not check".
class AssetBundleCrcManifest {
public:
    explicit AssetBundleCrcManifest(std::map<std::string, std::uint32_t, std::less<>> crcs) : crc(std::move(crcs)) {}
    static AssetBundleCrcManifest Parse(std::string_view body);

    std::uint32_t GetCrc(std::string_view bundle) const;

private:
    std::map<std::string, std::uint32_t, std::less<>> crc;
};

/// Fetches what describes a published set of bundles. Failures are thrown through the tasks.
namespace ManifestHelper {

/// The name of the version folder: the file named after the version below `baseUrl`, or the default one when that
/// is missing. Throws when neither can be fetched, or when the body is not a safe folder name.
Task<std::string> LoadManifestHash(std::string baseUrl, std::string version, std::string fileName);

/// The manifest bundle at that address; none for an empty name.
Task<std::shared_ptr<const BundleManifest>> LoadManifestAsync(std::string baseUrl, std::string fileName);
Task<std::shared_ptr<const BundleManifest>> LoadManifestAsync(std::string baseUrl, std::string fileName,
                                                              SecureString password);

Task<std::optional<AssetBundleSizeManifest>> LoadSizeManifestAsync(std::string baseUrl, std::string fileName);
Task<std::optional<AssetBundleSizeManifest>> LoadSizeManifestAsync(std::string baseUrl, std::string fileName,
                                                                   SecureString password);
Task<std::optional<AssetBundleCrcManifest>> LoadCrcManifestAsync(std::string baseUrl, std::string fileName);
Task<std::optional<AssetBundleCrcManifest>> LoadCrcManifestAsync(std::string baseUrl, std::string fileName,
                                                                 SecureString password);

/// Reads text that may begin with a byte-order mark: UTF-8 is dropped, UTF-16 is converted.
std::string DecodeText(std::string bytes);

} // namespace ManifestHelper

} // namespace Trellis
