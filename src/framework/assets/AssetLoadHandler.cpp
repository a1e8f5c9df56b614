/*
 * Holds the bundles that are in memory and works off a queue of asset loads from them over several
 * frames. AddRequest checks a load and queues it, Tick moves it through Start into loadRequests,
 * and a later Tick reports it on the loaded or the error stream. The frame callbacks are connected
 * only while there is work: StartUpdate connects them and StopUpdate cuts them once both queues
 * are empty. Unload leaves a bundle alone while a load of it is in either queue, whereas Clear
 * drops the queues first.
 */
#include "framework/assets/AssetLoadHandler.h"

#include "engine/assets/bundles/AssetBundle.h"
#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Trellis {

AssetLoadHandler::AssetLoadHandler(std::vector<std::string> common) : commonAssetBundles(std::move(common)) {}

void AssetLoadHandler::AddAssetBundle(const std::string& name, Ref<AssetBundle> bundle)
{
    // A bundle that arrives under a known name takes the place of the earlier entry.
    assetBundles[name] = std::move(bundle);
}

Ref<AssetBundle> AssetLoadHandler::Find(std::string_view name) const
{
    const auto found = assetBundles.find(name);
    // An entry that holds null counts as missing, so callers need to test just the returned
    // reference.
    return found == assetBundles.end() || !found->second ? nullptr : found->second;
}

// True for an empty list as well, since there is nothing left to wait for.
bool AssetLoadHandler::ContainsKey(const std::vector<std::string>& names) const
{
    return std::ranges::all_of(names, [this](const std::string& name) { return static_cast<bool>(Find(name)); });
}

void AssetLoadHandler::AddRequest(const std::string& bundle, const std::string& asset, std::type_index type)
{
    const Ref<AssetBundle> found = Find(bundle);
    if (!found)
        return ReportLater(
            {ErrorType::MissingAssetBundle, bundle, asset, "Missing AssetBundle for requested Asset => " + bundle});
    // Checks the name only. Whether the asset exists in the wanted type shows when Start loads it,
    // and is reported from there or from the next working tick.
    if (asset.empty() || !found->HasAsset(asset))
        return ReportLater({ErrorType::NotFoundAsset, bundle, asset, "no asset in AssetBundle."});
    waitingQueue.push_back({bundle, asset, type});
    // Also called when updates are running already: it sets the pause back to zero, so a new load
    // does not have to sit out the remaining frames.
    StartUpdate();
}

/// After the frame of the request, so that its caller has subscribed.
void AssetLoadHandler::ReportLater(const Failed& failure)
{
    Own(After(0, this, [this, failure] { erroredSubject.OnNext(failure); }));
}

std::vector<std::string> AssetLoadHandler::GetAllAssetNames(std::string_view bundle) const
{
    const Ref<AssetBundle> found = Find(bundle);
    // An empty list can thus mean that the bundle is not in memory or that a load of it is still
    // pending.
    if (!found || IsBusy(bundle))
        return {};
    return found->AssetPaths();
}

bool AssetLoadHandler::IsBusy(std::string_view bundle) const
{
    return std::ranges::any_of(waitingQueue, [&](const Waiting& load) { return load.path == bundle; }) ||
           std::ranges::any_of(loadRequests, [&](const Running& load) { return load.path == bundle; });
}

// The common list holds prefixes, not full names: "common" covers "common_ui" as well as
// "common/fonts".
bool AssetLoadHandler::IsCommon(std::string_view bundle) const
{
    return std::ranges::any_of(commonAssetBundles,
                               [&](const std::string& prefix) { return bundle.starts_with(prefix); });
}

void AssetLoadHandler::Unload(const std::string& bundle, bool force)
{
    const auto found = assetBundles.find(bundle);
    // Force overrides the protection of common bundles but not that of busy ones, because a queued
    // load would otherwise find its bundle gone.
    if (found == assetBundles.end() || (!force && IsCommon(bundle)) || IsBusy(bundle))
        return;
    if (found->second)
        found->second->Unload(force ? AssetBundle::LoadedAssets::Destroy : AssetBundle::LoadedAssets::Keep);
    assetBundles.erase(found);
}

// Pending loads are dropped without a report, so the caller has to settle their requests itself.
// With the queues empty no bundle is busy, which is why there is no such check in the loop.
void AssetLoadHandler::Clear(bool force)
{
    StopUpdate();
    waitingQueue.clear();
    loadRequests.clear();
    for (auto entry = assetBundles.begin(); entry != assetBundles.end();) {
        if (!force && IsCommon(entry->first)) {
            ++entry;
            continue;
        }
        if (entry->second)
            entry->second->Unload(force ? AssetBundle::LoadedAssets::Destroy : AssetBundle::LoadedAssets::Keep);
        // Erasing invalidates the current iterator, so the loop goes on from the one that erase
        // returns.
        entry = assetBundles.erase(entry);
    }
}

