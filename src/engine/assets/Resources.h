#pragma once

#include "engine/assets/AssetSource.h"

#include <filesystem>

/// The assets that ship with the client, by resource path: content/builtin and what the build makes of it.
namespace Engine::Resources {

AssetSource& BuiltIn();

/// The project's content folder, found from the place of the running program.
std::filesystem::path ContentFolder();
/// The folder that the program was built into. Generated resources are in "builtin" there, bundles in "remote".
std::filesystem::path BuildFolder();
/// The bundles that ship with the program, laid out as the asset server serves them. Whatever their version, they are
/// also found in the folder `ShippedBundleAlias` there.
std::filesystem::path ShippedBundleFolder();
inline constexpr std::string_view ShippedBundleAlias = "AssetBundles";

/// Throws `AssetError` when the asset is missing or malformed.
template<typename T>
Ref<T> Load(std::string_view path)
{
    return BuiltIn().Load<T>(path);
}

/// Empty when the asset is missing.
template<typename T>
Ref<T> TryLoad(std::string_view path)
{
    return BuiltIn().TryLoad<T>(path);
}

} // namespace Engine::Resources
