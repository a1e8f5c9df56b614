#include "app/rigs/pomlet/PomletAssets.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/async/Wait.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

Ref<AssetBundle> BuiltBundleAssets::Open(const std::string& bundle)
{
    const std::string name = ToLower(bundle);
    if (const auto found = bundles.find(name); found != bundles.end())
        return found->second;
    Ref<AssetBundle> opened;
    try {
        const auto remote = Resources::BuildFolder() / "remote";
        const auto version = Files::Read(remote / "manifest" / "manifest_hash");
        const auto file = remote / version / "Android" / name;
        if (Files::IsSafeRelativePath(name) && std::filesystem::exists(file))
            opened = Make<AssetBundle>(BundleArchive(Files::Read(file)));
    } catch (const std::exception& error) {
        Log::Warning("The bundle {0} cannot be read: {1}", name, error.what());
    }
    bundles[name] = opened;
    return opened;
}

Task<Ref<Template>> BuiltBundleAssets::LoadTemplate(std::string bundle, std::string asset)
{
    co_await Yield();
    Ref<Template> loaded;
    if (const Ref<AssetBundle> opened = Open(bundle)) {
        try {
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
    const Ref<AssetBundle> opened = Open(bundle);
    return opened ? opened->AssetPaths() : std::vector<std::string>{};
}

} // namespace Verant::Pomlet
