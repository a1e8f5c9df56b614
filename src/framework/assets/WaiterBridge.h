#pragma once

#include "framework/assets/AssetRequest.h"

#include <memory>

namespace Engine {
class BundleManifest;
}

namespace Trellis {

class AssetWaiterCore;

/// Stands between the typed waiters and the bundle handler: requests go one way, answers the other.
class WaiterBridge final : public Object {
public:
    using AddRequestDelegate = Callback<void(const Ref<AssetRequest>&)>;
    using CleanRequestDelegate = Callback<void(const std::string&)>;

    WaiterBridge(AddRequestDelegate addRequest, CleanRequestDelegate cleanRequest);

    /// The bundles and their dependencies; null until a manifest has been loaded.
    const BundleManifest* Manifest() const { return manifest.get(); }
    void SetManifest(std::shared_ptr<const BundleManifest> loaded) { manifest = std::move(loaded); }

    /// Waiters answer in the order in which they were added.
    void AddWaiter(AssetWaiterCore& waiter);
    void AddRequest(const Ref<AssetRequest>& request) const;
    /// Lets go of each of these bundles that no waiter still needs.
    void CleanRequest(const std::vector<std::string>& bundleNames) const;
    bool ContainsRequest(std::string_view bundle) const;
    /// Every pending request that needs the bundle, waiter by waiter; all of them for an empty name.
    std::vector<Ref<AssetRequest>> FindRequests(std::string_view bundle) const;

    /// An asset, or with an empty asset name a whole bundle, has arrived.
    void OnLoaded(const std::string& bundle, const std::string& asset, const Ref<Object>& object) const;
    /// The bundle could not be downloaded: whatever needs it is answered with null.
    void OnError(const std::string& bundle) const;
    /// The asset could not be loaded out of its bundle.
    void OnError(const std::string& bundle, const std::string& asset) const;
    /// Ends every pending request without an answer, for loads that have been dropped.
    void CancelAll() const;

    /// Detaches every waiter and forgets the manifest.
    void Dispose();

private:
    std::vector<Ref<AssetWaiterCore>> Waiters() const;

    AddRequestDelegate addRequestDelegate;
    CleanRequestDelegate cleanRequestDelegate;
    std::vector<Weak<AssetWaiterCore>> waiters;
    std::shared_ptr<const BundleManifest> manifest;
};

} // namespace Trellis
