#pragma once

#include "engine/assets/bundles/Hash128.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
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

/// Bytes of an archive that can be read in any order without being held whole, such as a file that is deciphered as it
/// is read. Reads come from one thread at a time.
class BundleSource {
public:
    virtual ~BundleSource() = default;

    virtual std::uint64_t Size() = 0;
    /// Fills all of `bytes` from that position on; throws an Error when the source ends first or cannot be read.
    virtual void ReadAt(std::uint64_t position, std::span<char> bytes) = 0;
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
    /// Reads the archive from the source as it is needed: it is checked whole at once, a piece at a time, and each
    /// file is read when it is asked for. Throws as the other.
    explicit BundleArchive(std::unique_ptr<BundleSource> source);

    const std::string& Name() const { return name; }
    const std::vector<std::string>& Dependencies() const { return dependencies; }
    Hash128 Hash() const { return hash; }
    /// All of it, for an archive held in memory; empty for one read from a source.
    std::string_view Bytes() const { return bytes; }

    /// The paths of its files, sorted.
    std::vector<std::string> Paths() const;

    /// A copy of the bytes of one file. Throws an Error when the source fails.
    std::optional<std::string> Read(std::string_view path) const;
    /// The bytes of one file of an archive held in memory, which stay valid as long as the archive. Throws an Error for
    /// an archive read from a source.
    std::optional<std::string_view> Find(std::string_view path) const;

private:
    struct Range {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };
    struct SharedSource;

    void ReadFields(BundleSource& from, std::uint64_t bodySize);

    std::string bytes;
    std::shared_ptr<SharedSource> source;
    Hash128 hash;
    std::string name;
    std::vector<std::string> dependencies;
    std::map<std::string, Range, std::less<>> files;
};
} // namespace Engine
