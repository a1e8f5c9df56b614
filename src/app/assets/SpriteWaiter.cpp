/*
 * Turns an icon's kind, size and item id into a bundle and an asset name, loads the sprite and
 * remembers it by size. LoadIconAsync asks the cache of the size first, then Locate, which checks
 * the id's shape and builds the names without touching any state, and then the inherited
 * LoadAsync, whose result passes through SetCache on its way to the subscriber. The keys present
 * in `caches` decide which sizes are remembered at all.
 */
#include "app/assets/SpriteWaiter.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"

namespace Verant::Pomlet {

namespace {

constexpr std::string_view IconAssetName = "{0}_l";
constexpr std::string_view NoBackgroundAssetName = "{0}_i";
constexpr std::string_view DecorationAssetName = "0006-1-1-FN_l";
constexpr std::string_view DecorationIconPath = "system/thumbs/0006-1";

/// The same prefix for every size, but that the two medicines have no middle size.
std::optional<std::string> IconPath(IconType type, IconSize size)
{
    // Refused before the switch, so that a medicine of middle size gets no prefix and Locate can
    // answer with nothing.
    const bool medicine = type == IconType::Medicine || type == IconType::MedicineSilhouette;
    if (medicine && size == IconSize::M)
        return std::nullopt;
    switch (type) {
    case IconType::System:
        return "system/thumbs/";
    case IconType::Fashion:
    case IconType::FashionNoBg:
        return "fashion/thumbs/";
    case IconType::Island:
    case IconType::IslandNoBg:
        return "pot/thumbs/";
    case IconType::Fruit:
        return "fruit/thumbs/";
    case IconType::Medicine:
        return "medicine/thumbs/";
    case IconType::MedicineSilhouette:
        return "medicinesilhouette/thumbs/";
    case IconType::Food:
    case IconType::TrimmedFood:
        return "food/thumbs/";
    case IconType::Pomlet:
        return "pomlet/thumbnail/";
    case IconType::PomletFashion:
    case IconType::PomletFashionNoBg:
        return "pomletfashion/thumbs/";
    // Unknown has no place, and Locate takes the decoration's from a constant instead of a prefix.
    case IconType::Unknown:
    case IconType::ProfDeco:
        break;
    }
    return std::nullopt;
}

// Anything but L gets the small suffix; M does not come this far, because Locate gives up first
// when IconPath has no prefix.
std::string MedicineAssetName(IconType type, IconSize size)
{
    const bool large = size == IconSize::L;
    if (type == IconType::Medicine)
        return large ? "{0}_ol" : "{0}_os";
    return large ? "{0}_sl" : "{0}_ss";
}

} // namespace

SpriteWaiter::SpriteWaiter()
{
    // Indexing creates the empty entry, and the entry's presence is what turns caching on for the
    // small size.
    caches[IconSize::S];
}

std::optional<SpriteWaiter::IconLocation> SpriteWaiter::Locate(IconType type, IconSize size, std::string_view id)
{
    const std::vector<std::string> parts = Split(id, "-");
    const std::string itemId(id);
    switch (type) {
    case IconType::System:
    case IconType::Fashion:
    case IconType::Island:
    case IconType::Fruit:
    case IconType::Food:
    case IconType::PomletFashion:
        if (parts.size() != 4)
            return std::nullopt;
        // The bundle takes the first two parts of the id and the asset all four: Fashion
        // "1000-1-001-F" gives bundle "fashion/thumbs/1000-1" and asset "1000-1-001-F_l". The
        // dereference relies on IconPath having a prefix for these kinds at every size.
        return IconLocation{*IconPath(type, size) + parts[0] + "-" + parts[1], Format(IconAssetName, itemId), itemId};
    case IconType::TrimmedFood:
    case IconType::FashionNoBg:
    case IconType::IslandNoBg:
    case IconType::PomletFashionNoBg: {
        if (parts.size() != 4)
            return std::nullopt;
        const std::string asset = Format(NoBackgroundAssetName, itemId);
        return IconLocation{*IconPath(type, size) + parts[0] + "-" + parts[1], asset, asset};
    }
    case IconType::Medicine:
    case IconType::MedicineSilhouette: {
        const std::optional<std::string> path = IconPath(type, size);
        if (parts.size() != 4 || !path)
            return std::nullopt;
        const std::string asset = Format(MedicineAssetName(type, size), itemId);
        // Medicines have a bundle for each id, not for its first two parts. Just the bundle is
        // lowercased: "1000-1-001-F" lies in "medicine/thumbs/1000-1-001-f", while its small asset
        // stays "1000-1-001-F_os".
        return IconLocation{ToLower(*path + itemId), asset, asset};
    }
    case IconType::Pomlet:
        if (parts.size() != 3)
            return std::nullopt;
        // The id is in the bundle name alone and the asset is called the same for every id, so the
        // cache key has to be the id: keyed by asset, all of them would share one entry.
        return IconLocation{*IconPath(type, size) + itemId, size == IconSize::L ? "thumbnail_l" : "thumbnail", itemId};
    case IconType::ProfDeco:
        if (parts.size() != 4)
            return std::nullopt;
        return IconLocation{ToLower(DecorationIconPath), std::string(DecorationAssetName),
                            std::string(DecorationAssetName)};
    case IconType::Unknown:
        break;
    }
    return std::nullopt;
}

Observable<Ref<Sprite>> SpriteWaiter::LoadIconAsync(IconType type, IconSize iconSize, std::string_view id,
                                                    std::string_view variant)
{
    if (type == IconType::Unknown)
        return Observable<Ref<Sprite>>::Return(nullptr);
    // A size without a cache entry gives null here and goes straight on to loading.
    if (const auto* cache = GetCache(iconSize)) {
        if (const Ref<Sprite>* cached = cache->Find(std::string(id)))
            return Observable<Ref<Sprite>>::Return(*cached);
    }
    const std::optional<IconLocation> location = Locate(type, iconSize, id);
    if (!location)
        return Observable<Ref<Sprite>>::Return(nullptr);
    // The cache is filled when the load ends, so two requests for one icon made before that both
    // load. The weak reference lets a load outlast the waiter: the sprite still reaches the
    // subscriber and is just not cached.
    return LoadAsync(location->bundle, location->asset, variant)
        .Select([waiter = Weak(this), iconSize, key = location->cacheKey](const Ref<Sprite>& sprite) {
            if (waiter)
                waiter->SetCache(iconSize, key, sprite);
            return sprite;
        });
}

const OrderedMap<std::string, Ref<Sprite>>* SpriteWaiter::GetCache(IconSize iconSize) const
{
    const auto found = caches.find(iconSize);
    return found == caches.end() ? nullptr : &found->second;
}

// Does nothing for a size without an entry, which also covers a load that ends after Clear.
void SpriteWaiter::SetCache(IconSize iconSize, const std::string& key, Ref<Sprite> sprite)
{
    const auto found = caches.find(iconSize);
    if (found == caches.end())
        return;
    // The old entry goes first, so that a key cached again is inserted anew instead of overwritten
    // in place.
    found->second.Remove(key);
    found->second.Set(key, std::move(sprite));
}

void SpriteWaiter::Compress()
{
    // Empties each map but leaves its key in `caches`; erasing the key would stop the caching of
    // that size.
    for (auto& [size, cache] : caches)
        cache.Clear();
}

} // namespace Verant::Pomlet
