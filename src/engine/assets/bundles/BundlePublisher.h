#pragma once

#include "engine/assets/bundles/BundleArchive.h"
#include "engine/core/Files.h"

#include <span>
#include <string>

namespace Engine {
struct PublishOptions {
    /// Names the folder of the bundles and their manifest bundle.
    std::string platform = "Android";

    /// When not empty, an encrypted copy of the set is published too, in the folder "E" + platform.
    std::string password;
};

/// Makes `folder` the tree that an asset server serves for these bundles, and returns the name of the version:
///
///     manifest/manifest_hash          the name of the version, "1_" and 40 hexadecimal digits
///     VERSION/PLATFORM/PLATFORM       the manifest bundle
///     VERSION/PLATFORM/AssetSize      a line "name size" for each bundle; AssetCrc likewise
///     VERSION/PLATFORM/NAME           each bundle
///
/// It takes the place of the version that was there, and writes only the files that differ from it. Throws an Error
/// if a dependency is missing, if names clash or if it cannot write.
std::string PublishBundles(std::span<const BundleContent> bundles, const Files::Path& folder,
                           const PublishOptions& options = {});
} // namespace Engine
