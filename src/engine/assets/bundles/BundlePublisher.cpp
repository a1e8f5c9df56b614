/*
 * Publishes a set of bundles into a folder as one version, named after the hash of its manifest.
 * Everything is packed and checked in memory first. Then the previous version's folder is renamed
 * and brought up to date by writing only what differs. With a password, an encrypted copy is kept
 * beside the plain one. The file that names the current version is written at the end.
 */
#include "engine/assets/bundles/BundlePublisher.h"

#include "engine/assets/bundles/BundleManifest.h"
#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/core/SeekableCipher.h"

#include <fmt/format.h>

namespace Engine {
namespace {
/// Bytes by relative path.
using FileSet = std::map<std::string, std::string>;

constexpr std::string_view VersionFile = "manifest/manifest_hash";
constexpr std::string_view VersionPrefix = "1_";
constexpr std::string_view EncryptedPrefix = "E";

/// The files of the platform's folder: the bundles and their three manifests.
FileSet PackAll(std::span<const BundleContent> bundles, const std::string& platform)
{
    FileSet files;
    BundleManifest manifest;
    std::string sizes;
    std::string checksums;
    for (const BundleContent& bundle : bundles) {
        // Opening the packed bytes again runs the reader's checks on them, so an unsafe path fails
        // here and not in a client.
        const BundleArchive archive(BundleArchive::Pack(bundle));
        manifest.Add(bundle.name, archive.Hash(), bundle.dependencies);
        sizes += fmt::format("{} {}\n", bundle.name, archive.Bytes().size());
        checksums += fmt::format("{} {}\n", bundle.name, Crypto::Crc32(archive.Bytes()));
        files[bundle.name] = archive.Bytes();
    }
    files[platform] = manifest.ToBundle(platform);
    files["AssetSize"] = std::move(sizes);
    files["AssetCrc"] = std::move(checksums);
    return files;
}

void CheckNames(std::span<const BundleContent> bundles, const FileSet& files)
{
    for (const BundleContent& bundle : bundles) {
        // A blank separates the name from the number in the size and checksum lists.
        if (bundle.name.find(' ') != std::string::npos)
            throw Error("The bundle name \"{0}\" holds a blank", bundle.name);
        const std::string asFolder = bundle.name + '/';
        // The paths are sorted, so the first one not before "ui/" is inside that folder if any is.
        // A bundle "ui" thus clashes with "ui/icons", as a disk cannot hold a file and a folder of
        // the same name.
        const auto inner = files.lower_bound(asFolder);
        if (inner != files.end() && inner->first.starts_with(asFolder))
            throw Error("{0} cannot be both a bundle and the folder of {1}", bundle.name, inner->first);
        for (const std::string& dependency : bundle.dependencies) {
            if (!files.contains(dependency))
                throw Error("The bundle {0} depends on {1}, which does not exist", bundle.name, dependency);
        }
    }
}

/// Gives the last version's folder the new version's name, so that unchanged files need not be written again.
void TakeOverLastVersion(const Files::Path& folder, const std::string& version)
{
    const auto last = Files::TryRead(folder / VersionFile);
    // The text read here becomes part of a path that is renamed or removed, so anything that does
    // not look like a version name is left alone.
    if (!last || *last == version || !last->starts_with(VersionPrefix) || !Files::IsSafeRelativePath(*last))
        return;
    std::error_code failure;
    std::filesystem::rename(folder / *last, folder / version, failure);
    // If the rename fails, the old folder is deleted, and mirroring then writes whatever the new
    // one lacks.
    if (failure)
        Files::Remove(folder / *last);
}

void RemoveStaleFiles(const Files::Path& folder, const FileSet& files)
{
    // Paths are collected first and removed afterwards, so the tree does not change under the
    // iterator.
    std::vector<Files::Path> stale;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        // A folder is in the way where a bundle of its name is to go, and a file anywhere else.
        if (entry.is_directory() == files.contains(entry.path().lexically_relative(folder).string()))
            stale.push_back(entry.path());
    }
    for (const Files::Path& path : stale)
        Files::Remove(path);
}

void Mirror(const Files::Path& folder, const FileSet& files)
{
    // Comes before writing, since a folder standing where a file must go, or the reverse, would
    // block the write.
    RemoveStaleFiles(folder, files);
    for (const auto& [path, bytes] : files) {
        // A missing file reads as empty optional, which differs from any bytes, so it is written
        // too.
        if (Files::TryRead(folder / path) != bytes)
            Files::Write(folder / path, bytes, Files::WriteMode::Cache);
    }
}
} // namespace

std::string PublishBundles(std::span<const BundleContent> bundles, const Files::Path& folder,
                           const PublishOptions& options)
{
    FileSet files = PackAll(bundles, options.platform);
    // Nothing on disk has been touched yet, so a bad name or dependency leaves the folder as it
    // was.
    CheckNames(bundles, files);

    // The manifest holds every bundle's hash, so a change in any bundle gives a new version, while
    // the same input gives the same name again.
    std::string version = std::string(VersionPrefix) + Crypto::ToHex(Crypto::Sha1(files.at(options.platform)));
    TakeOverLastVersion(folder, version);
    Mirror(folder / version / options.platform, files);

    const Files::Path encryptedFolder = folder / version / (std::string(EncryptedPrefix) + options.platform);
    if (options.password.empty()) {
        // The folder taken over may still hold an encrypted copy from an earlier run with a
        // password.
        Files::Remove(encryptedFolder);
    } else {
        // Encrypts the set in place, manifests included, so the plain copy must be mirrored before
        // this. Each file's cipher also depends on its name.
        for (auto& [name, bytes] : files)
            SeekableCipher(options.password, name).Apply(bytes);
        Mirror(encryptedFolder, files);
    }

    // Written last, so the new version is named only once its files are in place.
    Files::Write(folder / VersionFile, version, Files::WriteMode::Cache);
    return version;
}
} // namespace Engine
