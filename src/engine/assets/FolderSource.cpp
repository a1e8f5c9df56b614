/*
 * Serves asset bytes by relative path from two stores, an ordered list of disk folders and a map
 * in memory. Disk reads and presence checks share one lookup, which refuses paths that lead
 * outside and then tries the folders in order, so both agree on which file wins.
 */
#include "engine/assets/FolderSource.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Judges the text of the path alone, so "a/../b" is refused although it would end up inside. An
// absolute path is refused because joining it to a folder would discard the folder.
bool StaysInside(const fs::path& path)
{
    return path.is_relative() && std::ranges::find(path, fs::path("..")) == path.end();
}

} // namespace

std::optional<fs::path> FolderSource::Locate(std::string_view file) const
{
    if (!StaysInside(file))
        return std::nullopt;
    for (const fs::path& folder : folders) {
        if (std::error_code error; fs::is_regular_file(folder / file, error))
            return folder / file;
    }
    return std::nullopt;
}

std::optional<std::string> FolderSource::Read(std::string_view file) const
{
    // A file that is not found becomes an empty path, which fails to open, so missing and
    // unreadable files both end in the check below.
    const std::ifstream stream(Locate(file).value_or(fs::path()), std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

std::vector<std::string> FolderSource::List(std::string_view folder) const
{
    if (!StaysInside(folder))
        return {};
    // A file that several folders hold is listed once, and the result comes out sorted.
    std::set<std::string> files;
    for (const fs::path& root : folders) {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
            if (entry.is_regular_file())
                files.insert(entry.path().lexically_relative(root).string());
        }
    }
    return {files.begin(), files.end()};
}

std::optional<std::string> MemorySource::Read(std::string_view file) const
{
    const auto found = files.find(file);
    return found == files.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> MemorySource::List(std::string_view folder) const
{
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : files) {
        if (folder.empty() || path.starts_with(std::string(folder) + '/'))
            paths.push_back(path);
    }
    return paths;
}

} // namespace Engine
