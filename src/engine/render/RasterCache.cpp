#include "engine/render/RasterCache.h"

#include "engine/core/Crypto.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

namespace Engine {

namespace {

using namespace std::string_view_literals;

/// The start of every entry. A change to the layout of a file changes it, so older files read as damaged.
constexpr auto Magic = "PIXELS01"sv;
constexpr std::string_view Extension = ".pixels";

/// What follows the magic: the key's digest, the size and the pixels' checksum.
struct Header {
    char digest[20];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t checksum;
};
constexpr std::size_t HeaderSize = Magic.size() + sizeof(Header);

/// Stores from several workers must not each delete what another has just measured.
std::mutex& FolderMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

RasterCache& RasterCache::Get()
{
    return Global<RasterCache>();
}

RasterCache::RasterCache(std::optional<Files::Path> folder, std::uintmax_t limit)
    : folder(std::move(folder)), limit(limit)
{}

Files::Path RasterCache::Folder() const
{
    // The application's folders may move while it runs (tests start the game in many), so it is asked each time.
    return folder ? *folder : Files::FolderPath(Files::Folder::Cache) / "art";
}

Files::Path RasterCache::PathOf(std::string_view key) const
{
    return Folder() / (Crypto::ToHex(Crypto::Sha1(key)).append(Extension));
}

std::optional<Bitmap> RasterCache::Find(std::string_view key) const
{
    const Files::Path path = PathOf(key);
    constexpr std::size_t LargestPicture = std::size_t{Bitmap::MaxSide} * Bitmap::MaxSide * sizeof(Rgba8);
    const std::optional<std::string> bytes = Files::TryRead(path, HeaderSize + LargestPicture);
    if (!bytes)
        return std::nullopt;

    Header header{};
    if (bytes->size() < HeaderSize || !bytes->starts_with(Magic))
        return std::nullopt;
    std::memcpy(&header, bytes->data() + Magic.size(), sizeof header);
    const std::string_view pixels = std::string_view(*bytes).substr(HeaderSize);
    const std::string digest = Crypto::Sha1(key);
    const bool fits = header.width >= 1 && header.height >= 1 && header.width <= Bitmap::MaxSide &&
                      header.height <= Bitmap::MaxSide &&
                      pixels.size() == std::size_t{header.width} * header.height * sizeof(Rgba8);
    if (!fits || digest != std::string_view(header.digest, sizeof header.digest) ||
        Crypto::Crc32(pixels) != header.checksum) {
        Log::Debug("The kept picture {0} is damaged and will be drawn again.", path.filename().string());
        return std::nullopt;
    }

    Bitmap picture(static_cast<int>(header.width), static_cast<int>(header.height));
    std::memcpy(picture.Pixels().data(), pixels.data(), pixels.size());
    Files::TouchAccessTime(path);
    return picture;
}

void RasterCache::Store(std::string_view key, const Bitmap& picture) const
{
    if (picture.IsEmpty())
        return;
    const auto pixels = std::as_bytes(picture.Pixels());
    Header header{};
    std::ranges::copy(Crypto::Sha1(key), header.digest);
    header.width = static_cast<std::uint32_t>(picture.Width());
    header.height = static_cast<std::uint32_t>(picture.Height());
    header.checksum = Crypto::Crc32({reinterpret_cast<const char*>(pixels.data()), pixels.size()});

    std::string bytes(Magic);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    try {
        Files::Write(PathOf(key), bytes, Files::WriteMode::Cache);
        MakeRoom();
    } catch (const std::exception& error) { // Without the file the picture is only drawn again next time.
        Log::Warning("A drawn picture could not be kept: {0}", error.what());
    }
}

void RasterCache::StoreLater(std::string key, Bitmap picture) const
{
    // The folder is settled now: by the time the worker runs, the application's folders may have moved.
    Workers::Post([cache = RasterCache(Folder(), limit), key = std::move(key), picture = std::move(picture)] {
        cache.Store(key, picture);
    });
}

void RasterCache::MakeRoom() const
{
    struct Entry {
        Files::Path path;
        std::int64_t readAt = 0;
        std::uintmax_t size = 0;
    };

    const std::scoped_lock lock(FolderMutex());
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(Folder(), error)) {
        if (file.path().extension() != Extension)
            continue;
        const std::uintmax_t size = file.file_size(error);
        if (error)
            continue;
        total += size;
        entries.push_back({file.path(), Files::AccessTime(file.path()).value_or(0), size});
    }
    if (total <= limit)
        return;

    // What was read longest ago goes first, down to three quarters of the limit, so that not every store deletes.
    std::ranges::sort(entries, {}, &Entry::readAt);
    for (const Entry& entry : entries) {
        if (total <= limit / 4 * 3)
            break;
        if (Files::Remove(entry.path))
            total -= entry.size;
    }
}

} // namespace Engine
