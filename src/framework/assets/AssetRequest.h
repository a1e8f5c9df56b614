#pragma once

#include "engine/reactive/Subject.h"
#include "framework/Prelude.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Trellis {

/// One asset that a waiter has been asked for and not yet answered. Its stream yields the asset, or null, once.
class AssetRequest final : public Object {
public:
    AssetRequest(std::type_index type, std::vector<std::string> bundleNames, std::string asset)
        : assetType(type), assetBundleNames(std::move(bundleNames)), assetName(std::move(asset))
    {}

    std::type_index AssetType() const { return assetType; }
    /// The bundle that holds the asset first, then every bundle it depends on.
    const std::vector<std::string>& AssetBundleNames() const { return assetBundleNames; }
    /// In lower case; empty when the whole bundle is wanted.
    const std::string& AssetName() const { return assetName; }
    const std::string& OwnBundle() const { return assetBundleNames.front(); }

    /// Whether it needs that bundle, as its own or as a dependency.
    bool Contains(std::string_view bundle) const;
    /// Whether this is the answer to it: its own bundle, and exactly its asset name. A whole bundle answers only the
    /// requests for the whole bundle, so an asset asked for while its bundle is being fetched still gets the asset.
    bool Matches(std::string_view bundle, std::string_view asset) const
    {
        return OwnBundle() == bundle && assetName == asset;
    }

    const Subject<Ref<Object>>& Answer() const { return subject; }

private:
    std::type_index assetType;
    std::vector<std::string> assetBundleNames;
    std::string assetName;
    Subject<Ref<Object>> subject;
};

} // namespace Trellis
