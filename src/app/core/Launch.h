#pragma once

#include "app/core/Configuration.h"
#include "app/core/scene/SceneType.h"

#include <optional>
#include <string>

/// What the program was started with, kept for the whole run. The boot's root object keeps the configuration before
/// the boot scene loads and the build number as its start sequence reads it; the scenes that show the build or pass
/// the secure settings' password on read them here, without knowing the boot.
namespace Verant::Pomlet::Launch {

void SetConfiguration(Configuration configuration);
/// None until a configuration is set.
const std::optional<Configuration>& StartConfiguration();

/// The configuration's build number, once the start sequence has read it.
const std::string& BuildVersion();
void SetBuildVersion(std::string version);

/// The password of the device's secure settings, under which a few partner pages also receive the player's id;
/// empty before a configuration is set.
std::string SecureParameterPassword();

/// Every scene tells it its type when it is created. Nothing listens in this build.
void Create(SceneType type);

} // namespace Verant::Pomlet::Launch
