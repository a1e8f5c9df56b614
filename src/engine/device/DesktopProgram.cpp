/*
 * Starts a program with posix_spawnp and leaves a detached thread to wait for its end, so the
 * caller goes on at once and the ended child does not linger as a zombie.
 */
#include "engine/device/DesktopProgram.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Engine {

bool StartDesktopProgram(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    // These pointers lead into the strings of command, which must hold at least the program's name
    // and stay unchanged until the spawn.
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // A browser outlives the game, and must not keep its sockets open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t process = 0;
    // The error number is returned here, not left in errno.
    const int failure = posix_spawnp(&process, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        Log::Warning("{0} is unavailable: {1}", command.front(), std::generic_category().message(failure));
        return false;
    }

    std::thread([process, program = command.front()] {
        int status = 0;
        if (waitpid(process, &status, 0) == process && status != 0)
            Log::Warning("{0} failed.", program);
    }).detach();
    return true;
}

} // namespace Engine
