/*
 * Turns asset requests into bundle loads by handing one bundle handler a set of typed waiters, and
 * keeps the picture loader beside it. A constructor makes the waiters, then the handler, then
 * registers them; after that the manifest must be loaded before bundles can be looked up. Callers
 * ask which bundles are missing, sum their size, prefetch them, and then load single assets
 * through the waiters. Remote or local loading is a setting of the shared handler, so prefetching
 * changes it for other requests too. Trimming and clearing run through the same waiters, the
 * picture loader and the handler.
 */
#include "app/assets/AssetHandler.h"

#include "app/assets/AssetHelper.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/assets/RawImageLoader.h"
#include "app/assets/SpriteWaiter.h"
#include "app/core/ExternalShareTag.h"
#include "app/core/ExternalShareTagDefine.h"
#include "app/core/Version.h"
#include "app/core/scene/LoadProgress.h"
#include "app/sound/SoundHandler.h"
#include "app/sound/SoundSettings.h"
#include "app/sound/SoundWaiter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleManifest.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetBundleHandler.h"

#include <cmath>
#include <set>

namespace Verant::Pomlet {

namespace {

constexpr int RawImageKeepCount = 30;

/// Keeps the first of each name, in order.
std::vector<std::string> Distinct(const std::vector<std::string>& names)
{
    // The set only remembers what was seen; the result goes into a vector because a set would sort
    // the names. For b, a, b the result is b, a.
    std::set<std::string, std::less<>> seen;
    std::vector<std::string> distinct;
    for (const std::string& name : names) {
        if (seen.insert(name).second)
            distinct.push_back(name);
    }
    return distinct;
}

/// "fashion" for "-F", "pomletfashion" for "-PF", "pot" for "-P"; nothing for other items.
std::optional<std::string_view> ItemRoot(std::string_view itemId)
{
    // The order of these tests does not matter, because each key includes its hyphen:
    // "3000-1-001-PF" ends in "PF", so it matches neither "-F" nor "-P".
    if (itemId.ends_with(AssetHandler::FashionIdKey))
        return AssetHandler::FashionAssetKey;
    if (itemId.ends_with(AssetHandler::PomletFashionIdKey))
        return AssetHandler::PomletFashionAssetKey;
    if (itemId.ends_with(AssetHandler::PotIdKey))
        return AssetHandler::PotAssetKey;
    return std::nullopt;
}

/// The file name without folder and extension.
std::string AssetNameOf(std::string_view path)
{
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is taken. Only
    // the last dot cuts: "x/a.b.png" gives "a.b", and a name without a dot stays whole.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

} // namespace

const std::vector<std::string> AssetHandler::CommonAssetBundles = {"common", "sound/bgm/", "font"};

AssetHandler::AssetHandler(const std::string& baseUrl, const std::vector<std::string>& nginxDomains)
{
    // The waiters come first and their registration last, since RegisterWaiters uses both the
    // waiters and the handler.
    CreateWaiters();
    handler = Make<Trellis::AssetBundleHandler>(baseUrl, AssetHelper::GetAssetBundleFolderName(), CommonAssetBundles);
    rawImage = Make<RawImageLoader>("", Files::FolderPath(Files::Folder::Cache), RawImageKeepCount, nginxDomains);
    RegisterWaiters();
}

AssetHandler::AssetHandler(const std::string& baseUrl, const std::filesystem::path& cachePath,
                           const Trellis::SecureString& password)
{
    CreateWaiters();
    handler = Make<Trellis::SecureAssetBundleHandler>(baseUrl, AssetHelper::GetEncryptAssetBundleFolderName(),
                                                      cachePath, password);
    // No picture server is named for this set; pictures are fetched without quoted entity tags.
    rawImage = Make<RawImageLoader>("", Files::FolderPath(Files::Folder::Cache), RawImageKeepCount,
                                    std::vector<std::string>{});
    RegisterWaiters();
}

// Defined here because the header only declares the waiter types, while this file includes their
// headers.
AssetHandler::~AssetHandler() = default;

void AssetHandler::CreateWaiters()
{
    rovUdizodove = Make<Trellis::AssetCacheWaiter<AnimationClip>>("", 20);
    // Each player's own cache must be made before the waiter for others' items, which receives it
    // as a constructor argument; the other way round it would receive an empty Ref. The same holds
    // for the pot items below.
    selfDurizodaItem = Make<Q7AssetCacheWaiter<Template>>("fashion/items/", 60);
    durizodaItem = Make<Q7AssetWaiter<Template>>("fashion/items/", selfDurizodaItem);
    selfPotItem = Make<Q7AssetCacheWaiter<Template>>("pot/items/", 20);
    potItem = Make<Q7AssetWaiter<Template>>("pot/items/", selfPotItem);
    pomlet = Make<Trellis::AssetWaiter<Template>>("pomlet");
    pomletAnimation = Make<Q7AssetCacheWaiter<AnimationClip>>("pomlet/", 20);
    pomletVoice = Make<PomletVoiceWaiter>();
    pomletItem = Make<Q7AssetWaiter<Template>>("pomletfashion/items/");
    foodItem = Make<Q7AssetWaiter<Template>>("food/items/");
    islandItemBgm = Make<ItemSoundWaiter>("sound/bgm/");
    islandItemSe = Make<ItemSoundWaiter>("pot/items/");
    pomletFashionSe = Make<ItemSoundWaiter>("pomletfashion/items/");
    sprite = Make<SpriteWaiter>();
    sound = Make<SoundWaiter>();
    settingsObject = Make<Trellis::AssetWaiter<Template>>();
    objectTemplate = Make<Trellis::AssetWaiter<Template>>();
    assetBundleLoader = Make<Trellis::AssetWaiter<AssetBundle>>();
    rambleMiniPomletAnimation = Make<Q7AssetCacheWaiter<AnimationClip>>("pot/items/", 20);
    effect = Make<Q7AssetWaiter<Template>>("effect/");
}

/// In this order they answer, and their requests are listed.
void AssetHandler::RegisterWaiters()
{
    // Each waiter made in CreateWaiters is listed here, and a new one needs a line in both places
    // or the handler will not know it. The handler is given references, while the members of this
    // class own the waiters.
    const std::vector<Trellis::AssetWaiterCore*> waiters = {
        rovUdizodove.Get(),
        durizodaItem.Get(),
        selfDurizodaItem.Get(),
        potItem.Get(),
        selfPotItem.Get(),
        pomlet.Get(),
        pomletAnimation.Get(),
        pomletVoice.Get(),
        pomletItem.Get(),
        foodItem.Get(),
        islandItemBgm.Get(),
        islandItemSe.Get(),
        pomletFashionSe.Get(),
        sprite.Get(),
        sound.Get(),
        settingsObject.Get(),
        objectTemplate.Get(),
        assetBundleLoader.Get(),
        rambleMiniPomletAnimation.Get(),
        effect.Get(),
    };
    for (Trellis::AssetWaiterCore* waiter : waiters)
        handler->AddWaiter(*waiter);
}

bool AssetHandler::IsValid() const
{
    // Can turn false again, since a forced Clear drops the manifest.
    return handler->Manifest() != nullptr;
}

const Observable<Trellis::LoadException>& AssetHandler::ErrorObservable() const
{
    return handler->ErrorObservable();
}

const std::string& AssetHandler::GetCurrentBaseUrl() const
{
    return handler->GetCurrentBaseUrl();
}

void AssetHandler::ChangeBaseUrl(std::string baseUrl)
{
    // The remembered manifest hash is not touched here. If the new address answers with the same
    // hash, LoadManifestAsync keeps a manifest that is still loaded.
    handler->ChangeBaseUrl(std::move(baseUrl));
}

void AssetHandler::ChangeNginxDomains(const std::vector<std::string>& nginxDomains)
{
    rawImage->ChangeNginxDomains(nginxDomains);
}

void AssetHandler::SetRemoteParameter()
{
    handler->SetRemoteParameter();
}

void AssetHandler::SetLocalParameter()
{
    handler->SetLocalParameter();
}

Task<bool> AssetHandler::LoadManifestAsync()
{
    // An override takes effect at the next call, as the name is chosen anew each time.
    const std::string hashName = overrideHashName.empty() ? std::string(Version::Text) : overrideHashName;
    const std::string hash =
        co_await handler->LoadManifestHashAsync(hashName, std::string(AssetHelper::AssetBundleManifestHashName));
    // The manifest itself is tested too, because a forced Clear drops it while currentHash stays.
    // An empty hash never counts as a match, so in that case the manifest is loaded again.
    if (handler->Manifest() && !currentHash.empty() && hash == currentHash)
        co_return true;
    const bool loaded = co_await handler->LoadManifestAsync(AssetHelper::GetAssetBundleFolderName(),
                                                            std::string(AssetHelper::AssetBundleSizeManifestName), "");
    // Remembered only after success, so that a failed load is tried again by the next call instead
    // of passing for current.
    if (loaded)
        currentHash = hash;
    co_return loaded;
}

Task<> AssetHandler::LoadSoundLoopPointAsync()
{
    const Ref<Template> settings =
        co_await settingsObject->LoadAsync("sound/looppointsettings", "LoopPointSettings").FirstAsync();
    // When the settings did not arrive, the sound waiter keeps the loop points it had.
    if (settings)
        sound->SetLoopPoints(*settings->Root<LoopPoints>());
}

Task<> AssetHandler::LoadPhotoShareTagAsync()
{
    const Ref<Template> settings =
        co_await settingsObject->LoadAsync("system/photo/externalsharetag", "ExternalShareTag").FirstAsync();
    // A failed load sets the member to null, even if an earlier one had succeeded; the tags
    // already given to ExternalShareTag stay as they were.
    shareTag = settings ? settings->Root<ExternalShareTagDefine>() : nullptr;
    if (shareTag)
        ExternalShareTag::Set(shareTag->GetTags());
}

std::vector<std::string> AssetHandler::GetNotCachedAssetBundles(const std::vector<std::string>& keys) const
{
    return handler->GetNotCachedAssetBundles(keys);
}

std::vector<std::string> AssetHandler::GetNotCachedAllAssetBundles() const
{
    return handler->GetNotCachedAllAssetBundles();
}

bool AssetHandler::IsListed(std::string_view bundleName) const
{
    // Without a manifest the answer is false, whereas GetAssetBundleNames throws. The whole name
    // must match here, not just its beginning.
    const BundleManifest* manifest = handler->Manifest();
    return manifest != nullptr && std::ranges::find(manifest->Names(), bundleName) != manifest->Names().end();
}

std::vector<std::string> AssetHandler::NotCachedDistinct(const std::vector<std::string>& keys) const
{
    // Keys are matched as beginnings of names, so one bundle can answer to several:
    // "pomlet/1-1-10" is found for the creature "1-1-1" and for "1-1-10".
    return Distinct(handler->GetNotCachedAssetBundles(keys));
}

std::vector<std::string> AssetHandler::GetNotCachedItemAssetBundles(const std::vector<std::string>& itemIds) const
{
    std::vector<std::string> keys;
    for (const std::string& id : itemIds) {
        const std::optional<std::string_view> root = ItemRoot(id);
        const std::vector<std::string> parts = Split(id, "-");
        // Skips food and other kinds without a root, and ids that do not have exactly four parts,
        // so the two parts read below exist.
        if (!root || id.empty() || parts.size() != 4)
            continue;
        // Items are bundled by their first two parts: "1000-1-001-F" asks for
        // "fashion/items/1000-1" and "fashion/thumbs/1000-1". Items of one group repeat these
        // keys, and NotCachedDistinct removes the repeats.
        const std::string group = parts[0] + "-" + parts[1];
        keys.push_back(std::string(*root) + "/items/" + group);
        keys.push_back(std::string(*root) + "/thumbs/" + group);
    }
    return NotCachedDistinct(keys);
}

std::vector<std::string> AssetHandler::GetNotCachedPomletAssetBundles(const std::vector<std::string>& pomletIds) const
{
    std::vector<std::string> keys;
    for (const std::string& id : pomletIds) {
        // An empty id would leave the bare key "pomlet/", which matches every bundle in that
        // folder.
        if (id.empty())
            continue;
        keys.push_back("pomlet/" + id);
        keys.push_back("pomlet/thumbnail/" + id);
    }
    return NotCachedDistinct(keys);
}

std::vector<std::string>
AssetHandler::GetNotCachedDecorationAssetBundles(const std::vector<std::string>& decorationIds) const
{
    std::vector<std::string> keys;
    for (const std::string& id : decorationIds) {
        if (id.empty())
            continue;
        // The id does not tell a frame from a stamp, so both folders are asked; a key that no
        // bundle begins with adds nothing.
        for (const char* prefix :
             {"deco/frame/items/", "deco/frame/thumbs/", "deco/stamp/items/", "deco/stamp/thumbs/"})
            keys.push_back(prefix + id);
    }
    return NotCachedDistinct(keys);
}

double AssetHandler::CalcDownloadSize(const std::vector<std::string>& bundleNames) const
{
    // Summed in whole bytes, each name once, because the lists from GetNotCachedAssetBundles may
    // repeat a bundle and would inflate the figure.
    std::int64_t sum = 0;
    for (const std::string& name : Distinct(bundleNames))
        sum += handler->GetAssetBundleSize(name);
    // In single precision, as the figure has always been shown.
    const float tenths = std::ceil(static_cast<float>(sum) * (1.0F / 1024) * (1.0F / 1024) * 10);
    // The size is in units of 1024 * 1024 bytes, rounded up to a tenth: 1,500,000 bytes are about
    // 14.3 tenths, rounded up to 15, giving 1.5. A single byte gives 0.1, and an empty list 0.
    // Dividing as double keeps the rounding error of a float tenth out of the result.
    return static_cast<double>(tenths) / 10;
}

std::int64_t AssetHandler::GetAssetBundleSize(std::string_view bundleName) const
{
    return handler->GetAssetBundleSize(bundleName);
}

std::vector<std::string> AssetHandler::GetAssetBundleNames(std::string_view key) const
{
    // A missing manifest is an error here, so that an empty result can only mean that no bundle
    // begins with the key. An empty key lists them all.
    if (!handler->Manifest())
        throw Error("The bundle manifest is not loaded");
    std::vector<std::string> names;
    for (const std::string& name : handler->Manifest()->Names()) {
        if (name.starts_with(key))
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> AssetHandler::GetAllAssetNames(std::string_view bundleName) const
{
    return handler->GetAllAssetNames(bundleName);
}

Task<> AssetHandler::WhenAllAnswered(std::vector<std::string> bundleNames)
{
    const TaskCompletionSource<> allAnswered;
    // The full count stands before the first request, because a waiter may answer at once;
    // counting up while asking could reach zero too early. It is shared, as the callbacks of all
    // the requests lower the same number.
    auto left = std::make_shared<std::size_t>(bundleNames.size());
    // With no names no callback would ever run, and the wait below would not end.
    if (*left == 0)
        allAnswered.SetResult();
    for (const std::string& name : bundleNames) {
        assetBundleLoader->LoadAsync(name, "").Listen({this, [](const Ref<AssetBundle>&) {}},
                                                      {this, [allAnswered](std::exception_ptr) {}},
                                                      {this, [allAnswered, left] {
                                                           // With three bundles the count goes 2, 1, 0, and the
                                                           // last one ends the wait. A bundle that yielded null
                                                           // counts as well, so the caller does not learn here
                                                           // which ones failed.
                                                           if (--*left == 0)
                                                               allAnswered.SetResult();
                                                       }});
    }
    co_await allAnswered.GetTask();
}

Task<> AssetHandler::LoadAssetBundlesAsync(std::vector<std::string> bundleNames)
{
    // The setting belongs to the handler and not to this call, so it also holds for loads that
    // others start during the wait. It goes back to local only after the last bundle has answered.
    handler->SetRemoteParameter();
    co_await WhenAllAnswered(std::move(bundleNames));
    handler->SetLocalParameter();
}

Task<> AssetHandler::LoadBundledAssetBundlesAsync(std::vector<std::string> bundleNames)
{
    handler->SetLocalParameter();
    co_await WhenAllAnswered(std::move(bundleNames));
}

Observable<std::vector<std::vector<std::string>>>
AssetHandler::GetAssetNamesObservable(std::vector<std::string> bundleNames)
{
    using Names = std::vector<std::vector<std::string>>;
    // The weak reference lets the observable outlive this handler: a subscription made afterwards
    // completes without a value. The function runs for each subscriber, who thus gets a gathering
    // of their own.
    return Observable<Names>([loader = Weak(assetBundleLoader.Get()),
                              bundleNames = std::move(bundleNames)](const Observer<Names>& observer) {
        if (!loader)
            return observer.OnCompleted();
        struct Gathering {
            Names names;
            std::size_t left;
        };
        // One slot for each bundle is laid out beforehand, so answers may come in any order. If
        // the second of two bundles answers first, it fills names[1] and leaves one to wait for.
        auto gathering = std::make_shared<Gathering>(Names(bundleNames.size()), bundleNames.size());
        const auto finish = [observer, gathering] {
            if (--gathering->left > 0)
                return;
            observer.OnNext(gathering->names);
            observer.OnCompleted();
        };
        // Handled apart because no answer would come to call finish; the subscriber still gets one
        // empty list before the end.
        if (bundleNames.empty()) {
            observer.OnNext({});
            return observer.OnCompleted();
        }
        for (std::size_t index = 0; index < bundleNames.size(); ++index) {
            const Observer<Ref<AssetBundle>> answer([gathering, index](const Ref<AssetBundle>& bundle) {
                // A bundle that failed keeps its slot with no names in it, so the positions still
                // fit the names asked for.
                if (bundle) {
                    for (const std::string& path : bundle->AssetPaths())
                        gathering->names[index].push_back(AssetNameOf(path));
                }
            });
            // Set before the load is attached, since a request may answer at once. It runs for an
            // end with or without an error, so one failing bundle cannot hold back the rest.
            answer.Core().onFinished = [finish](const std::exception_ptr&) { finish(); };
            observer.Add(answer.Core().subscription);
            loader->LoadAsync(bundleNames[index], "").Attach(answer);
        }
    });
}

Observable<Ref<AnimationClip>> AssetHandler::LoadRovUdizodoveClipAsync(std::string_view clipName)
{
    return rovUdizodove->LoadAsync("hom", clipName);
}

void AssetHandler::UnloadBgmAssetBundle(const std::string& bgmName)
{
    // Music falls under the common bundles, which stay in memory, so its unloading has to be
    // forced. An empty name would leave only the folder "sound/bgm/".
    if (!bgmName.empty())
        handler->ForceUnloadAssetBundle("sound/bgm/" + bgmName);
}

Ref<LoadProgress> AssetHandler::GetProgress()
{
    // The counts are reset before the totals are read, so the progress starts from nothing. The
    // totals are taken once, so the requests should be made before this call.
    handler->ResetProgressCount();
    const auto [bundles, assets] = handler->GetRequestCount();
    const auto progress = Make<LoadProgress>(bundles, assets);
    progress->SetObservable(handler->DownloadedCount(), handler->AssetLoadedCount());
    return progress;
}

void AssetHandler::Compress()
{
    rovUdizodove->Compress();
    pomletAnimation->Compress();
    selfDurizodaItem->Compress();
    selfPotItem->Compress();
    sprite->Compress();
    rawImage->Compress();
    sound->Compress();
    rambleMiniPomletAnimation->Compress();
}

void AssetHandler::Clear(bool force)
{
    // Without force the avatar's clips, the player's own items and the icons survive, while the
    // creature clips and pictures below go either way.
    if (force) {
        rovUdizodove->Clear();
        selfDurizodaItem->Clear();
        selfPotItem->Clear();
        sprite->Clear();
    }
    pomletAnimation->Clear();
    rawImage->Clear();
    handler->Clear(force);
    rambleMiniPomletAnimation->Clear();
}

Task<bool> AssetHandler::CacheClear()
{
    // The engine's cache is ready as soon as it exists; the frame keeps the title's answer after the tap.
    co_await NextFrame();
    // The result tells only about the bundle cache; how the pictures fared is not part of it.
    rawImage->ClearCache(true);
    co_return handler->CacheClear();
}

void AssetHandler::Dispose()
{
    rawImage->Dispose();
    handler->Dispose();
}

SoundRepositories AssetHandler::Repositories() const
{
    // Filled by position, so the order must follow the fields of SoundRepositories. The last three
    // share one type, and swapping them could go unnoticed by the compiler.
    return {sound, pomletVoice, islandItemBgm, islandItemSe, pomletFashionSe};
}

} // namespace Verant::Pomlet
