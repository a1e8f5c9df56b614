#pragma once

#include <filesystem>

namespace Sandbox {

/// Holds a store's file for one sandbox for as long as it lives, so that a second sandbox started on the same file
/// is refused before it reads a byte, rather than serve beside the first and write over what the first was told.
/// The hold is the kernel's: it ends with the process however the process ends, so a sandbox killed outright keeps
/// no other from starting on its store. It changes nothing in the file, neither its bytes nor its mode.
class StoreHold {
public:
    /// Takes the file, making it empty and readable by its owner only (`Mode`) where there is none. Throws, with a
    /// message that names the file and, where it can be told, the process that holds it, when another sandbox does,
    /// in this process or another, and when the file cannot be made or written.
    explicit StoreHold(const std::filesystem::path& file);
    ~StoreHold();
    StoreHold(StoreHold&& other) noexcept;
    StoreHold(const StoreHold&) = delete;
    StoreHold& operator=(const StoreHold&) = delete;
    StoreHold& operator=(StoreHold&&) = delete;

    /// The mode of a store that the sandbox makes.
    static constexpr std::filesystem::perms Mode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

private:
    int descriptor = -1;
};

} // namespace Sandbox
