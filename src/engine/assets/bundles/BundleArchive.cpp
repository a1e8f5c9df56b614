/*
 * Writes and reads the binary form of a bundle. Packing appends length-prefixed fields and ends
 * with a hash of everything before it. Opening checks that hash first and only then parses the
 * fields, from bytes in memory or from a source read in pieces, through the same parser. Parsing
 * records where each file's bytes stand instead of copying them, and later reads use those ranges.
 */
#include "engine/assets/bundles/BundleArchive.h"

#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>

namespace Engine {
namespace {
// Numbers are copied between memory and archive bit by bit, so the little-endian format holds only
// on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view Magic = "BNDL";
constexpr std::uint32_t FormatVersion = 1;
/// How much of a source is checked at a time.
constexpr std::size_t CheckedPiece = 256 * 1024;

void AppendNumber(std::string& output, std::size_t number)
{
    // Lengths and counts both pass through here, so neither is ever silently cut to 32 bits.
    if (number > std::numeric_limits<std::uint32_t>::max())
        throw Error("{0} is too large for a bundle", number);
    const auto bytes = std::bit_cast<std::array<char, sizeof(std::uint32_t)>>(static_cast<std::uint32_t>(number));
    output.append(bytes.data(), bytes.size());
}

void AppendRun(std::string& output, std::string_view bytes)
{
    AppendNumber(output, bytes.size());
    output += bytes;
}

/// Bytes held in memory, read where they stand.
class MemoryBundleSource final : public BundleSource {
public:
    explicit MemoryBundleSource(std::string_view held) : held(held) {}

    std::uint64_t Size() override { return held.size(); }

    void ReadAt(std::uint64_t position, std::span<char> into) override
    {
        // The remaining length is found by subtraction, which cannot wrap once the first test has
        // passed, while position plus size could overflow.
        if (position > held.size() || into.size() > held.size() - position)
            throw Error("The bundle ends inside one of its entries");
        std::memcpy(into.data(), held.data() + position, into.size());
    }

private:
    std::string_view held;
};

/// Takes the archive's fields off its front, never past the end of its body. File contents are skipped, not read.
class FieldReader {
public:
    FieldReader(BundleSource& source, std::uint64_t begin, std::uint64_t end) : source(source), at(begin), end(end) {}

    bool AtEnd() const { return at == end; }
    std::uint64_t Position() const { return at; }

    std::uint32_t Number()
    {
        std::array<char, sizeof(std::uint32_t)> number{};
        source.ReadAt(Claim(number.size()), number);
        return std::bit_cast<std::uint32_t>(number);
    }

    std::string SafePath()
    {
        // The claim goes first, so that a length the archive cannot hold is never allocated.
        const std::uint32_t size = Number();
        // An empty path claims 0 bytes and goes on to the path check like any other.
        const std::uint64_t position = Claim(size);
        std::string path(size, '\0');
        source.ReadAt(position, path);
        if (!Files::IsSafeRelativePath(path))
            throw Error("The bundle holds an unsafe path");
        return path;
    }

    /// Gives where the run of bytes that comes next stands, and passes over it.
    std::uint64_t SkipRun(std::uint32_t& size)
    {
        size = Number();
        return Claim(size);
    }

private:
    // Reserves the next bytes and returns where they begin. The position never passes the end, so
    // the subtraction cannot wrap: at 10 of 14, a claim of 4 returns 10 and moves to 14, while a
    // claim of 5 throws and moves nothing.
    std::uint64_t Claim(std::uint64_t size)
    {
        if (size > end - at)
            throw Error("The bundle ends inside one of its entries");
        return std::exchange(at, at + size);
    }

    BundleSource& source;
    std::uint64_t at;
    std::uint64_t end;
};

/// Hashes the source's body piece by piece, never holding more than a piece.
Hash128 HashOfBody(BundleSource& source, std::uint64_t bodySize)
{
    Crypto::Sha256Digest digest;
    std::string piece;
    for (std::uint64_t at = 0; at < bodySize; at += piece.size()) {
        // The last piece is shorter, and the loop advances by the piece's actual size: a body of
        // 600 KiB is read as 256, 256 and 88 KiB.
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(CheckedPiece, bodySize - at)));
        source.ReadAt(at, piece);
        // Data of another kind is turned away after its first piece instead of being hashed to the
        // end. The caller has made sure that the body is at least as long as the magic.
        if (at == 0 && !piece.starts_with(Magic))
            throw Error("The data is not a bundle");
        digest.Add(piece);
    }
    // This must equal what Hash128::Of gives for the same body, since Pack stores that value and
    // the constructor compares it with this one.
    return *Hash128::FromBytes(digest.Finish().substr(0, Hash128::Size));
}
} // namespace

