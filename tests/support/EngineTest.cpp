#include "support/EngineTest.h"

#include "engine/assets/FolderSource.h"

#include "engine/core/Files.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/TimeZone.h"
#include "engine/scene/Template.h"
#include "support/RecordingDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

/// A wait gives up after this long in real time, if other threads never finish.
constexpr auto LongestWait = std::chrono::seconds(120);
constexpr std::size_t LogLinesShown = 25;

bool AnyContains(const std::vector<std::string>& texts, std::string_view part)
{
    return std::ranges::any_of(texts, [part](const std::string& text) { return Contains(text, part); });
}

} // namespace

EngineTest::EngineTest()
    : recordingDevice(std::make_unique<RecordingDevice>()), device(*recordingDevice), files(Make<MemorySource>())
{
    Log::SetSink([this](Log::Level level, std::string_view message) {
        const std::scoped_lock lock(logMutex);
        lines.emplace_back(message);
        if (level == Log::Level::Error)
            errors.emplace_back(message);
    });
    // Nothing a test does may reach the player's own folders.
    Files::SetRoot(TemporaryFolder());
    TimeZone::SetLocal(TimeZone::Fixed({}));
}

EngineTest::~EngineTest()
{
    files = nullptr;
    ResetGlobals();
    Log::SetSink({});
    CheckLog();
    std::error_code ignored;
    std::filesystem::remove_all(temporaryFolder, ignored);
}

MemorySource& EngineTest::TestFiles()
{
    return *files;
}

void EngineTest::TearDown()
{
    files->ReleaseAll();
    ResetGlobals();
}

void EngineTest::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        FrameLoop::Step(FrameSeconds);
        AfterFrame();
    }
}

void EngineTest::Advance(double seconds)
{
    Step(CeilToInt(seconds / FrameSeconds - 1e-6));
}

void EngineTest::RunUntil(FunctionRef<bool()> condition, std::string_view what, double seconds,
                          std::source_location where)
{
    if (!StepUntil(condition, seconds, where))
        throw Error("Timed out waiting for {0}. {1}", what, DescribeState());
}

bool EngineTest::StepUntil(FunctionRef<bool()> condition, double seconds, std::source_location where)
{
    static const bool isTraced = std::getenv("POMLET_WAIT_TRACE") != nullptr;
    const double gameStart = Time::Real();
    const auto realStart = std::chrono::steady_clock::now();
    const bool held = StepFramesUntil(condition, seconds);
    // A wait that runs out spends its whole time, on the game's clock and often on the real one too: the trace says
    // where, so that such a wait can be made to end on what it is really waiting for.
    if (!held && isTraced)
        std::fprintf(stderr, "A wait ran out at %s:%u: %.1f s allowed, %.2f s of frames, %.2f s real.\n",
                     where.file_name(), static_cast<unsigned>(where.line()), seconds, Time::Real() - gameStart,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count());
    return held;
}

bool EngineTest::StepUntilHeldFor(FunctionRef<bool()> condition, double held, double seconds,
                                  std::source_location where)
{
    std::optional<double> since;
    return StepUntil(
        [&] {
            if (!condition()) {
                since.reset();
                return false;
            }
            since = since.value_or(Time::Real());
            return Time::Real() - *since >= held;
        },
        seconds, where);
}

bool EngineTest::StepFramesUntil(FunctionRef<bool()> condition, double seconds)
{
    const double end = Time::Real() + seconds;
    const auto start = std::chrono::steady_clock::now();
    const auto realEnd = start + LongestWait;
    const auto catchUpEnd =
        start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    // Frames that pass while the game only listens (an open stream) take no real time, and what the wait is for may
    // come from another thread. Once some did, a wait whose time is over on the game's clock goes on until it is over
    // on the real clock as well, its frames keeping to real time meanwhile, so that what comes plays out in the
    // frames after it, as an answer's effect does.
    bool ranAhead = false;
    while (!condition()) {
        const auto now = std::chrono::steady_clock::now();
        if (now > realEnd)
            return false;
        if (Time::Real() > end) {
            if (!ranAhead || now > catchUpEnd)
                return false;
            MainThreadQueue::Get().WaitForWork(FrameSeconds);
        } else if (BackgroundWork::IsAwaited()) {
            MainThreadQueue::Get().WaitForWork(FrameSeconds);
            if (clockHolds > 0) {
                // A frame that takes what has come, without moving the game's clock, nor the servers' with it.
                FrameLoop::Step(0);
                continue;
            }
        } else {
            ranAhead = ranAhead || BackgroundWork::IsListening();
        }
        Step();
    }
    return true;
}

std::vector<std::filesystem::path> EngineTest::CacheFiles(std::string_view folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code missing;
    for (const auto& entry :
         std::filesystem::directory_iterator(Files::FolderPath(Files::Folder::Cache) / folder, missing))
        files.push_back(entry.path());
    return files;
}

bool EngineTest::WasLogged(std::string_view part) const
{
    const std::scoped_lock lock(logMutex);
    return AnyContains(lines, part);
}

std::vector<std::string> EngineTest::LinesLogged(std::string_view part) const
{
    const std::scoped_lock lock(logMutex);
    std::vector<std::string> found;
    std::ranges::copy_if(lines, std::back_inserter(found),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return found;
}

const std::filesystem::path& EngineTest::TemporaryFolder()
{
    if (temporaryFolder.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "pomlet-test-XXXXXX";
        // A full disk or a missing folder leaves no name to take: say so, instead of reading a path from nothing.
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "Cannot create a folder like " + pattern);
        temporaryFolder = pattern;
    }
    return temporaryFolder;
}

Ref<Template> EngineTest::LoadTemplate(std::string xml)
{
    files->ReleaseAll();
    files->Add("Test.xml", std::move(xml));
    return files->Load<Template>("Test");
}

void EngineTest::CheckLog()
{
    for (const std::string& part : expectedErrors)
        EXPECT_TRUE(AnyContains(errors, part)) << "No error with \"" << part << "\" was logged.";
    for (const std::string& error : std::set(errors.begin(), errors.end())) {
        const auto excuses = [&](const std::string& part) { return Contains(error, part); };
        if (std::ranges::none_of(expectedErrors, excuses) && std::ranges::none_of(allowedErrors, excuses))
            ADD_FAILURE() << "An error was logged: " << error;
    }
    if (HasFailure() && !lines.empty()) {
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(std::min(lines.size(), LogLinesShown)));
        std::printf("The end of the log:\n  %s\n", Join(lines, "\n  ").c_str());
    }
}

} // namespace Engine
