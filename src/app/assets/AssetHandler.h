#pragma once

#include "app/Prelude.h"
#include "app/core/scene/IItemAssetDownloads.h"
#include "engine/reactive/Observable.h"
#include "framework/data/SecureString.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class AssetBundle;
class Template;
} // namespace Engine

namespace Trellis {
class AssetBundleHandler;
class LoadException;
template<typename T>
class AssetWaiter;
template<typename T>
class AssetCacheWaiter;
} // namespace Trellis

namespace Verant::Pomlet {

class ExternalShareTagDefine;
class ItemSoundWaiter;
class LoadProgress;
class PomletVoiceWaiter;
class RawImageLoader;
class SoundWaiter;
class SpriteWaiter;
struct SoundRepositories;
template<typename T>
class Q7AssetCacheWaiter;
template<typename T>
class Q7AssetWaiter;

/// The application's one asset service: the bundle manifest, a typed waiter for each kind of asset, remote pictures,
/// download sizes, prefetching, and the trimming and clearing of the caches. Loads never throw: a failure yields null
/// and one `LoadException` on `ErrorObservable`. Include the header of the waiter that you call
/// (`app/assets/Q7AssetWaiter.h`, `SpriteWaiter.h`, `framework/assets/AssetWaiter.h`).
class AssetHandler final : public Object, public IItemAssetDownloads {
public:
    /// Bundles whose names begin with these stay in memory across scenes.
    static const std::vector<std::string> CommonAssetBundles;
    static constexpr std::string_view FashionIdKey = "-F";
    static constexpr std::string_view FashionAssetKey = "fashion";
    static constexpr std::string_view PomletFashionIdKey = "-PF";
    static constexpr std::string_view PomletFashionAssetKey = "pomletfashion";
    static constexpr std::string_view PotIdKey = "-P";
    static constexpr std::string_view PotAssetKey = "pot";

    /// The plain set from `baseUrl`; pictures from `nginxDomains` are revalidated with quoted entity tags.
    AssetHandler(const std::string& baseUrl, const std::vector<std::string>& nginxDomains);
    /// The enciphered set, with its own file cache.
    AssetHandler(const std::string& baseUrl, const std::filesystem::path& cachePath,
                 const Trellis::SecureString& password);
    ~AssetHandler() override;

    /// Whether a manifest is loaded, so that assets can be asked for.
    bool IsValid() const;
    /// Whether the loaded manifest lists the bundle, so that asking for it cannot fail for want of it.
    bool IsListed(std::string_view bundleName) const;
    const Observable<Trellis::LoadException>& ErrorObservable() const override;
    const std::string& GetCurrentBaseUrl() const;
    void ChangeBaseUrl(std::string baseUrl);
    void ChangeNginxDomains(const std::vector<std::string>& nginxDomains);
    /// The hash file to ask for instead of the one named after the application's version.
    void OverrideHashName(std::string hashName) { overrideHashName = std::move(hashName); }
    void SetRemoteParameter();
    void SetLocalParameter();

    /// Loads the manifest of the current version, unless it is the one loaded already. False when it failed.
    Task<bool> LoadManifestAsync();
    Task<> LoadSoundLoopPointAsync();
    Task<> LoadPhotoShareTagAsync();
    /// Null until `LoadPhotoShareTagAsync` has found them.
    const ExternalShareTagDefine* ShareTag() const { return shareTag.Get(); }

    /// The manifest's bundles that begin with a key and are not cached; a name may repeat.
    std::vector<std::string> GetNotCachedAssetBundles(const std::vector<std::string>& keys) const;
    std::vector<std::string> GetNotCachedAllAssetBundles() const;
    std::vector<std::string> GetNotCachedItemAssetBundles(const std::vector<std::string>& itemIds) const override;
    std::vector<std::string> GetNotCachedPomletAssetBundles(const std::vector<std::string>& pomletIds) const;
    std::vector<std::string> GetNotCachedDecorationAssetBundles(const std::vector<std::string>& decorationIds) const;
    double CalcDownloadSize(const std::vector<std::string>& bundleNames) const override;
    std::int64_t GetAssetBundleSize(std::string_view bundleName) const;
    /// The manifest's bundles that begin with the key, in its order.
    std::vector<std::string> GetAssetBundleNames(std::string_view key) const;
    std::vector<std::string> GetAllAssetNames(std::string_view bundleName) const;

    Task<> LoadAssetBundlesAsync(std::vector<std::string> bundleNames) override;
    /// The same for bundles that ship with the application.
    Task<> LoadBundledAssetBundlesAsync(std::vector<std::string> bundleNames);
    /// The asset names of each bundle, without folder and extension, in the order of the names; then it ends.
    Observable<std::vector<std::vector<std::string>>> GetAssetNamesObservable(std::vector<std::string> bundleNames);
    Observable<Ref<AnimationClip>> LoadRovUdizodoveClipAsync(std::string_view clipName);
    /// Lets go of a piece of music's bundle, which the sound handler no longer needs.
    void UnloadBgmAssetBundle(const std::string& bgmName);

    Ref<LoadProgress> GetProgress() override;

    /// Trims the caches, at every scene change and when memory runs low.
    void Compress();
    /// Drops downloads, loads and bundles but the common ones; with force the caches and the manifest too.
    void Clear(bool force);
    /// Empties the picture and bundle caches on the disk. False if the bundle cache could not be emptied.
    Task<bool> CacheClear();
    void Dispose();

