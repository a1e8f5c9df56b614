#pragma once

#include "engine/async/Task.h"
#include "engine/core/FunctionRef.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <vector>

namespace Engine {

class MemorySource;
struct RecordingDevice;
class Template;

/// The base of every fixture: a fresh engine on a stepped clock. An error in the log that the test did not expect
/// fails it. The fixture is an object, so `this` can own callbacks and its members can be coroutines.
class EngineTest : public ::testing::Test, public Object {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    /// Steps until this much time has passed.
    void Advance(double seconds);

    /// Steps until the condition holds, and ends the test with a failure if it does not within `seconds` of frames.
    /// While other threads are at work the frames are slowed to real time.
    void RunUntil(FunctionRef<bool()> condition, std::string_view what = "a condition", double seconds = 30,
                  std::source_location where = std::source_location::current());
    /// The same, for a wait that may run out: it says whether the condition came to hold. With POMLET_WAIT_TRACE set,
    /// each wait that runs out prints where it stands in the source and how long it took.
    bool StepUntil(FunctionRef<bool()> condition, double seconds,
                   std::source_location where = std::source_location::current());
    /// The same, for a state that comes in its own time over other threads and must then stay: it says whether the
    /// condition came to hold without a break for `held` seconds of the real clock.
    bool StepUntilHeldFor(FunctionRef<bool()> condition, double held, double seconds,
                          std::source_location where = std::source_location::current());

    /// While the guard lives, the waits above step frames of no length while an answer is awaited, so that the game's
    /// clock spends nothing on how long the machine takes to answer: what the game times on that clock, such as a name
    /// that fades after a few seconds, is where it would be on a machine that answers at once.
    class ClockHeldWhileAwaiting {
    public:
        explicit ClockHeldWhileAwaiting(EngineTest& test) : test(test) { ++test.clockHolds; }
        ClockHeldWhileAwaiting(const ClockHeldWhileAwaiting&) = delete;
        ClockHeldWhileAwaiting& operator=(const ClockHeldWhileAwaiting&) = delete;
        ~ClockHeldWhileAwaiting() { --test.clockHolds; }

    private:
        EngineTest& test;
    };
    [[nodiscard]] ClockHeldWhileAwaiting HoldTheClockWhileAwaiting() { return ClockHeldWhileAwaiting(*this); }

    /// Steps until the task is done, and gives its result or throws its error.
    template<typename T>
    T Await(const Task<T>& task)
    {
        RunUntil([&] { return task.IsDone(); }, "a task");
        return task.GetResult();
    }

    /// The test fails unless an error with this text in it is logged, before or after the call.
    void ExpectError(std::string part) { expectedErrors.push_back(std::move(part)); }
    /// Errors with this text in them do not fail the test.
    void AllowError(std::string part) { allowedErrors.push_back(std::move(part)); }
    /// Whether a line of any level has this text in it.
    bool WasLogged(std::string_view part) const;
    /// The lines of any level that have this text in them, oldest first.
    std::vector<std::string> LinesLogged(std::string_view part) const;

    /// A folder that starts empty and is removed after the test. The application's own folders lie below it.
    const std::filesystem::path& TemporaryFolder();
    /// The files of that folder of the application's cache, in no order; none when it is not there.
    static std::vector<std::filesystem::path> CacheFiles(std::string_view folder);
    /// Files that the test's templates can use; they go before the built-in resources.
    MemorySource& TestFiles();
    /// Loads a template from text, as "Test.xml".
    Ref<Template> LoadTemplate(std::string xml);

private:
    std::unique_ptr<RecordingDevice> recordingDevice;

public:
    /// Stands in for the clipboard, the browser and the rest (support/RecordingDevice.h). The local time zone is UTC.
    RecordingDevice& device;

protected:
    /// Resets the engine while the fixture's members are still there. A fixture that overrides it calls it last.
    void TearDown() override;
    /// What a wait that timed out adds to its message.
    virtual std::string DescribeState() { return {}; }
    /// Runs after each frame that the test steps, for what keeps time with the engine's clock.
    virtual void AfterFrame() {}

private:
    void CheckLog();
    bool StepFramesUntil(FunctionRef<bool()> condition, double seconds);

    mutable std::mutex logMutex;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::vector<std::string> expectedErrors;
    std::vector<std::string> allowedErrors;
    std::filesystem::path temporaryFolder;
    Ref<MemorySource> files;
    int clockHolds = 0;
};

} // namespace Engine
