#pragma once

#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Keeps rasterised art on the disk between runs, so that a start shows its screens without drawing them again.
/// Entries are found by a key that names the drawing, its size and the rasteriser; each file is checked when read, and
/// a damaged one counts as missing. Usable from any thread.
class RasterCache {
public:
    /// What the folder may hold before the entries read longest ago go.
    static constexpr std::uintmax_t DefaultLimit = std::uintmax_t{96} * 1024 * 1024;

    /// The cache in the application's cache folder.
    static RasterCache& Get();

    explicit RasterCache(std::optional<Files::Path> folder = {}, std::uintmax_t limit = DefaultLimit);

    /// The picture kept under `key`, or nothing when there is none or its file is damaged.
    std::optional<Bitmap> Find(std::string_view key) const;
    /// Keeps the picture under `key`, replacing the file in one step, then makes room if the folder is over its limit.
    void Store(std::string_view key, const Bitmap& picture) const;
    /// Stores on a worker thread, so that the frame does not wait for the disk.
    void StoreLater(std::string key, Bitmap picture) const;

    /// The file of a key.
    Files::Path PathOf(std::string_view key) const;

private:
    Files::Path Folder() const;
    void MakeRoom() const;

    std::optional<Files::Path> folder;
    std::uintmax_t limit;
};

} // namespace Engine