// Copies of an archive share this object, so a single mutex guards the single source for all of
// them.
struct BundleArchive::SharedSource {
    std::unique_ptr<BundleSource> source;
    std::mutex mutex;
};

// Files are written in the map's sorted order, so equal content gives equal bytes and an equal
// hash. Dependencies keep the order given, which therefore counts towards the hash. For the name
// "ui", no dependencies and a file "a" holding "xyz", the body is 4 + 4 + 6 + 4 + 4 + 5 + 7 = 34
// bytes, and the file's bytes stand at offset 31.
std::string BundleArchive::Pack(const BundleContent& content)
{
    std::string output(Magic);
    AppendNumber(output, FormatVersion);
    AppendRun(output, content.name);
    AppendNumber(output, content.dependencies.size());
    for (const std::string& dependency : content.dependencies)
        AppendRun(output, dependency);
    AppendNumber(output, content.files.size());
    for (const auto& [path, file] : content.files) {
        AppendRun(output, path);
        AppendRun(output, file);
    }
    output += Hash128::Of(output).Bytes();
    return output;
}

BundleArchive::BundleArchive(std::string archiveBytes) : bytes(std::move(archiveBytes))
{
    // The size test also keeps the subtraction below from wrapping and leaves a body no shorter
    // than the magic, where parsing begins.
    if (!bytes.starts_with(Magic) || bytes.size() < Magic.size() + Hash128::Size)
        throw Error("The data is not a bundle");
    const std::string_view body = Bytes().substr(0, bytes.size() - Hash128::Size);
    hash = Hash128::Of(body);
    if (!bytes.ends_with(hash.Bytes()))
        throw Error("The bundle is cut or damaged");
    // Needed only while parsing: the ranges kept are offsets into the archive's bytes, so nothing
    // refers to this source afterwards.
    MemoryBundleSource held(bytes);
    ReadFields(held, body.size());
}

BundleArchive::BundleArchive(std::unique_ptr<BundleSource> from)
    : source(std::make_shared<SharedSource>(std::move(from)))
{
    BundleSource& reader = *source->source;
    const std::uint64_t size = reader.Size();
    if (size < Magic.size() + Hash128::Size)
        throw Error("The data is not a bundle");
    const std::uint64_t bodySize = size - Hash128::Size;
    hash = HashOfBody(reader, bodySize);
    // The stored hash lies behind the body, outside what was hashed, so it is read separately.
    std::string stored(Hash128::Size, '\0');
    reader.ReadAt(bodySize, stored);
    if (stored != hash.Bytes())
        throw Error("The bundle is cut or damaged");
    ReadFields(reader, bodySize);
}

void BundleArchive::ReadFields(BundleSource& from, std::uint64_t bodySize)
{
    FieldReader reader(from, Magic.size(), bodySize);
    if (const std::uint32_t version = reader.Number(); version != FormatVersion)
        throw Error("The bundle has the unknown format {0}", version);
    name = reader.SafePath();
    // Nothing is reserved from the count, so one that is too large just fails at the first field
    // that does not fit.
    for (std::uint32_t left = reader.Number(); left > 0; --left)
        dependencies.push_back(reader.SafePath());
    for (std::uint32_t left = reader.Number(); left > 0; --left) {
        std::string path = reader.SafePath();
        std::uint32_t size = 0;
        const std::uint64_t offset = reader.SkipRun(size);
        // An offset, unlike a view, stays right when the archive is copied or moved.
        files[std::move(path)] = {offset, size};
    }
    // Even with a matching hash, bytes between the last entry and the hash are refused.
    if (!reader.AtEnd())
        throw Error("The bundle goes on after its last entry");
}

std::vector<std::string> BundleArchive::Paths() const
{
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& [path, range] : files)
        paths.push_back(path);
    return paths;
}

std::optional<std::string> BundleArchive::Read(std::string_view path) const
{
    const auto file = files.find(path);
    if (file == files.end())
        return std::nullopt;
    if (!source)
        return std::string(Bytes().substr(file->second.offset, file->second.size));
    std::string content(file->second.size, '\0');
    // Held during the read because a source accepts one thread at a time. Archives in memory
    // return earlier and need no lock.
    const std::scoped_lock lock(source->mutex);
    source->source->ReadAt(file->second.offset, content);
    return content;
}

std::optional<std::string_view> BundleArchive::Find(std::string_view path) const
{
    // A view needs bytes that stay in memory, and an archive with a source holds none.
    if (source)
        throw Error("The bundle {0} is read from its source, file by file", name);
    const auto file = files.find(path);
    if (file == files.end())
        return std::nullopt;
    return Bytes().substr(file->second.offset, file->second.size);
}
} // namespace Engine
