#include "app/boot/ApplicationManager.h"
#include "app/core/Configuration.h"
#include "app/title/TitleLayer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Files.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/device/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scenes.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

using namespace Engine;

struct Arguments {
    std::filesystem::path dataFolder;
    std::filesystem::path configurationFile;
    int width = 0;
    int height = 0;
    bool measureStart = false;
};

void Describe(CLI::App& command, Arguments& arguments)
{
    command.add_option("--data", arguments.dataFolder,
                       "Keep the settings, the account and the downloads below this folder instead of the usual ones");
    command
        .add_option("--config", arguments.configurationFile,
                    "The configuration file that names the servers to talk to (see docs/configuration.md)")
        ->check(CLI::ExistingFile);
    command.add_option("--width", arguments.width, "The window's width in points; by default as large as suits")
        ->check(CLI::Range(0, 10'000));
    command.add_option("--height", arguments.height, "The window's height in points")->check(CLI::Range(0, 10'000));
    // The start figure of ./bench compares this with a bare window's.
    command.add_flag(
        "--measure-start", arguments.measureStart,
        "Print the monotonic clock's seconds, the resident kilobytes and the main thread's milliseconds of processor "
        "time once the title has shown its first frame, and quit");
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return 0;
}

/// After the first frame that the title has been drawn in, prints when that was and quits. The frame is waited for
/// until it is drawn whole, as the bare window of the start figure waits for its own.
Subscription QuitAtTheTitle()
{
    return FrameLoop::On(Phase::EndOfFrame).Connect(Callback<>([] {
        if (Application::IsQuitting() || RenderSystem::IsScreenHeld() ||
            Scenes::FindAll<Verant::Pomlet::TitleLayer>().empty())
            return;
        if (Window* const window = Window::Shown())
            window->Finish();
        const std::chrono::duration<double> now = std::chrono::steady_clock::now().time_since_epoch();
        timespec mainThread{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &mainThread);
        fmt::print("first-frame {:.6f} {} {:.3f}\n", now.count(), ResidentKilobytes(),
                   mainThread.tv_sec * 1e3 + mainThread.tv_nsec * 1e-6);
        std::fflush(stdout);
        Application::Quit();
    }));
}

/// The file given, or the one in the configuration folder.
std::filesystem::path ConfigurationFile(const Arguments& arguments)
{
    if (!arguments.configurationFile.empty())
        return arguments.configurationFile;
    const auto file = Files::FolderPath(Files::Folder::Config) / "configuration.json";
    if (!Files::Exists(file))
        throw Error("There is no configuration at {0}. Start the game with ./play, which starts a local server for it, "
                    "or name a configuration with --config.",
                    file.string());
    return file;
}

void Play(const Arguments& arguments)
{
    if (!arguments.dataFolder.empty())
        Files::SetRoot(arguments.dataFolder);
    Verant::Pomlet::ApplicationManager::SetConfiguration(
        Verant::Pomlet::Configuration::Load(ConfigurationFile(arguments)));

    // The player hears the game; only the tests mix into the silent device.
    AudioDevice::UseSpeakers();
    Application::OpenWindow({.title = "ポムレットアイランド", .width = arguments.width, .height = arguments.height});
    Scenes::Load("Start").Forget();
    const Subscription measuring = arguments.measureStart ? QuitAtTheTitle() : Subscription();
    Application::Run();
    ResetGlobals();
}

} // namespace

// The game's entry, which the program calls once it has opened this library (see Launch.cpp).
extern "C" [[gnu::visibility("default")]] int PomletIslandMain(int argc, char* argv[])
{
    Arguments arguments;
    Files::SetApplicationName("pomlet-island");
    CLI::App command("Pomlet Island: raise small creatures on an island of your own.");
    Describe(command, arguments);
    CLI11_PARSE(command, argc, argv);

    int status = EXIT_SUCCESS;
    try {
        Play(arguments);
    } catch (const std::exception& error) {
        fmt::print(stderr, "pomlet-island: {}\n", error.what());
        status = EXIT_FAILURE;
    }
    // A run that failed did not reach its end, and no worker may still run once statics and exit handlers go.
    Workers::Stop();
    return status;
}
