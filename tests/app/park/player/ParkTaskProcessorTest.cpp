/*
 * Runs a task queue with scripted tasks that log their names, and checks the start order, the
 * effect of a failure and what disposal drops. A held task stops on its completion source, which
 * lets a test look at the queue while one task is running. The test then releases or fails that
 * task and calls Step before it reads the results. The fixture's journal is shared by all tasks of
 * a test and is the record the order checks compare.
 */
#include "app/park/player/ParkTaskProcessor.h"
#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet::Park {
namespace {

/// Writes its name to the journal when it starts and, when it is held, waits for its release.
class JournalTask final : public ParkTaskBase {
public:
    JournalTask(std::string name, std::vector<std::string>& journal, bool held, Callback<> onFinish = {})
        : ParkTaskBase(std::move(onFinish)), name(std::move(name)), journal(journal), held(held)
    {}

    std::string_view TypeName() const override { return name; }
    void Release() { release.SetResult(); }
    void Fail() { release.SetError(std::make_exception_ptr(std::runtime_error("the creature is gone"))); }

protected:
    Task<> RunInternal(CancellationToken) override
    {
        journal.push_back(name);
        if (held)
            co_await release.GetTask();
    }

private:
    std::string name;
    // A reference, not a copy: the names of all tasks land in the fixture's one list, in the order
    // they start.
    std::vector<std::string>& journal;
    bool held;
    TaskCompletionSource<> release;
};

class ParkTaskProcessorTest : public EngineTest {
protected:
    Ref<JournalTask> Add(std::string name, bool held = false, Callback<> onFinish = {})
    {
        auto task = Make<JournalTask>(std::move(name), journal, held, std::move(onFinish));
        processor->AddTask(task);
        return task;
    }

    Ref<ParkTaskProcessor> processor = Make<ParkTaskProcessor>();
    std::vector<std::string> journal;
};

TEST_F(ParkTaskProcessorTest, TasksRunOneAtATimeInTheOrderAdded)
{
    EXPECT_EQ(processor->GetTaskQueueStateString(), "RunningTask: null\nQueue:\n");
    int finished = 0;
    Add("text", false, {this, [&finished] { ++finished; }});
    Add("move");
    // Neither task waits, so both have run within AddTask, with no Step in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"text", "move"})) << "tasks that end at once let the next start";
    EXPECT_EQ(finished, 1);

    const auto shower = Add("shower", true);
    Add("leave");
    Add("text");
    EXPECT_TRUE(processor->RunningTaskExists());
    // The running task is no longer listed in the queue. Each waiting name is followed by ", ", so
    // the last one keeps its separator too.
    EXPECT_EQ(processor->GetTaskQueueStateString(), "RunningTask: shower\nQueue:leave, text, \n");
    shower->Release();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"text", "move", "shower", "leave", "text"}));
    EXPECT_FALSE(processor->RunningTaskExists());
}

TEST_F(ParkTaskProcessorTest, AFailedTaskSkipsItsFinishAndTheQueueGoesOn)
{
    ExpectError("the creature is gone");
    bool finished = false;
    const auto shower = Add("shower", true, {this, [&finished] { finished = true; }});
    Add("text");
    shower->Fail();
    Step();
    EXPECT_FALSE(finished);
    EXPECT_EQ(journal, (std::vector<std::string>{"shower", "text"}));
    EXPECT_FALSE(processor->RunningTaskExists());
}

TEST_F(ParkTaskProcessorTest, DisposalDropsTheQueueButLaterTasksStillRun)
{
    const auto shower = Add("shower", true);
    Add("move");
    processor->Dispose();
    shower->Release();
    Step();
    Add("text");
    // "shower" was logged when it started, before the disposal. "move" was still waiting and never
    // starts, even once the running task ends.
    EXPECT_EQ(journal, (std::vector<std::string>{"shower", "text"}));
}

} // namespace
} // namespace Verant::Pomlet::Park
