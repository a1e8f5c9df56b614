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

/// Where the creature factories find their parts, by bundle and asset name: bodies and clips in "pomlet/<id>", worn
/// items in "pomletfashion/items/<series>/<id>", wandering creatures in "pot/items/<series>/<id>". Every load
/// delivers null when the part is missing or damaged, on a later frame; names match in any case.
class PomletAssets : public Object {
public:
    virtual Task<Ref<Template>> LoadTemplate(std::string bundle, std::string asset) = 0;
    virtual Task<Ref<AnimationClip>> LoadClip(std::string bundle, std::string clip) = 0;
    /// The paths of the bundle's files; empty when it is missing.
    virtual std::vector<std::string> GetAllAssetNames(const std::string& bundle) = 0;
};

/// The bundles that the build packed beside the program, read straight from disk.
// TODO(assets): load through the asset handler's creature, item and clip waiters once they exist.
class BuiltBundleAssets final : public PomletAssets {
public:
    Task<Ref<Template>> LoadTemplate(std::string bundle, std::string asset) override;
    Task<Ref<AnimationClip>> LoadClip(std::string bundle, std::string clip) override;
    std::vector<std::string> GetAllAssetNames(const std::string& bundle) override;

private:
    Ref<AssetBundle> Open(const std::string& bundle);

    std::map<std::string, Ref<AssetBundle>> bundles;
};

} // namespace Verant::Pomlet
