#pragma once

#include <string>
#include <vector>

namespace Engine {

/// Starts a helper program of the desktop, found through PATH, and does not wait for it. No shell is involved.
/// False, with a line in the log, if it cannot be started; a later failure is only logged.
bool StartDesktopProgram(std::vector<std::string> command);

} // namespace Engine
