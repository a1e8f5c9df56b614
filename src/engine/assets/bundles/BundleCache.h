#pragma once

#include "engine/assets/bundles/BundleArchive.h"
#include "engine/core/Files.h"

#include <optional>
#include <string_view>

namespace Engine {
/// Downloaded bundles on the disk, as folder / name / hash. It holds no state of its own, so make one where needed.
/// A name that is not a safe relative path is never in it.
class BundleCache {
public:
    explicit BundleCache(Files::Path folder = Files::FolderPath(Files::Folder::Cache) / "bundles");

    bool Contains(std::string_view name, Hash128 hash) const;

    /// That version, if it is there and whole. A damaged copy is deleted.
    std::optional<BundleArchive> Load(std::string_view name, Hash128 hash) const;

    /// Keeps the bundle under its own name and hash. Throws an Error if it cannot be written.
    void Store(const BundleArchive& archive) const;

    /// Deletes every version of the bundle but this one.
    void DropOtherVersions(std::string_view name, Hash128 hash) const;

    /// Deletes everything. False if something could not be deleted.
    bool Clear() const;

private:
    Files::Path PathOf(std::string_view name, Hash128 hash) const;

    Files::Path folder;
};
} // namespace Engine
