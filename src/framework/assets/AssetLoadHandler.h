#pragma once

#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "framework/assets/LoadException.h"

#include <deque>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class AssetBundle;
}

namespace Trellis {

/// Holds the bundles that are in memory and loads assets out of them, a few a frame: at most 3 start in one frame and
/// at most 5 are under way. Every load ends in one event on one of its two streams, on a later frame.
class AssetLoadHandler final : public Object {
public:
    static constexpr int OneFrameRequest = 3;
    static constexpr int ParallelLimit = 5;
    static constexpr int UpdateWaitFrame = 0;

    struct Loaded {
        std::string bundle;
        std::string asset;
        Ref<Object> object;
    };
    struct Failed {
        ErrorType error;
        std::string bundle;
        std::string asset;
        std::string message;
    };

    /// Bundles whose names begin with one of these survive a `Clear` that is not forced.
    explicit AssetLoadHandler(std::vector<std::string> commonAssetBundles);

    const Observable<Loaded>& LoadObservable() const { return loadedSubject; }
    const Observable<Failed>& ErrorObservable() const { return erroredSubject; }
    /// The loads finished since `ResetProgressCount`, with the fraction of those under way.
    const ReactiveProperty<float>& LoadedCount() const { return loadedCountProperty; }

    void AddAssetBundle(const std::string& name, Ref<AssetBundle> bundle);
    Ref<AssetBundle> Find(std::string_view name) const;
    /// Whether every one of them is in memory.
    bool ContainsKey(const std::vector<std::string>& names) const;

    /// Loads the asset out of its bundle in memory, on a later frame.
    void AddRequest(const std::string& bundle, const std::string& asset, std::type_index type);

    /// The paths of its files, unless it is missing or a load of it is waiting or under way.
    std::vector<std::string> GetAllAssetNames(std::string_view bundle) const;

    /// Lets go of a bundle unless a load needs it, or, without force, it is common. Force destroys what was loaded
    /// from it too.
    void Unload(const std::string& bundle, bool force);
    /// Drops every load, and the bundles: with force all of them, destroying their assets; without, all but the
    /// common ones, whose assets stay usable.
    void Clear(bool force);

    void ResetProgressCount();
    void Dispose();

private:
    struct Waiting {
        std::string path;
        std::string asset;
        std::type_index type;
    };
    struct Running {
        std::string path;
        std::string asset;
        Ref<Object> result;
    };

    void ReportLater(const Failed& failure);
    void StartUpdate();
    void StopUpdate();
    void Tick();
    void Start(const Waiting& load);
    void UpdateProgress();
    bool IsBusy(std::string_view bundle) const;
    bool IsCommon(std::string_view bundle) const;

    std::vector<std::string> commonAssetBundles;
    std::map<std::string, Ref<AssetBundle>, std::less<>> assetBundles;
    std::deque<Waiting> waitingQueue;
    /// The newest first. The engine loads at once, so a load here only waits for its report on the next tick.
    std::deque<Running> loadRequests;
    Subject<Loaded> loadedSubject;
    Subject<Failed> erroredSubject;
    ReactiveProperty<float> loadedCountProperty{0.0F};
    int loadedCount = 0;
    int waitFrame = 0;
    SubscriptionGroup updateDisposables;
};

} // namespace Trellis
