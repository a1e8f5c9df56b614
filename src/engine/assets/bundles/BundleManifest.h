#pragma once

#include "engine/assets/bundles/Hash128.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class BundleArchive;

/// Lists the bundles of one published set, with the version of each and the bundles it needs.
class BundleManifest {
public:
    /// The one asset of a manifest bundle.
    static constexpr std::string_view AssetName = "AssetBundleManifest";

    /// Reads a manifest bundle. Throws an Error if it is none, or if it lists an unsafe name.
    static BundleManifest FromBundle(const BundleArchive& archive);

    /// The bytes of a manifest bundle of that name.
    std::string ToBundle(std::string bundleName) const;

    /// Throws an Error if a name is unsafe or the bundle is already listed.
    void Add(const std::string& name, Hash128 hash, std::vector<std::string> dependencies = {});

    /// Every bundle, in the order in which they were added.
    const std::vector<std::string>& Names() const { return names; }

    /// The bundle's version; not valid for a name that is not listed.
    Hash128 HashOf(std::string_view name) const;

    /// What the bundle needs, directly or through others, each once and nearest first.
    std::vector<std::string> DependenciesOf(std::string_view name) const;

private:
    struct Entry {
        Hash128 hash;
        std::vector<std::string> dependencies;
    };

    std::vector<std::string> names;
    std::map<std::string, Entry, std::less<>> entries;
};
} // namespace Engine
