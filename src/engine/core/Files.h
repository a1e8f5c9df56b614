#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Where the application keeps its files, and how they are read and written safely. Usable from any thread, except
/// for the two setters, which belong to start-up.
namespace Engine::Files {
using Path = std::filesystem::path;

enum class Folder {
    Data,     ///< What must survive: preferences, saved images.
    Cache,    ///< What can be fetched again.
    Config,   ///< What the player may edit.
    Pictures, ///< Pictures that the player chose to keep.
};

/// Who may read a file, and how hard a write tries to outlive a power cut.
enum class WriteMode {
    Normal, ///< Mode 0644, flushed to the disk.
    Secret, ///< Mode 0600, flushed to the disk.
    Cache,  ///< Mode 0644 and not flushed: quick, for what is checked when read and can be made again.
};

constexpr std::size_t DefaultReadLimit = std::size_t{256} * 1024 * 1024;

/// Gives a program other than the game a folder of its own inside each of the user's XDG folders.
void SetApplicationName(std::string name);

/// Moves every folder below `root` (data/, cache/, config/, pictures/). An empty path returns to the XDG folders.
void SetRoot(Path root);

/// The folder's place. It need not exist yet: writing creates it.
Path FolderPath(Folder folder);

/// The whole file. Throws an Error that names the file if it is unreadable or longer than `limit`.
std::string Read(const Path& path, std::size_t limit = DefaultReadLimit);

/// The whole file, or nothing where Read would throw.
std::optional<std::string> TryRead(const Path& path, std::size_t limit = DefaultReadLimit);

/// Replaces the file in one step, creating its folders: whenever the process dies, the old or the new content is
/// there. Throws an Error on failure, and the old content stays.
void Write(const Path& path, std::string_view bytes, WriteMode mode = WriteMode::Normal);

bool Exists(const Path& path);

/// Deletes a file, or a folder with all that it holds. True if nothing is there afterwards.
bool Remove(const Path& path);

/// Renames a damaged file to a free name beside it ("x.damaged", "x.damaged-2") and returns that. Throws on failure.
Path SetAside(const Path& path);

/// When the file was last read, in Unix milliseconds; nothing when it is missing.
std::optional<std::int64_t> AccessTime(const Path& path);
/// Marks the file as read now. False when it is missing or the mark cannot be set.
bool TouchAccessTime(const Path& path);

/// Whether a name from outside stays inside the folder it is joined to: not empty, not absolute, and without an
/// empty, "." or ".." segment, a backslash or a control character.
bool IsSafeRelativePath(std::string_view path);

/// `folder` / `relative`. Throws an Error unless `relative` is a safe relative path.
Path JoinSafely(const Path& folder, std::string_view relative);
} // namespace Engine::Files
