#pragma once

#include "app/Prelude.h"
#include "engine/core/OrderedMap.h"
#include "framework/assets/AssetWaiter.h"

#include <map>
#include <optional>

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

/// The kinds of item icons; each lies in its own family of thumbnail bundles.
enum class IconType {
    Unknown = 0,
    System = 1,
    Fashion = 2,
    Island = 3,
    Fruit = 4,
    Medicine = 5,
    MedicineSilhouette = 6,
    Food = 7,
    TrimmedFood = 8,
    Pomlet = 9,
    PomletFashion = 10,
    FashionNoBg = 11,
    IslandNoBg = 12,
    PomletFashionNoBg = 13,
    ProfDeco = 14,
};

enum class IconSize { S = 0, M = 1, L = 2 };

/// Loads item icons by kind, size and item id, and keeps the small ones until the next scene:
///
///     assets.Sprite().LoadIconAsync(IconType::Fashion, IconSize::S, "1000-1-001-F")
///         .Subscribe(this, [this](const Ref<Sprite>& icon) { image->SetSprite(icon); });
///
/// A malformed id, `Unknown`, or a failed load yields null.
class SpriteWaiter final : public Trellis::AssetWaiter<Sprite> {
public:
    SpriteWaiter();

    Observable<Ref<Sprite>> LoadIconAsync(IconType type, IconSize iconSize, std::string_view id,
                                          std::string_view variant = {});

    /// Null when that size is not cached.
    const OrderedMap<std::string, Ref<Sprite>>* GetCache(IconSize iconSize) const;
    void SetCache(IconSize iconSize, const std::string& key, Ref<Sprite> sprite);
    /// Empties the caches, which go on caching.
    void Compress();
    /// Removes the caches: nothing is cached any more.
    void Clear() { caches.clear(); }

    /// Where an icon lies: bundle, asset and cache key; nothing for a malformed id or `Unknown`.
    struct IconLocation {
        std::string bundle;
        std::string asset;
        std::string cacheKey;
    };
    static std::optional<IconLocation> Locate(IconType type, IconSize iconSize, std::string_view id);

private:
    std::map<IconSize, OrderedMap<std::string, Ref<Sprite>>> caches;
};

} // namespace Verant::Pomlet
