#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Strings.h"
#include "framework/assets/AssetWaiter.h"

namespace Trellis {

/// A waiter that keeps what it delivered, so that asking again answers at once. `Compress` trims it to its count,
/// oldest first. An asset that the engine destroyed meanwhile is loaded again.
template<typename T>
class AssetCacheWaiter : public AssetWaiter<T> {
public:
    AssetCacheWaiter(std::string_view key, int compressCount) : AssetWaiter<T>(key), compressCount(compressCount) {}

    Observable<Ref<T>> LoadAsync(std::string_view name) override
    {
        if (Ref<T> cached = FindCache(name))
            return Observable<Ref<T>>::Return(cached);
        return AssetWaiter<T>::LoadAsync(name);
    }

    Observable<Ref<T>> LoadAsync(std::string_view bundle, std::string_view asset,
                                 std::string_view variant = {}) override
    {
        if (Ref<T> cached = FindCached(CacheKey(bundle, ToLower(asset))))
            return Observable<Ref<T>>::Return(cached);
        return AssetWaiter<T>::LoadAsync(bundle, asset, variant);
    }

    /// What an earlier load by that one name delivered, if the engine has not destroyed it.
    virtual Ref<T> FindCache(std::string_view name) const { return FindCached(CacheKey(name, ToLower(name))); }

    /// The cached asset under exactly that key, if the engine has not destroyed it.
    Ref<T> FindCached(const std::string& cacheKey) const
    {
        const Ref<T>* cached = cache.Find(cacheKey);
        return cached && *cached && !(*cached)->IsDestroyed() ? *cached : nullptr;
    }

    void Compress()
    {
        while (static_cast<int>(cache.size()) > compressCount)
            cache.Remove(cache.begin()->first);
    }

    void Clear() { cache.Clear(); }
    std::size_t CacheCount() const { return cache.size(); }

    void Dispose() override
    {
        Clear();
        AssetWaiter<T>::Dispose();
    }

protected:
    virtual std::string CacheKey(std::string_view bundle, std::string_view asset) const
    {
        return std::string(bundle) + "/" + std::string(asset);
    }

    /// Stores what arrives under its full bundle name and its own name, both in lower case.
    Ref<T> GetAsset(const std::string& bundle, const Ref<Object>& object) override
    {
        if (!object)
            return nullptr;
        Ref<T> asset = CastAsset(object);
        cache.Remove(bundle + "/" + ToLower(NameOf(*asset)));
        cache.Set(bundle + "/" + ToLower(NameOf(*asset)), asset);
        return asset;
    }

    /// Throws for an object of another type, which answers its request with null.
    virtual Ref<T> CastAsset(const Ref<Object>& object) const
    {
        T* asset = dynamic_cast<T*>(object.Get());
        if (!asset)
            throw Error("The asset is not of the type that was asked for");
        return asset;
    }

private:
    static std::string NameOf(const T& asset)
    {
        if constexpr (requires { asset.Name(); })
            return std::string(asset.Name());
        else
            return {};
    }

    OrderedMap<std::string, Ref<T>> cache;
    int compressCount;
};

} // namespace Trellis
