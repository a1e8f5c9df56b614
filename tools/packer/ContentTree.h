#pragma once

#include "engine/assets/bundles/BundleArchive.h"
#include "engine/core/Files.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace Packer {
/// The source files of the bundles: several folders laid over each other, so that generated files join written ones.
class ContentTree {
public:
    /// Lists the files. A folder that does not exist counts as empty.
    explicit ContentTree(std::span<const Engine::Files::Path> folders);

    /// Changes whenever a file is added, removed or written. It reads no file.
    std::string Fingerprint() const;

    /// Reads the files and sorts them into bundles, as docs/engine/bundles.md describes. Throws an Error on a mistake.
    std::vector<Engine::BundleContent> CollectBundles() const;

private:
    std::map<std::string, Engine::Files::Path> places;
};
} // namespace Packer
