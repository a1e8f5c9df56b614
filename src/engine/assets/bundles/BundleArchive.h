#pragma once

#include "engine/assets/bundles/Hash128.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
/// What goes into one bundle. Names and paths are safe relative paths.
struct BundleContent {
    std::string name;
    std::vector<std::string> dependencies;
    std::map<std::string, std::string> files; ///< Bytes by path.
};

/// The file form of a bundle, checked and ready to read from.
///
///     "BNDL", version, name, count, dependency..., count, (path, bytes)..., the hash of all that
///
/// Numbers are 32 bits, little-endian; a text or a run of bytes is its length and then itself.
class BundleArchive {
public:
    static std::string Pack(const BundleContent& content);

    /// Throws an Error if the bytes are cut, damaged or no bundle.
    explicit BundleArchive(std::string bytes);

    const std::string& Name() const { return name; }
    const std::vector<std::string>& Dependencies() const { return dependencies; }
    Hash128 Hash() const { return hash; }
    std::string_view Bytes() const { return bytes; }

    /// The paths of its files, sorted.
    std::vector<std::string> Paths() const;

    /// The bytes of one file, which stay valid as long as the archive.
    std::optional<std::string_view> Find(std::string_view path) const;

private:
    struct Range {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    std::string bytes;
    Hash128 hash;
    std::string name;
    std::vector<std::string> dependencies;
    std::map<std::string, Range, std::less<>> files;
};
} // namespace Engine
