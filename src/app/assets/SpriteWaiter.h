#pragma once

#include "app/Prelude.h"
#include "app/assets/IconType.h"
#include "engine/core/OrderedMap.h"
#include "framework/assets/AssetWaiter.h"

#include <map>
#include <optional>

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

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
