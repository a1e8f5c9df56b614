#pragma once

#include "app/Prelude.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class AssetBundle;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

class AssetHandler;

/// Where the creature factories find their parts: bodies and clips in "pomlet/<id>", worn items in
/// "pomletfashion/items/<series>/<id>", wandering creatures and their clips in "pot/items/<series>/<id>". Every load
/// delivers null when the part is missing or damaged, on a later frame; names match in any case.
class PomletAssets : public Object {
public:
    virtual Task<Ref<Template>> LoadBody(std::string pomletId) = 0;
    virtual Task<Ref<AnimationClip>> LoadBodyClip(std::string pomletId, std::string clip) = 0;
    virtual Task<Ref<Template>> LoadItem(std::string itemId) = 0;
    virtual Task<Ref<Template>> LoadIslandItem(std::string itemId) = 0;
    virtual Task<Ref<AnimationClip>> LoadIslandItemClip(std::string itemId, std::string clip) = 0;
    /// The paths of a whole bundle's files; empty when it is not in memory.
    virtual std::vector<std::string> GetAllAssetNames(const std::string& bundle) = 0;

    static std::string BodyBundle(std::string_view pomletId);
    /// "a-b/a-b-c-d" for an id of four dash-separated parts, else empty.
    static std::string ItemSeriesBundle(std::string_view itemId);
};

/// The game's parts, through the asset handler's waiters.
class AssetHandlerPomletAssets final : public PomletAssets {
public:
    explicit AssetHandlerPomletAssets(const Ref<AssetHandler>& assets) : assets(assets) {}

    Task<Ref<Template>> LoadBody(std::string pomletId) override;
    Task<Ref<AnimationClip>> LoadBodyClip(std::string pomletId, std::string clip) override;
    Task<Ref<Template>> LoadItem(std::string itemId) override;
    Task<Ref<Template>> LoadIslandItem(std::string itemId) override;
    Task<Ref<AnimationClip>> LoadIslandItemClip(std::string itemId, std::string clip) override;
    std::vector<std::string> GetAllAssetNames(const std::string& bundle) override;

private:
    Weak<AssetHandler> assets;
};

/// The bundles that the build packed beside the program, read straight from disk: for tools and tests, which run
/// without an asset server.
class BuiltBundleAssets final : public PomletAssets {
public:
    Task<Ref<Template>> LoadBody(std::string pomletId) override;
    Task<Ref<AnimationClip>> LoadBodyClip(std::string pomletId, std::string clip) override;
    Task<Ref<Template>> LoadItem(std::string itemId) override;
    Task<Ref<Template>> LoadIslandItem(std::string itemId) override;
    Task<Ref<AnimationClip>> LoadIslandItemClip(std::string itemId, std::string clip) override;
    std::vector<std::string> GetAllAssetNames(const std::string& bundle) override;

private:
    Task<Ref<Template>> LoadTemplate(std::string bundle, std::string asset);
    Task<Ref<AnimationClip>> LoadClip(std::string bundle, std::string clip);
    Ref<AssetBundle> Open(const std::string& bundle);

    std::map<std::string, Ref<AssetBundle>> bundles;
};

} // namespace Verant::Pomlet
