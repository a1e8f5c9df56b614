/*
 * Finds, makes and caches assets by type and path. A request goes through the source's own cache
 * and files, then those of its fallbacks, and last to the built-in source, which alone also tries
 * the schemes. Loaders and makers come from tables shared by all sources, which the registration
 * macros fill during static initialisation. A loader may load further assets through its source,
 * so these methods can be entered again before the first load has returned.
 */
#include "engine/assets/AssetSource.h"

#include "engine/assets/Resources.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Strings.h"

#include <filesystem>

namespace Engine {

namespace {

/// Assets that refer to each other in a circle would otherwise load until the stack ran out.
constexpr int DeepestLoad = 24;
// Shared by all sources, since a circle may run through several. An asset enters the cache only
// after its loader returns, so the cache cannot break a circle.
int loadDepth = 0;

struct Loaders {
    // Equal keys keep the order of their registration, which is the order in which extensions are
    // tried.
    std::multimap<std::type_index, std::pair<std::string, Detail::AssetLoader>> byExtension;
    std::map<std::pair<std::type_index, std::string>, Detail::AssetMaker> byScheme;
};

Loaders& GetLoaders()
{
    // Built at first use, because registrations in other files may run before this file's own
    // globals are set up.
    static Loaders loaders;
    return loaders;
}

Ref<Asset> RunLoader(Detail::AssetLoader load, const AssetFile& file)
{
    ++loadDepth;
    // Set up before the depth check, so the count also drops when that check throws.
    const ScopeGuard leave([] { --loadDepth; });
    if (loadDepth > DeepestLoad)
        throw AssetError("{0}: assets refer to each other in a circle", file.path);
    try {
        return load(file);
    } catch (const std::exception& error) {
        const std::string message = error.what();
        // Puts the file's path in front unless the message already starts with it. A failure in a
        // nested asset thus collects the path of each file that led to it.
        throw message.starts_with(file.path) ? AssetError(message) : AssetError("{0}: {1}", file.path, message);
    }
}

// Keeps a name that the loader has already given, and passes an empty result through.
Ref<Asset> Named(Ref<Asset> asset, std::string name)
{
    if (asset && asset->Name().empty())
        asset->SetName(std::move(name));
    return asset;
}

Ref<Asset> LoadFromFile(AssetSource& source, std::type_index type, std::string_view path)
{
    const auto hash = path.find('#');
    const std::string base(path.substr(0, hash));
    const std::string fragment(hash == path.npos ? "" : path.substr(hash + 1));
    for (auto [entry, end] = GetLoaders().byExtension.equal_range(type); entry != end; ++entry) {
        const auto& [extension, load] = entry->second;
        // For "Art/Sheet#star" and ".png" this is "Art/Sheet.png", with the fragment "star". A
        // path that already ends with the extension is taken as it is.
        const std::string file = base.ends_with(extension) ? base : base + extension;
        if (source.Contains(file)) {
            // The first file that exists decides: if its loader returns nothing, no other
            // extension is tried.
            return Named(RunLoader(load, {source, file, fragment}),
                         fragment.empty() ? std::filesystem::path(file).stem().string() : fragment);
        }
    }
    return nullptr;
}

Ref<Asset> MakeFromScheme(std::type_index type, std::string_view path)
{
    const auto colon = path.find(':');
    const auto maker = GetLoaders().byScheme.find({type, std::string(path.substr(0, colon))});
    // Without a colon the lookup above used the whole path as a scheme, so its result must not
    // count.
    if (colon == path.npos || maker == GetLoaders().byScheme.end())
        return nullptr;
    return Named(maker->second(path.substr(colon + 1)), std::string(path.substr(colon + 1)));
}

} // namespace

Ref<Asset> AssetSource::Load(std::type_index type, std::string_view path)
{
    if (auto asset = TryLoad(type, path))
        return asset;
    throw AssetError("There is no asset \"{0}\".", path);
}

Ref<Asset> AssetSource::TryLoad(std::type_index type, std::string_view path)
{
    if (auto asset = TryLoadOwn(type, path))
        return asset;
    // Loops over a copy, because a loader that runs meanwhile may add a fallback.
    for (const auto& fallback : std::vector(fallbacks)) {
        // Asks a fallback only for its own assets, so two sources may be each other's fallback
        // without endless recursion. A destroyed one is skipped.
        if (auto asset = fallback ? fallback->TryLoadOwn(type, path) : nullptr)
            return asset;
    }
    AssetSource& builtIn = Resources::BuiltIn();
    // The built-in source must not ask itself again.
    return &builtIn == this ? nullptr : builtIn.TryLoad(type, path);
}

Ref<Asset> AssetSource::TryLoadOwn(std::type_index type, std::string_view path)
{
    std::pair key(type, std::string(path));
    // A destroyed asset tests false, so it is loaded anew and replaces its old entry.
    if (const auto cached = cache.find(key); cached != cache.end() && cached->second)
        return cached->second;

    Ref<Asset> asset = this == &Resources::BuiltIn() ? MakeFromScheme(type, path) : nullptr;
    if (!asset)
        asset = LoadFromFile(*this, type, path);
    // A miss is not remembered, so a file that appears later is found.
    if (asset)
        cache[std::move(key)] = asset;
    return asset;
}

void AssetSource::AddFallback(Weak<AssetSource> fallback)
{
    fallbacks.push_back(std::move(fallback));
}

void AssetSource::ReleaseUnused()
{
    // Letting go of one asset may leave those it used unused.
    while (std::erase_if(cache, [](const auto& entry) { return !entry.second->IsInUse(); }) > 0) {
    }
}

void AssetSource::Release(std::type_index type, std::string_view path)
{
    // The cache's own reference is the only one.
    const auto found = cache.find({type, std::string(path)});
    // Asks for the plain count, as `IsInUse` can be overridden to say more.
    if (found != cache.end() && found->second->ReferenceCount() == 1)
        cache.erase(found);
}

void AssetSource::ReleaseAll()
{
    cache.clear();
}

void AssetSource::DestroyAssets()
{
    // Empties the cache before destroying anything, so code that runs on destruction cannot
    // disturb the loop.
    for (const auto& [key, asset] : std::exchange(cache, {}))
        asset->Destroy();
}

std::string AssetFile::ReadBytes() const
{
    if (auto bytes = source.Read(path))
        return std::move(*bytes);
    // Starts with the path, so `RunLoader` does not add it again.
    throw AssetError("{0}: the file cannot be read", path);
}

bool Detail::RegisterAssetLoader(std::type_index type, std::string_view extensions, AssetLoader load)
{
    for (const std::string& extension : SplitWords(extensions))
        GetLoaders().byExtension.emplace(type, std::pair(extension, load));
    return true;
}

bool Detail::RegisterAssetScheme(std::type_index type, std::string_view scheme, AssetMaker make)
{
    // The first maker for a type and scheme stays; a second registration changes nothing and
    // returns false.
    return GetLoaders().byScheme.emplace(std::pair(type, std::string(scheme)), make).second;
}

} // namespace Engine
