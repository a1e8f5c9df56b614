#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/assets/bundles/BundleArchive.h"

namespace Engine {

/// A bundle in memory, from which assets are loaded. Paths and names match in any case. What one of its assets refers
/// to is looked for in the bundle, in those of its dependencies that are in memory, and in the built-in resources.
class AssetBundle final : public AssetSource {
public:
    enum class LoadedAssets { Keep, Destroy };

    explicit AssetBundle(BundleArchive archive);

    /// Unloads every bundle that is in memory.
    static void UnloadAll(LoadedAssets assets);
    /// Forgets, in every bundle that is in memory, the assets that nobody else holds, as `ReleaseUnused` does for one.
    static void ReleaseUnusedInAll();

    const std::string& Name() const { return archive.Name(); }

    /// The paths of its files, in lower case and sorted.
    std::vector<std::string> AssetPaths() const;

    /// Whether some file, in whichever folder, has that name without its extension.
    bool HasAsset(std::string_view name) const { return !PathsNamed(name).empty(); }

    /// The asset of that type whose file has that name. Empty if there is none; throws `AssetError` if it is malformed.
    Ref<Asset> LoadAsset(std::type_index type, std::string_view name);

    template<typename T>
    Ref<T> LoadAsset(std::string_view name)
    {
        return static_cast<T*>(LoadAsset(typeid(T), name).Get());
    }

    /// Destroys the bundle, and with it the assets that were loaded from it if asked to.
    void Unload(LoadedAssets assets);

    bool Contains(std::string_view file) const override;
    std::optional<std::string> Read(std::string_view file) const override;
    std::vector<std::string> List(std::string_view folder = {}) const override;

private:
    void LinkWith(AssetBundle& other);
    bool DependsOn(const AssetBundle& other) const;

    /// Without their extensions, as the author spelled them.
    std::vector<std::string> PathsNamed(std::string_view name) const;

    BundleArchive archive;
    std::map<std::string, std::string> pathsByLowerCase;
};

} // namespace Engine
