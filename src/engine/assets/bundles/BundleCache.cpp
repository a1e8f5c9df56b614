/*
 * Keeps bundle archives on disk, one file for each version, in a folder named after the bundle.
 * Lookups check the name before building a path from it. Loading verifies the copy again and
 * deletes one that fails, so that the caller sees it as simply absent.
 */
#include "engine/assets/bundles/BundleCache.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Engine {
BundleCache::BundleCache(Files::Path folder) : folder(std::move(folder)) {}

bool BundleCache::Contains(std::string_view name, Hash128 hash) const
{
    return Files::IsSafeRelativePath(name) && Files::Exists(PathOf(name, hash));
}

std::optional<BundleArchive> BundleCache::Load(std::string_view name, Hash128 hash) const
{
    if (!Contains(name, hash))
        return std::nullopt;
    try {
        BundleArchive archive(Files::Read(PathOf(name, hash)));
        // Opening the archive proves only that it matches the hash inside it. This test ties it to
        // the version asked for, so an intact file under the wrong hash is dropped as well.
        if (archive.Hash() != hash)
            throw Error("It is another version");
        return archive;
    } catch (const Error& error) {
        Log::Warning("Dropping the cached copy of the bundle {0}: {1}", name, error.what());
        Files::Remove(PathOf(name, hash));
        return std::nullopt;
    }
}

void BundleCache::Store(const BundleArchive& archive) const
{
    // The path comes from the archive's own name and hash, the same pair that Load needs to find
    // it again.
    Files::Write(PathOf(archive.Name(), archive.Hash()), archive.Bytes(), Files::WriteMode::Cache);
}

void BundleCache::DropOtherVersions(std::string_view name, Hash128 hash) const
{
    if (!Files::IsSafeRelativePath(name))
        return;
    const Files::Path kept = PathOf(name, hash);
    std::error_code ignored;
    // With the error code given, a folder that does not exist yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(kept.parent_path(), ignored)) {
        // A folder in here belongs to another bundle, whose name begins with this one's.
        if (entry.path() != kept && !entry.is_directory(ignored))
            Files::Remove(entry.path());
    }
}

bool BundleCache::Clear() const
{
    return Files::Remove(folder);
}

Files::Path BundleCache::PathOf(std::string_view name, Hash128 hash) const
{
    return Files::JoinSafely(folder, name) / hash.ToString();
}
} // namespace Engine
