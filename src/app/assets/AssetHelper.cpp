/*
 * Derives the asset system's fixed names and cache path, and passes on the password and server
 * list that the given configuration holds, keeping no state of its own.
 */
#include "app/assets/AssetHelper.h"

#include "app/core/Configuration.h"
#include "engine/core/Files.h"

namespace Verant::Pomlet::AssetHelper {

std::filesystem::path CacheAssetPath()
{
    return Files::FolderPath(Files::Folder::Cache) / "assets";
}

std::string GetAssetBundleFolderName()
{
    return "Android";
}

// The prefix sets the enciphered bundles' folder apart from the plain one: "EAndroid" beside
// "Android".
std::string GetEncryptAssetBundleFolderName()
{
    return "E" + GetAssetBundleFolderName();
}

Trellis::SecureString GetPassword(const Configuration& configuration)
{
    return Trellis::SecureString(configuration.Password());
}

const std::vector<ExternalServerDefine::Server>& LoadServerList(const Configuration& configuration)
{
    return configuration.ServerDefine().List();
}

} // namespace Verant::Pomlet::AssetHelper
