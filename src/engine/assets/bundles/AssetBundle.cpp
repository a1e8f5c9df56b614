/*
 * Loads assets from a bundle archive, matching paths and names in any case through a map from
 * lower-cased paths to the spelled ones. A global list of weak references knows the bundles in
 * memory. Each new bundle uses it to link itself with its dependencies and dependents as
 * fallbacks, and the static methods use it to reach every bundle at once.
 */
#include "engine/assets/bundles/AssetBundle.h"

#include "engine/core/Global.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

struct LoadedBundles {
    std::vector<Weak<AssetBundle>> bundles;
};

} // namespace

AssetBundle::AssetBundle(BundleArchive bundleArchive) : archive(std::move(bundleArchive))
{
    for (const std::string& path : archive.Paths())
        pathsByLowerCase[ToLower(path)] = path;

    auto& loaded = Global<LoadedBundles>().bundles;
    // References to destroyed bundles test as empty. They must go before the loop below, which
    // dereferences each entry without a check.
    std::erase_if(loaded, [](const Weak<AssetBundle>& bundle) { return !bundle; });
    for (const Weak<AssetBundle>& other : loaded)
        LinkWith(*other);
    // Added after the loop, so that the bundle is not linked with itself.
    loaded.emplace_back(this);
}

void AssetBundle::UnloadAll(LoadedAssets assets)
{
    // The list is taken out and left empty before the first bundle is destroyed, so the loop walks
    // a list that no one else can reach.
    for (const Weak<AssetBundle>& bundle : std::exchange(Global<LoadedBundles>().bundles, {})) {
        if (bundle)
            bundle->Unload(assets);
    }
}

void AssetBundle::ReleaseUnusedInAll()
{
    for (const Weak<AssetBundle>& bundle : Global<LoadedBundles>().bundles) {
        if (bundle)
            bundle->ReleaseUnused();
    }
}

/// Bundles arrive in any order, so either of the two may be the one that waited.
void AssetBundle::LinkWith(AssetBundle& other)
{
    if (DependsOn(other))
        AddFallback(&other);
    if (other.DependsOn(*this))
        other.AddFallback(this);
}

bool AssetBundle::DependsOn(const AssetBundle& other) const
{
    return std::ranges::count(archive.Dependencies(), other.Name()) > 0;
}

std::vector<std::string> AssetBundle::AssetPaths() const
{
    std::vector<std::string> paths;
    paths.reserve(pathsByLowerCase.size());
    for (const auto& [lowerCase, path] : pathsByLowerCase)
        paths.push_back(lowerCase);
    return paths;
}

std::vector<std::string> AssetBundle::PathsNamed(std::string_view name) const
{
    std::vector<std::string> paths;
    paths.reserve(pathsByLowerCase.size());
    for (const auto& [lowerCase, path] : pathsByLowerCase) {
        // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the file
        // name. For "UI/Talk.localize.txt" start is 3, the stem is "Talk.localize" and the result
        // is "UI/Talk.localize".
        const std::size_t start = path.rfind('/') + 1;
        const std::string_view file = std::string_view(path).substr(start);
        const std::string_view stem = file.substr(0, file.rfind('.'));
        if (EqualsIgnoringCase(stem, name))
            paths.push_back(path.substr(0, start + stem.size()));
    }
    return paths;
}

Ref<Asset> AssetBundle::LoadAsset(std::type_index type, std::string_view name)
{
    // Files in different folders, or with different extensions, can share a name. A path that
    // gives no asset of this type is passed over for the next, in the order of the lower-cased
    // paths.
    for (const std::string& path : PathsNamed(name)) {
        if (Ref<Asset> asset = TryLoad(type, path))
            return asset;
    }
    return nullptr;
}

void AssetBundle::Unload(LoadedAssets assets)
{
    if (assets == LoadedAssets::Destroy)
        DestroyAssets();
    else
        ReleaseAll();
    Destroy();
}

bool AssetBundle::Contains(std::string_view file) const
{
    return pathsByLowerCase.contains(ToLower(file));
}

std::optional<std::string> AssetBundle::Read(std::string_view file) const
{
    const auto found = pathsByLowerCase.find(ToLower(file));
    if (found == pathsByLowerCase.end())
        return std::nullopt;
    return archive.Read(found->second);
}

std::vector<std::string> AssetBundle::List(std::string_view folder) const
{
    // The slash keeps the folder "ui" from matching "uifont/a.txt". An empty folder gives an empty
    // prefix, which every path starts with.
    const std::string prefix = folder.empty() ? "" : ToLower(folder) + '/';
    std::vector<std::string> paths = archive.Paths();
    std::erase_if(paths, [&](const std::string& path) { return !ToLower(path).starts_with(prefix); });
    return paths;
}

} // namespace Engine