    /// The clip repositories of the sound handler.
    SoundRepositories Repositories() const;

    // The waiters. Each yields its asset once, or null on any failure (the reason is on `ErrorObservable`); a cached
    // one yields at once. Subscribe with an owner: `LoadAsync(id).Subscribe(this, [this](const Ref<Template>& t) {})`.

    /// The avatar's animation clips, from the bundle "hom": `RovUdizodove().LoadAsync("hom", "walk")`; cached.
    Trellis::AssetCacheWaiter<AnimationClip>& RovUdizodove() const { return *rovUdizodove; }
    /// Other avatars' fashion items by item id ("1000-1-001-F"); looks into the player's own first.
    Q7AssetWaiter<Template>& DurizodaItem() const { return *durizodaItem; }
    /// The player's own avatar's fashion items by item id; cached (60).
    Q7AssetCacheWaiter<Template>& SelfDurizodaItem() const { return *selfDurizodaItem; }
    /// Island items by item id ("4000-1-001-P") from "pot/items/"; looks into the player's own first.
    Q7AssetWaiter<Template>& PotItem() const { return *potItem; }
    /// The player's own island's items by item id; cached (20).
    Q7AssetCacheWaiter<Template>& SelfPotItem() const { return *selfPotItem; }
    /// Creature bodies by species id: `Pomlet().LoadAsync("1-1-1", "1-1-1")` from the bundle "pomlet/1-1-1".
    Trellis::AssetWaiter<Template>& Pomlet() const { return *pomlet; }
    /// Creature animation clips: `PomletAnimation().LoadAsync("1-1-1", "idle")` from "pomlet/1-1-1"; cached (20).
    Q7AssetCacheWaiter<AnimationClip>& PomletAnimation() const { return *pomletAnimation; }
    /// Creature fashion items by item id ("3000-1-001-PF") from "pomletfashion/items/".
    Q7AssetWaiter<Template>& PomletItem() const { return *pomletItem; }
    /// Food by item id ("8000-1-001-FO") from "food/items/".
    Q7AssetWaiter<Template>& FoodItem() const { return *foodItem; }
    /// Item icons by kind, size and item id.
    SpriteWaiter& Sprite() const { return *sprite; }
    /// Music and sounds by key; the sound handler's common repository.
    SoundWaiter& Sound() const { return *sound; }
    /// Any settings template by whole bundle name and asset name.
    Trellis::AssetWaiter<Template>& SettingsObject() const { return *settingsObject; }
    /// Any object template by whole bundle name and asset name: `ObjectTemplate().LoadAsync("hom", "hom")`.
    Trellis::AssetWaiter<Template>& ObjectTemplate() const { return *objectTemplate; }
    /// Whole bundles, by name with an empty asset name.
    Trellis::AssetWaiter<AssetBundle>& AssetBundleLoader() const { return *assetBundleLoader; }
    /// The animation clips of the small wandering creatures, from "pot/items/"; cached (20).
    Q7AssetCacheWaiter<AnimationClip>& RambleMiniPomletAnimation() const { return *rambleMiniPomletAnimation; }
    /// Effect templates: `Effect().LoadAsync("sparkle", "sparkle")` from "effect/sparkle".
    Q7AssetWaiter<Template>& Effect() const { return *effect; }
    /// Remote pictures by address.
    RawImageLoader& RawImage() const { return *rawImage; }

private:
    void CreateWaiters();
    void RegisterWaiters();
    Task<> WhenAllAnswered(std::vector<std::string> bundleNames);
    std::vector<std::string> NotCachedDistinct(const std::vector<std::string>& keys) const;

    Ref<Trellis::AssetBundleHandler> handler;
    std::string overrideHashName;
    std::string currentHash;
    Ref<ExternalShareTagDefine> shareTag;

    Ref<Trellis::AssetCacheWaiter<AnimationClip>> rovUdizodove;
    Ref<Q7AssetCacheWaiter<Template>> selfDurizodaItem;
    Ref<Q7AssetWaiter<Template>> durizodaItem;
    Ref<Q7AssetCacheWaiter<Template>> selfPotItem;
    Ref<Q7AssetWaiter<Template>> potItem;
    Ref<Trellis::AssetWaiter<Template>> pomlet;
    Ref<Q7AssetCacheWaiter<AnimationClip>> pomletAnimation;
    Ref<PomletVoiceWaiter> pomletVoice;
    Ref<Q7AssetWaiter<Template>> pomletItem;
    Ref<Q7AssetWaiter<Template>> foodItem;
    Ref<ItemSoundWaiter> islandItemBgm;
    Ref<ItemSoundWaiter> islandItemSe;
    Ref<ItemSoundWaiter> pomletFashionSe;
    Ref<SpriteWaiter> sprite;
    Ref<SoundWaiter> sound;
    Ref<Trellis::AssetWaiter<Template>> settingsObject;
    Ref<Trellis::AssetWaiter<Template>> objectTemplate;
    Ref<Trellis::AssetWaiter<AssetBundle>> assetBundleLoader;
    Ref<Q7AssetCacheWaiter<AnimationClip>> rambleMiniPomletAnimation;
    Ref<Q7AssetWaiter<Template>> effect;
    Ref<RawImageLoader> rawImage;
};

} // namespace Verant::Pomlet
