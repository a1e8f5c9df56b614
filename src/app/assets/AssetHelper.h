#pragma once

#include "app/Prelude.h"
#include "app/core/ExternalServerDefine.h"
#include "framework/data/SecureString.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Verant::Pomlet {

class Configuration;

/// The fixed names of the asset system, and where its secrets and servers come from.
namespace AssetHelper {

inline constexpr std::string_view AssetBundleManifestHashName = "manifest_hash";
inline constexpr std::string_view AssetBundleSizeManifestName = "AssetSize";
inline constexpr std::string_view AssetBundleCrcManifestName = "AssetCrc";

/// The folder of the enciphered bundles' file cache.
std::filesystem::path CacheAssetPath();
/// "Android" on every platform: the bundles are the same.
std::string GetAssetBundleFolderName();
std::string GetEncryptAssetBundleFolderName();

/// The asset password of the deployment's configuration. It is a setting; no password ships with the client.
Trellis::SecureString GetPassword(const Configuration& configuration);
/// The server entries of the deployment's configuration.
const std::vector<ExternalServerDefine::Server>& LoadServerList(const Configuration& configuration);

} // namespace AssetHelper

} // namespace Verant::Pomlet
