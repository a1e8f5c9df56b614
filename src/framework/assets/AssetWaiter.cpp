/*
 * Turns requests for assets into bundle names with their dependencies, and matches what comes back
 * to the requests that wait for it. A waiter keeps each request in its own list and passes it
 * through the bridge to a delegate; later `OnLoaded` or `OnError` on the bridge walks the live
 * waiters, and each answers its own matches. `SetBridge` has to come first, and the bridge needs a
 * manifest, or a request yields null. An answered request leaves the list, so it is served once.
 */
#include "framework/assets/AssetWaiter.h"

#include "engine/assets/bundles/BundleManifest.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/assets/WaiterBridge.h"
#include "framework/net/UrlPath.h"

#include <algorithm>
#include <ranges>

namespace Trellis {

bool AssetRequest::Contains(std::string_view bundle) const
{
    return std::ranges::find(assetBundleNames, bundle) != assetBundleNames.end();
}

AssetWaiterCore::AssetWaiterCore(std::type_index assetType, std::string_view prefix)
    : type(assetType), key(ToLower(prefix))
{}

// The waiter holds the bridge weakly and the bridge holds the waiter weakly, so neither keeps the
// other alive.
void AssetWaiterCore::SetBridge(WaiterBridge& newBridge)
{
    bridge = &newBridge;
    attached = true;
    newBridge.AddWaiter(*this);
}

// Just the flag changes: later events are ignored and new requests yield null, while pending ones
// stay listed until `CancelRequests` ends them.
void AssetWaiterCore::Dispose()
{
    attached = false;
}

bool AssetWaiterCore::ContainsRequest(std::string_view bundle) const
{
    return std::ranges::any_of(requests, [&](const Ref<AssetRequest>& request) { return request->Contains(bundle); });
}

std::vector<Ref<AssetRequest>> AssetWaiterCore::FindRequests(std::string_view bundle) const
{
    std::vector<Ref<AssetRequest>> found;
    for (const Ref<AssetRequest>& request : requests) {
        if (bundle.empty() || request->Contains(bundle))
            found.push_back(request);
    }
    return found;
}

// With the key "pomlet", the bundle "1-1-1" and the variant "hd", the name becomes
// "pomlet/1-1-1.hd". Without a key the bundle name is taken as given, its case included; the
// variant is not lowered in either case.
std::optional<std::string> AssetWaiterCore::FullBundleName(std::string_view bundle, std::string_view variant) const
{
    std::string name(bundle);
    if (!key.empty()) {
        name = ReplaceAll(JoinPath(key, ToLower(bundle)), "\\", "/");
        // A trailing slash leaves no bundle to name. This is checked before the variant is added,
        // which would hide the slash.
        if (name.ends_with('/'))
            return std::nullopt;
    }
    if (name.empty())
        return std::nullopt;
    if (!variant.empty())
        name.append(".").append(variant);
    return name;
}

Observable<Ref<Object>> AssetWaiterCore::Request(std::string_view bundle, std::string_view asset,
                                                 std::string_view variant)
{
    const std::optional<std::string> name = FullBundleName(bundle, variant);
    const Ref<WaiterBridge> live = bridge.Lock();
    if (!name || !live || !attached)
        return Null();
    if (!live->Manifest()) {
        Log::Warning("An asset of {0} was asked for before the manifest was loaded", *name);
        return Null();
    }

    // The own bundle must stay first, since `OwnBundle` reads the front and `Matches` compares
    // against it.
    std::vector<std::string> bundleNames{*name};
    std::ranges::copy(live->Manifest()->DependenciesOf(*name), std::back_inserter(bundleNames));
    const auto request = Make<AssetRequest>(type, std::move(bundleNames), ToLower(asset));
    // Listed before it is passed on, so that `ContainsRequest` and `FindRequests` already see it
    // while the delegate runs.
    requests.push_back(request);
    live->AddRequest(request);
    return request->Answer();
}

void AssetWaiterCore::OnLoaded(const std::string& bundle, const std::string& asset, const Ref<Object>& object)
{
    if (!attached || !bundle.starts_with(key))
        return;
    // A copy is walked, newest request first, because `Answer` erases from the list and an
    // observer may add to it.
    for (const Ref<AssetRequest>& request : std::vector(requests.rbegin(), requests.rend())) {
        if (request->Matches(bundle, asset))
            Answer(request, bundle, object);
    }
}

void AssetWaiterCore::OnError(const std::string& bundle)
{
    // There is no key check here, unlike in the other two: a failed dependency may lie outside
    // this waiter's prefix.
    if (!attached)
        return;
    // A request also fails when one of its dependencies does; it would wait for ever otherwise.
    for (const Ref<AssetRequest>& request : std::vector(requests.rbegin(), requests.rend())) {
        if (request->Contains(bundle))
            Answer(request, bundle, nullptr);
    }
}

void AssetWaiterCore::OnError(const std::string& bundle, const std::string& asset)
{
    if (!attached || !bundle.starts_with(key))
        return;
    for (const Ref<AssetRequest>& request : std::vector(requests.rbegin(), requests.rend())) {
        if (request->Matches(bundle, asset))
            Answer(request, bundle, nullptr);
    }
}

void AssetWaiterCore::CancelRequests()
{
    // The list is emptied first, so an observer that makes a new request on completion adds to a
    // fresh list, not to the one being walked.
    for (const Ref<AssetRequest>& request : std::exchange(requests, {}))
        request->Answer().OnCompleted();
}

void AssetWaiterCore::Answer(const Ref<AssetRequest>& request, const std::string& bundle, const Ref<Object>& object)
{
    if (std::ranges::find(requests, request) == requests.end())
        return; // An earlier answer in the same walk has served it.
    const Subject<Ref<Object>>& answer = request->Answer();
    // Without an observer nothing is converted, but the request still completes.
    if (answer.HasObservers()) {
        Ref<Object> value;
        try {
            // If this throws, `value` stays null and the observer is still answered.
            value = object ? Convert(bundle, object) : nullptr;
        } catch (const std::exception& error) {
            Log::Error("The asset {0} of {1} could not be delivered: {2}", request->AssetName(), bundle, error.what());
        }
        Guarded([&] { answer.OnNext(value); });
    }
    answer.OnCompleted();
    if (const Ref<WaiterBridge> live = bridge.Lock())
        live->CleanRequest(request->AssetBundleNames());
    std::erase(requests, request);
}

WaiterBridge::WaiterBridge(AddRequestDelegate addRequest, CleanRequestDelegate cleanRequest)
    : addRequestDelegate(std::move(addRequest)), cleanRequestDelegate(std::move(cleanRequest))
{}

void WaiterBridge::AddWaiter(AssetWaiterCore& waiter)
{
    waiters.emplace_back(&waiter);
}

std::vector<Ref<AssetWaiterCore>> WaiterBridge::Waiters() const
{
    // Strong references are held for the whole walk, so a waiter released by an observer is still
    // alive when its turn comes; waiters already gone are skipped.
    std::vector<Ref<AssetWaiterCore>> live;
    for (const Weak<AssetWaiterCore>& waiter : waiters) {
        if (waiter)
            live.push_back(waiter.Lock());
    }
    return live;
}

void WaiterBridge::AddRequest(const Ref<AssetRequest>& request) const
{
    addRequestDelegate(request);
}

void WaiterBridge::CleanRequest(const std::vector<std::string>& bundleNames) const
{
    for (const std::string& name : bundleNames) {
        if (!ContainsRequest(name))
            cleanRequestDelegate(name);
    }
}

bool WaiterBridge::ContainsRequest(std::string_view bundle) const
{
    return std::ranges::any_of(Waiters(), [&](const auto& waiter) { return waiter->ContainsRequest(bundle); });
}

std::vector<Ref<AssetRequest>> WaiterBridge::FindRequests(std::string_view bundle) const
{
    std::vector<Ref<AssetRequest>> found;
    for (const Ref<AssetWaiterCore>& waiter : Waiters())
        std::ranges::copy(waiter->FindRequests(bundle), std::back_inserter(found));
    return found;
}

void WaiterBridge::OnLoaded(const std::string& bundle, const std::string& asset, const Ref<Object>& object) const
{
    for (const Ref<AssetWaiterCore>& waiter : Waiters())
        waiter->OnLoaded(bundle, asset, object);
}

void WaiterBridge::OnError(const std::string& bundle) const
{
    for (const Ref<AssetWaiterCore>& waiter : Waiters())
        waiter->OnError(bundle);
}

void WaiterBridge::OnError(const std::string& bundle, const std::string& asset) const
{
    for (const Ref<AssetWaiterCore>& waiter : Waiters())
        waiter->OnError(bundle, asset);
}

void WaiterBridge::CancelAll() const
{
    for (const Ref<AssetWaiterCore>& waiter : Waiters())
        waiter->CancelRequests();
}

void WaiterBridge::Dispose()
{
    for (const Ref<AssetWaiterCore>& waiter : Waiters())
        waiter->Dispose();
    manifest.reset();
}

} // namespace Trellis
