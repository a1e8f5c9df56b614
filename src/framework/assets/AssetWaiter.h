#pragma once

#include "framework/assets/AssetRequest.h"

namespace Trellis {

class WaiterBridge;

/// What every waiter does whatever the type of its assets: it forms requests, keeps them until they are answered and
/// answers them from the bridge's events.
class AssetWaiterCore : public Object {
public:
    /// The prefix of its bundle names, in lower case; empty for a waiter that is given whole bundle names.
    const std::string& Key() const { return key; }

    void SetBridge(WaiterBridge& bridge);
    bool ContainsRequest(std::string_view bundle) const;
    /// The pending requests that need the bundle; all of them for an empty name.
    std::vector<Ref<AssetRequest>> FindRequests(std::string_view bundle) const;
    std::size_t PendingCount() const { return requests.size(); }

    void OnLoaded(const std::string& bundle, const std::string& asset, const Ref<Object>& object);
    void OnError(const std::string& bundle);
    void OnError(const std::string& bundle, const std::string& asset);
    /// Ends every pending request without an answer.
    void CancelRequests();

    /// Stops hearing from the bridge.
    virtual void Dispose();

protected:
    AssetWaiterCore(std::type_index type, std::string_view key);

    /// The full bundle name of a request, or nothing when the names do not make one.
    std::optional<std::string> FullBundleName(std::string_view bundle, std::string_view variant) const;
    /// Registers a request and gives its answer; a stream of one null for names that make no request.
    Observable<Ref<Object>> Request(std::string_view bundle, std::string_view asset, std::string_view variant);
    /// The delivered object in the waiter's type, or null. It may throw, which answers the request with null.
    virtual Ref<Object> Convert(const std::string& bundle, const Ref<Object>& object) = 0;

    static Observable<Ref<Object>> Null() { return Observable<Ref<Object>>::Return(nullptr); }

private:
    void Answer(const Ref<AssetRequest>& request, const std::string& bundle, const Ref<Object>& object);

    std::type_index type;
    std::string key;
    std::vector<Ref<AssetRequest>> requests;
    Weak<WaiterBridge> bridge;
    bool attached = false;
};

/// Loads assets of one type out of bundles: `waiter.LoadAsync("pomlet/1-1-1", "body")` yields the asset, or null on
/// any failure, once, on a later frame. The reason for a null is on the bundle handler's error stream.
template<typename T>
class AssetWaiter : public AssetWaiterCore {
public:
    explicit AssetWaiter(std::string_view key = {}) : AssetWaiterCore(typeid(T), key) {}

    /// The asset of that name in the bundle of the same name below the key.
    virtual Observable<Ref<T>> LoadAsync(std::string_view name) { return LoadAsync(name, name); }

    /// The asset in the bundle below the key (`Key() + "/" + bundle`, in lower case); the whole bundle for an empty
    /// asset name. A variant is added to the bundle name after a ".".
    virtual Observable<Ref<T>> LoadAsync(std::string_view bundle, std::string_view asset, std::string_view variant = {})
    {
        return Typed(Request(bundle, asset, variant));
    }

protected:
    /// The object as a T, or null when it is none.
    virtual Ref<T> GetAsset(const std::string& /*bundle*/, const Ref<Object>& object)
    {
        return dynamic_cast<T*>(object.Get());
    }

    static Observable<Ref<T>> Typed(const Observable<Ref<Object>>& answer)
    {
        return answer.Select([](const Ref<Object>& object) { return Ref<T>(static_cast<T*>(object.Get())); });
    }

private:
    Ref<Object> Convert(const std::string& bundle, const Ref<Object>& object) final
    {
        return Ref<Object>(GetAsset(bundle, object).Get());
    }
};

} // namespace Trellis
