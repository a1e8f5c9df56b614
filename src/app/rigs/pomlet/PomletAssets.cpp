/*
 * Gives the creature factories their templates and clips in two ways that answer alike, with null
 * for a part that cannot be had. `AssetHandlerPomletAssets` asks the handler's waiters and turns
 * their first answer into a task. `BuiltBundleAssets` opens bundle files from disk, remembers them
 * by lower-case name and takes single assets out of them. Ids become bundle paths through
 * `BodyBundle` and `ItemSeriesBundle`, whose empty result stops a load before any bundle is
 * touched.
 */
#include "app/rigs/pomlet/PomletAssets.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "framework/assets/AssetWaiter.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/async/Wait.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

namespace {

/// The first answer, or null; a wait that the asset handler's end cuts short also gives null instead of staying
/// suspended with its subscription for ever.
template<typename T>
Task<Ref<T>> First(Observable<Ref<T>> answer, CancellationToken token)
{
    // Cancelling the token ends the wait with an exception; catching everything here means that
    // callers need only test for null.
    try {
        co_return co_await answer.FirstAsync(token);
    } catch (...) {
        co_return nullptr; // The waiter has reported why on the asset handler's error stream.
    }
}

// A finished task with null, so that callers can await the result in the same way whether or not a
// load was started.
Task<Ref<Template>> NoTemplate()
{
    co_return nullptr;
}

Task<Ref<AnimationClip>> NoClip()
{
    co_return nullptr;
}

} // namespace

std::string PomletAssets::BodyBundle(std::string_view pomletId)
{
    return "pomlet/" + std::string(pomletId);
}

std::string PomletAssets::ItemSeriesBundle(std::string_view itemId)
{
    // An id with another number of parts, such as "a-b-c", gives an empty string, which the
    // loaders take as no such item.
    const std::vector<std::string> parts = Split(itemId, "-");
    return parts.size() == 4 ? parts[0] + "-" + parts[1] + "/" + std::string(itemId) : std::string();
}

// Through the asset handler

Task<Ref<Template>> AssetHandlerPomletAssets::LoadBody(std::string pomletId)
{
    const Ref<AssetHandler> handler = assets.Lock();
    // The id is passed twice because the template has the same name as its bundle; `LoadBodyClip`
    // passes the clip's name in second place.
    return handler ? First(handler->Pomlet().LoadAsync(pomletId, pomletId), handler->Lifetime()) : NoTemplate();
}

Task<Ref<AnimationClip>> AssetHandlerPomletAssets::LoadBodyClip(std::string pomletId, std::string clip)
{
    const Ref<AssetHandler> handler = assets.Lock();
    return handler ? First(handler->PomletAnimation().LoadAsync(pomletId, clip), handler->Lifetime()) : NoClip();
}

Task<Ref<Template>> AssetHandlerPomletAssets::LoadItem(std::string itemId)
{
    const Ref<AssetHandler> handler = assets.Lock();
    return handler ? First(handler->PomletItem().LoadAsync(itemId), handler->Lifetime()) : NoTemplate();
}

Task<Ref<Template>> AssetHandlerPomletAssets::LoadIslandItem(std::string itemId)
{
    const Ref<AssetHandler> handler = assets.Lock();
    return handler ? First(handler->PotItem().LoadAsync(itemId), handler->Lifetime()) : NoTemplate();
}

Task<Ref<AnimationClip>> AssetHandlerPomletAssets::LoadIslandItemClip(std::string itemId, std::string clip)
{
    const Ref<AssetHandler> handler = assets.Lock();
    // The clip waiter is given the series path, so it is worked out here, and an id of the wrong
    // form ends in a null clip without a request.
    const std::string bundle = ItemSeriesBundle(itemId);
    return handler && !bundle.empty()
               ? First(handler->RambleMiniPomletAnimation().LoadAsync(bundle, clip), handler->Lifetime())
               : NoClip();
}

std::vector<std::string> AssetHandlerPomletAssets::GetAllAssetNames(const std::string& bundle)
{
    const Ref<AssetHandler> handler = assets.Lock();
    return handler ? handler->GetAllAssetNames(ToLower(bundle)) : std::vector<std::string>{};
}

// From the packed bundles

