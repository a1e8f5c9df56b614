#include "engine/assets/Resources.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "sandbox/Server.h"
#include "support/Figure.h"
#include "support/Programs.h"

using namespace Engine;
using Bench::RunToFirstFrame;

namespace {

/// Beside other work a start's wall clock is the scheduler's as much as the program's, and the median of seven rounds
/// moved from one run to the next by as much as the cuts that it was to tell (docs/performance.md).
constexpr int Runs = 21;

} // namespace

// From the start of the process to the first frame that shows the title, against a program that only opens an SDL
// window with an OpenGL ES 3 context and shows one frame. The game's data folder was filled by an earlier start, as
// on any start but the first.
FIGURE("startup", 2)
{
    const Sandbox::Server sandbox;
    const Files::Path folder = Bench::OwnFolder("start");
    std::filesystem::create_directories(folder);
    Files::Write(folder / "configuration.json", sandbox.ClientConfiguration());
    const Files::Path programs = Resources::BuildFolder() / "bin";
    const auto game = [&] {
        return RunToFirstFrame({(programs / "pomlet-island").string(), "--measure-start", "--data",
                                (folder / "data").string(), "--config", (folder / "configuration.json").string()});
    };
    const auto bare = [&] { return RunToFirstFrame({(programs / "bench-bare-window").string()}); };

    game();
    bare();
    const Bench::Reading ratio = Bench::InTurns(Runs, [&] { return game().seconds; }, [&] { return bare().seconds; });
    std::filesystem::remove_all(folder);
    return ratio;
}
