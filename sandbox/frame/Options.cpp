#include "sandbox/frame/Options.h"

#include "engine/assets/Resources.h"

namespace Sandbox {

std::filesystem::path DefaultWorldFolder()
{
    return Engine::Resources::BuildFolder() / "sandbox-world";
}

std::filesystem::path DefaultAssetFolder()
{
    return Engine::Resources::BuildFolder() / "remote";
}

} // namespace Sandbox
