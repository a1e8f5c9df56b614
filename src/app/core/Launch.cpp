/*
 * Keeps the start configuration and build number in one global state, which the setters overwrite
 * and the getters read back.
 */
#include "app/core/Launch.h"

#include "engine/core/Global.h"

namespace Verant::Pomlet::Launch {

namespace {

struct LaunchState {
    std::optional<Configuration> configuration;
    std::string buildVersion;
};

LaunchState& State()
{
    return Engine::Global<LaunchState>();
}

} // namespace

void SetConfiguration(Configuration configuration)
{
    State().configuration = std::move(configuration);
}

// The reference is to the kept value itself, so a later SetConfiguration shows through it.
const std::optional<Configuration>& StartConfiguration()
{
    return State().configuration;
}

const std::string& BuildVersion()
{
    return State().buildVersion;
}

void SetBuildVersion(std::string version)
{
    State().buildVersion = std::move(version);
}

std::string SecureParameterPassword()
{
    // Testing first keeps an unset optional from being dereferenced.
    return State().configuration ? State().configuration->Password() : std::string();
}

void Create(SceneType /*type*/) {}

} // namespace Verant::Pomlet::Launch