void AssetLoadHandler::ResetProgressCount()
{
    loadedCount = 0;
    loadedCountProperty.SetValue(0);
}

void AssetLoadHandler::Dispose()
{
    // The streams are completed before the bundles are unloaded, so subscribers get the end of the
    // stream first.
    loadedSubject.OnCompleted();
    erroredSubject.OnCompleted();
    Clear(true);
}

void AssetLoadHandler::StartUpdate()
{
    waitFrame = 0;
    // The old connections are removed before new ones are added; otherwise repeated requests would
    // make Tick run several times a frame.
    updateDisposables.Clear();
    updateDisposables.Add(FrameLoop::On(Phase::Update).Connect(this, &AssetLoadHandler::Tick));
    updateDisposables.Add(FrameLoop::On(Phase::LateUpdate).Connect(this, &AssetLoadHandler::UpdateProgress));
}

void AssetLoadHandler::StopUpdate()
{
    waitFrame = 0;
    updateDisposables.Clear();
}

void AssetLoadHandler::Tick()
{
    // Spaces out the working ticks. With a pause of 2, two ticks count down to 0 and return, and
    // the third does work.
    if (waitFrame > 0) {
        --waitFrame;
        return;
    }
    // Oldest first. A subscriber may add loads meanwhile, which wait for the next tick.
    while (!loadRequests.empty()) {
        // Moved out and removed before anything is reported. A subscriber may unload the bundle or
        // clear the handler from its callback, and the finished load must neither count as busy
        // nor be touched afterwards.
        const Running done = std::move(loadRequests.back());
        loadRequests.pop_back();
        // Null means that the bundle was gone when the load started or that it gave no asset of
        // the wanted type.
        if (!done.result) {
            erroredSubject.OnNext(
                {ErrorType::NotFoundAsset, done.path, done.asset, "no asset of the type in AssetBundle."});
        } else {
            // Count and progress are brought up to date before the subscriber hears of the asset,
            // so it reads the new value.
            ++loadedCount;
            UpdateProgress();
            loadedSubject.OnNext({done.path, done.asset, done.result});
        }
    }
    // Two limits apply: the number of queue entries taken in one tick and the number of loads held
    // at once. A dropped duplicate uses up one of the former too.
    for (int started = 0; started < OneFrameRequest; ++started) {
        if (waitingQueue.empty() || static_cast<int>(loadRequests.size()) >= ParallelLimit)
            break;
        const Waiting load = std::move(waitingQueue.front());
        waitingQueue.pop_front();
        const bool running = std::ranges::any_of(
            loadRequests, [&](const Running& other) { return other.path == load.path && other.asset == load.asset; });
        // A load with the same bundle and asset names is dropped, as results are reported under
        // these names and one report serves both.
        if (!running)
            Start(load);
    }
    if (loadRequests.empty() && waitingQueue.empty())
        StopUpdate();
    else
        waitFrame = UpdateWaitFrame;
}

// The load is done within this call, but its result is put in loadRequests and reported by a later
// working tick.
void AssetLoadHandler::Start(const Waiting& load)
{
    Ref<Object> result;
    if (const Ref<AssetBundle> bundle = Find(load.path)) {
        try {
            if (load.type == typeid(AssetBundle))
                result = bundle;
            else
                result = bundle->LoadAsset(load.type, load.asset);
        } catch (const std::exception& error) {
            // The error stream only tells the player that something is missing; the reason is for whoever mends it.
            Log::Error("The asset {0} of {1} could not be built: {2}", load.asset, load.path, error.what());
            // Reported at once and not added to loadRequests, so it is not reported a second time.
            // Catching it here lets the tick go on with the remaining loads.
            erroredSubject.OnNext({ErrorType::NotFoundAsset, load.path, load.asset, error.what()});
            return;
        }
    }
    // Added at the front while Tick takes from the back: if A starts before B, the order is B, A,
    // and A is reported first.
    loadRequests.push_front({load.path, load.asset, std::move(result)});
}

void AssetLoadHandler::UpdateProgress()
{
    // A load under way has finished its work already; it counts fully once reported.
    loadedCountProperty.SetValue(static_cast<float>(loadedCount + waitingQueue.size()));
}

} // namespace Trellis