Task<Ref<Template>> BuiltBundleAssets::LoadBody(std::string pomletId)
{
    return LoadTemplate(BodyBundle(pomletId), pomletId);
}

Task<Ref<AnimationClip>> BuiltBundleAssets::LoadBodyClip(std::string pomletId, std::string clip)
{
    return LoadClip(BodyBundle(pomletId), std::move(clip));
}

Task<Ref<Template>> BuiltBundleAssets::LoadItem(std::string itemId)
{
    const std::string series = ItemSeriesBundle(itemId);
    // For "a-b-c-d" the bundle is "pomletfashion/items/a-b/a-b-c-d" and the asset in it is the id
    // itself.
    return series.empty() ? NoTemplate() : LoadTemplate("pomletfashion/items/" + series, itemId);
}

Task<Ref<Template>> BuiltBundleAssets::LoadIslandItem(std::string itemId)
{
    const std::string series = ItemSeriesBundle(itemId);
    return series.empty() ? NoTemplate() : LoadTemplate("pot/items/" + series, itemId);
}

Task<Ref<AnimationClip>> BuiltBundleAssets::LoadIslandItemClip(std::string itemId, std::string clip)
{
    const std::string series = ItemSeriesBundle(itemId);
    return series.empty() ? NoClip() : LoadClip("pot/items/" + series, std::move(clip));
}

Ref<AssetBundle> BuiltBundleAssets::Open(const std::string& bundle)
{
    // The lower-case name is both the cache key and the file path, so spellings that differ only
    // in case share one entry.
    const std::string name = ToLower(bundle);
    if (const auto found = bundles.find(name); found != bundles.end())
        return found->second;
    Ref<AssetBundle> opened;
    try {
        const auto remote = Resources::ShippedBundleFolder();
        // The text of this file names the folder to read from: the bundle lies at
        // version/Android/name. A failed read throws and ends in the warning below, while a bundle
        // file that does not exist just leaves `opened` null.
        const auto version = Files::Read(remote / "manifest" / "manifest_hash");
        const auto file = remote / version / "Android" / name;
        if (Files::IsSafeRelativePath(name) && std::filesystem::exists(file))
            opened = Make<AssetBundle>(BundleArchive(Files::Read(file)));
    } catch (const std::exception& error) {
        Log::Warning("The bundle {0} cannot be read: {1}", name, error.what());
    }
    // Failures are stored as null too, so a missing bundle is looked for and warned about once; a
    // file that appears later is not seen by this object.
    bundles[name] = opened;
    return opened;
}

Task<Ref<Template>> BuiltBundleAssets::LoadTemplate(std::string bundle, std::string asset)
{
    // Puts off even a cached answer, so callers always meet the same order of events. The strings
    // are parameters by value because they must outlive this suspension.
    co_await Yield();
    Ref<Template> loaded;
    if (const Ref<AssetBundle> opened = Open(bundle)) {
        try {
            // An exception from a damaged asset stops here: it is logged and the task delivers
            // null.
            loaded = opened->LoadAsset<Template>(ToLower(asset));
        } catch (const std::exception& error) {
            Log::Error("{0} in {1} is damaged: {2}", asset, bundle, error.what());
        }
    }
    co_return loaded;
}

Task<Ref<AnimationClip>> BuiltBundleAssets::LoadClip(std::string bundle, std::string clip)
{
    co_await Yield();
    Ref<AnimationClip> loaded;
    // An empty clip name, as `GetAnimationPath` gives for a type that the creature lacks, delivers
    // null without a lookup. The bundle is opened and cached even then, since the initialiser runs
    // before the test.
    if (const Ref<AssetBundle> opened = Open(bundle); opened && !clip.empty()) {
        try {
            loaded = opened->LoadAsset<AnimationClip>(ToLower(clip));
        } catch (const std::exception& error) {
            Log::Error("{0} in {1} is damaged: {2}", clip, bundle, error.what());
        }
    }
    co_return loaded;
}

std::vector<std::string> BuiltBundleAssets::GetAllAssetNames(const std::string& bundle)
{
    // Opens the bundle from disk within the call if it is not cached yet, so the first call for a
    // name can be slow.
    const Ref<AssetBundle> opened = Open(bundle);
    return opened ? opened->AssetPaths() : std::vector<std::string>{};
}

} // namespace Verant::Pomlet
