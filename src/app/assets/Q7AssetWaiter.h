#pragma once

#include "app/Prelude.h"
#include "framework/assets/AssetCacheWaiter.h"

namespace Verant::Pomlet {

/// The bundle of an item below its kind's key: "a-b/a-b-c-d" for the id "a-b-c-d"; empty unless it has four parts.
std::string ItemBundleName(std::string_view itemId);

/// Items by id that are kept once delivered: the player's own avatar and island items, and animation clips.
///
///     assets.SelfPotItem().LoadAsync("4000-1-001-P").Subscribe(this, [this](const Ref<Template>& item) { ... });
///
/// Asked with a bundle and a clip name, it loads that clip: `PomletAnimation().LoadAsync("1-1-1", "idle")`.
template<typename T>
class Q7AssetCacheWaiter final : public Trellis::AssetCacheWaiter<T> {
public:
    using Base = Trellis::AssetCacheWaiter<T>;
    using Base::LoadAsync;

    Q7AssetCacheWaiter(std::string_view key, int cacheCount) : Base(key, cacheCount) {}

    /// Yields the item's asset, or null for an empty or malformed id or any failure; at once when it is cached.
    Observable<Ref<T>> LoadAsync(std::string_view itemId) override
    {
        if (itemId.empty())
            return Observable<Ref<T>>::Return(nullptr);
        if (Ref<T> cached = FindCache(itemId))
            return Observable<Ref<T>>::Return(cached);
        return Base::LoadAsync(ToAssetBundleName(itemId), itemId);
    }

    /// The item's bundle below the key: "a-b/a-b-c-d"; empty unless the id has four parts.
    static std::string ToAssetBundleName(std::string_view itemId) { return ItemBundleName(itemId); }

    /// The item's asset as an earlier load of the same id delivered it.
    Ref<T> FindCache(std::string_view itemId) const override
    {
        return this->FindCached(this->Key() + ToLower(ItemBundleName(itemId)) + "/" + ToLower(itemId));
    }

protected:
    std::string CacheKey(std::string_view bundle, std::string_view asset) const override
    {
        return this->Key() + ToLower(bundle) + "/" + std::string(asset);
    }
};

/// Items by id that are not kept, such as other players' outfits; it first looks into the cache of the same kind of
/// item (`other`), which holds the player's own.
template<typename T>
class Q7AssetWaiter final : public Trellis::AssetWaiter<T> {
public:
    using Base = Trellis::AssetWaiter<T>;
    using Base::LoadAsync;

    explicit Q7AssetWaiter(std::string_view key, Ref<Q7AssetCacheWaiter<T>> other = nullptr)
        : Base(key), other(std::move(other))
    {}

    /// Yields the item's asset, or null for an id without four parts or any failure.
    Observable<Ref<T>> LoadAsync(std::string_view itemId) override
    {
        const std::string bundle = ItemBundleName(itemId);
        if (bundle.empty())
            return Observable<Ref<T>>::Return(nullptr);
        if (other) {
            if (Ref<T> cached = other->FindCache(itemId))
                return Observable<Ref<T>>::Return(cached);
        }
        return Base::LoadAsync(bundle, itemId);
    }

private:
    Ref<Q7AssetCacheWaiter<T>> other;
};

} // namespace Verant::Pomlet
