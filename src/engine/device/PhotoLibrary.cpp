#include "engine/device/PhotoLibrary.h"

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

Files::Path FreePathLike(const Files::Path& wanted)
{
    Files::Path path = wanted;
    for (int number = 2; Files::Exists(path); ++number)
        path.replace_filename(Format("{0}-{1}{2}", wanted.stem().string(), number, wanted.extension().string()));
    return path;
}

class DesktopPhotoLibrary final : public PhotoLibrary {
public:
    bool Save(const std::string& fileName, std::string_view fileBytes) override
    {
        try {
            const auto path = FreePathLike(Files::JoinSafely(Files::FolderPath(Files::Folder::Pictures), fileName));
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
