#pragma once

#include "engine/assets/Asset.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

/// A place that assets are loaded from, such as a folder or a bundle. It loads each asset once.
///
/// A path is "UI/Frames/Dialog" (the extension may be left out), "Art/Sheet#star" for one of several assets in a
/// file, or "emoji:🍎" for an asset that is made on demand. What a source lacks is looked for in its fallbacks and
/// then in the built-in resources.
class AssetSource : public Object {
public:
    /// Throws `AssetError` when the asset is missing or malformed.
    template<typename T>
    Ref<T> Load(std::string_view path)
    {
        return static_cast<T*>(Load(typeid(T), path).Get());
    }

    /// Empty when the asset is missing; throws `AssetError` when it is malformed.
    template<typename T>
    Ref<T> TryLoad(std::string_view path)
    {
        return static_cast<T*>(TryLoad(typeid(T), path).Get());
    }

    Ref<Asset> Load(std::type_index type, std::string_view path);
    Ref<Asset> TryLoad(std::type_index type, std::string_view path);

    virtual bool Contains(std::string_view file) const = 0;
    /// A file's bytes; nothing when it is missing.
    virtual std::optional<std::string> Read(std::string_view file) const = 0;
    /// The sorted paths of all files below a folder; of all files when that is empty.
    virtual std::vector<std::string> List(std::string_view folder = {}) const = 0;

    void AddFallback(Weak<AssetSource> fallback);
    /// Forgets the assets that nobody else holds.
    void ReleaseUnused();
    /// Forgets one asset that no other handle holds, so that its memory goes now. Unlike the sweep it also lets go of a
    /// template, whose original's components may be in use unseen: ask it only for one whose original nobody reads.
    template<typename T>
    void Release(std::string_view path)
    {
        Release(typeid(T), path);
    }
    void Release(std::type_index type, std::string_view path);
    /// Forgets all assets; those in use live on.
    void ReleaseAll();
    /// Destroys all assets, so that their handles test false.
    void DestroyAssets();

private:
    Ref<Asset> TryLoadOwn(std::type_index type, std::string_view path);

    std::map<std::pair<std::type_index, std::string>, Ref<Asset>> cache;
    std::vector<Weak<AssetSource>> fallbacks;
};

/// What a loader is given. It loads whatever else it needs through `source`.
struct AssetFile {
    AssetSource& source;
    /// With its extension, without the fragment.
    std::string path;
    /// What followed "#" in the requested path.
    std::string fragment;

    std::string ReadBytes() const;
};

namespace Detail {
using AssetLoader = Ref<Asset> (*)(const AssetFile&);
using AssetMaker = Ref<Asset> (*)(std::string_view);
bool RegisterAssetLoader(std::type_index type, std::string_view extensions, AssetLoader load);
bool RegisterAssetScheme(std::type_index type, std::string_view scheme, AssetMaker make);
} // namespace Detail

} // namespace Engine

/// `REGISTER_ASSET_LOADER(Sprite, ".svg .png", LoadSprite);` with `Ref<Sprite> LoadSprite(const AssetFile&)`, which
/// throws when the file is malformed and returns nothing when it lacks the fragment.
#define REGISTER_ASSET_LOADER(Type, extensions, load)                                                                  \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(assetLoader, __COUNTER__) =                                  \
        ::Engine::Detail::RegisterAssetLoader(typeid(Type), extensions,                                                \
                                              [](const ::Engine::AssetFile& file)                                      \
                                                  -> ::Engine::Ref<::Engine::Asset> { return load(file); })

/// `REGISTER_ASSET_SCHEME(Sprite, "emoji", MakeEmoji);` with `Ref<Sprite> MakeEmoji(std::string_view)`.
#define REGISTER_ASSET_SCHEME(Type, scheme, make)                                                                      \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(assetScheme, __COUNTER__) =                                  \
        ::Engine::Detail::RegisterAssetScheme(                                                                         \
            typeid(Type), scheme, [](std::string_view name) -> ::Engine::Ref<::Engine::Asset> { return make(name); })
