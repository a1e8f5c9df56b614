/*
 * Keeps the player's pictures as files in a single folder. Save writes under a name that is still
 * free, List finds pictures by their extension, and Load takes a bare file name such as List
 * returns.
 */
#include "engine/device/PhotoLibrary.h"

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

namespace {

// Counts up from 2 until no file has the name: with cat.png and cat-2.png present, the result is
// cat-3.png. Each try starts from the stem of wanted, so the numbers do not pile up.
Files::Path FreePathLike(const Files::Path& wanted)
{
    Files::Path path = wanted;
    for (int number = 2; Files::Exists(path); ++number)
        path.replace_filename(Format("{0}-{1}{2}", wanted.stem().string(), number, wanted.extension().string()));
    return path;
}

/// A picture larger than this is no photo of ours.
constexpr std::size_t PictureReadLimit = std::size_t{64} * 1024 * 1024;

// The comparison is exact, so only lower-case extensions count.
bool IsPictureName(const Files::Path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

Files::Path Folder()
{
    return Files::FolderPath(Files::Folder::Pictures);
}

class DesktopPhotoLibrary final : public PhotoLibrary {
public:
    std::vector<std::string> List() const override
    {
        std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
        std::error_code failed;
        // If the folder cannot be opened, the error code makes this an end iterator and the list
        // comes out empty.
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), failed)) {
            std::error_code unreadable;
            if (entry.is_regular_file(unreadable) && IsPictureName(entry.path()))
                found.emplace_back(entry.last_write_time(unreadable), entry.path().filename().string());
        }
        // Pictures with equal times keep the order in which the folder gave them.
        std::ranges::stable_sort(found, [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> names;
        names.reserve(found.size());
        for (auto& [time, name] : found)
            names.push_back(std::move(name));
        return names;
    }

    std::optional<std::string> Load(const std::string& fileName) const override
    {
        // Only a picture of the folder itself: a name from outside never reaches another file.
        if (!Files::IsSafeRelativePath(fileName) || fileName.find('/') != std::string::npos || !IsPictureName(fileName))
            return std::nullopt;
        return Files::TryRead(Files::JoinSafely(Folder(), fileName), PictureReadLimit);
    }

    bool Save(const std::string& fileName, std::string_view fileBytes) override
    {
        // An Error from joining the path, finding a free name or writing ends here as false.
        try {
            const auto path = FreePathLike(Files::JoinSafely(Folder(), fileName));
            Files::Write(path, fileBytes);
            Log::Info("The picture is saved as {0}", path.string());
            return true;
        } catch (const Error& error) {
            Log::Warning("The picture is not saved. {0}", error.what());
            return false;
        }
    }
};

} // namespace

PhotoLibrary& PhotoLibrary::Desktop()
{
    return Global<DesktopPhotoLibrary>();
}

} // namespace Engine
