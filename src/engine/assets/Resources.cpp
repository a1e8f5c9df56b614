#include "engine/assets/Resources.h"

#include "engine/assets/FolderSource.h"
#include "engine/core/Global.h"

namespace Engine::Resources {

namespace {

struct BuiltInResources {
    Ref<AssetSource> source = Make<FolderSource>(std::vector{ContentFolder() / "builtin", BuildFolder() / "builtin"});

    void Shutdown() { source->ReleaseAll(); }
};

} // namespace

AssetSource& BuiltIn()
{
    return *Global<BuiltInResources>().source;
}

std::filesystem::path BuildFolder()
{
    // Every program is built into "bin". No path is compiled in, so that all checkouts share their object files.
    static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return folder;
}

std::filesystem::path ShippedBundleFolder()
{
    return BuildFolder() / "remote";
}

std::filesystem::path ContentFolder()
{
    static const auto folder = std::filesystem::weakly_canonical(BuildFolder() / "content");
    return folder;
}

} // namespace Engine::Resources
