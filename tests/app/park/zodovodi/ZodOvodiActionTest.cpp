#include "app/park/zodovodi/ZodOvodiAction.h"

#include "app/park/player/ParkTaskProcessor.h"
#include "app/park/zodovodi/ZodOvodiActionTask.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {

/// A kind that plays for a given time and tells what happened to it.
class TestZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Stamp; }
    bool BlockNextAction() const override { return blockNextAction; }
    int ActivationDelayMs() const override { return delayMs; }

    bool blockNextAction = false;
    int delayMs = 0;
    double seconds = 1;
    // Must be set before the trick is activated or disposed, since each hook writes through it
    // without a null check.
    std::vector<std::string>* events = nullptr;
    std::string name;

protected:
    Task<> ActivateInternal(CancellationToken token) override
    {
        events->push_back(name + " plays");
        // Cancelling the token ends the wait here, so the line below is not reached and a
        // cancelled trick leaves no "ends" event.
        co_await Delay(seconds, token);
        events->push_back(name + " ends");
    }
    void OnCancel() override { events->push_back(name + " cancelled"); }
    void OnDispose() override { events->push_back(name + " disposed"); }
};

REGISTER_COMPONENT(TestZodOvodiAction);

namespace {

class ZodOvodiActionTest : public EngineTest {
protected:
    // Makes a trick ready for Activate: its settings and event list are in place before the
    // handler is connected. The cast in that handler holds because it listens to this one trick,
    // whose type is known.
    Ref<TestZodOvodiAction> MakeAction(std::string name, bool blockNextAction = false, int delayMs = 0)
    {
        const Ref<Node> node = Node::Create("trick");
        const Ref<TestZodOvodiAction> action = node->Add<TestZodOvodiAction>();
        action->name = std::move(name);
        action->blockNextAction = blockNextAction;
        action->delayMs = delayMs;
        action->events = &events;
        action->SetCommonParameters(nullptr, ZodOvodiActionParameters("trick-a", "caster"), {}, {}, {}, false, {},
                                    nullptr, "me", 1);
        action->OnInactivate.Connect(this, [this](ZodOvodiAction& ended) {
            events.push_back(static_cast<TestZodOvodiAction&>(ended).name + " inactive");
        });
        return action;
    }

    std::vector<std::string> events;
};

TEST_F(ZodOvodiActionTest, DisposingTwiceEndsTheCopyOnce)
{
    const Ref<TestZodOvodiAction> action = MakeAction("a");
    // The token is taken before disposal so that it can still be asked afterwards whether the
    // trick's lifetime was cancelled.
    const CancellationToken lifetime = action->Lifetime();
    action->Dispose();
    action->Dispose();
    EXPECT_EQ(events, (std::vector<std::string>{"a disposed", "a inactive"}));
    EXPECT_TRUE(lifetime.IsCancelled());
    EXPECT_TRUE(action->IsDisposed());
}

TEST_F(ZodOvodiActionTest, ACopyDisposedWhileItActivatesNeverPlays)
{
    // Without a delay it goes on to its blink and hears of its cancellation; with one it ends in the delay.
    for (const auto& [delayMs, cancelled] : {std::pair(0, true), std::pair(500, false)}) {
        events.clear();
        // A new trick is needed for each case, because the one before has been disposed.
        const Ref<TestZodOvodiAction> action = MakeAction("a", false, delayMs);
        // As the room's rules do when they merge the copy into a running one.
        action->OnActivate.Connect(this, [](ZodOvodiAction& activated) { activated.Dispose(); });
        // OnActivate fires inside this call, so the trick is disposed in the middle of its own
        // activation. No "a plays" may follow in either case.
        const Task<> activation = action->Activate({});
        Await(activation);
        std::vector<std::string> expected{"a disposed", "a inactive"};
        if (cancelled)
            expected.push_back("a cancelled");
        EXPECT_EQ(events, expected) << delayMs;
    }
}

TEST_F(ZodOvodiActionTest, DisposingAPlayingCopyCancelsItsEffect)
{
    const Ref<TestZodOvodiAction> action = MakeAction("a");
    const Task<> activation = action->Activate({});
    // One event means "a plays", so the disposal falls within the one second effect. The
    // cancellation is heard last because the activation handles it after Dispose has already
    // reported the trick inactive.
    RunUntil([&] { return events.size() == 1; });
    action->Dispose();
    Await(activation);
    EXPECT_EQ(events, (std::vector<std::string>{"a plays", "a disposed", "a inactive", "a cancelled"}));
}

TEST_F(ZodOvodiActionTest, ABlockingTrickHoldsItsQueueAndAnotherPlaysAlongside)
{
    // Queues a behind an unfinished preparation and b with its trick at hand, then releases a. The
    // same steps run with both tricks blocking and with neither.
    const auto run = [&](bool blockNextAction) {
        events.clear();
        const Ref<ParkTaskProcessor> queue = Make<ParkTaskProcessor>();
        TaskCompletionSource<Ref<ZodOvodiAction>> first;
        const Ref<TestZodOvodiAction> second = MakeAction("b", blockNextAction);
        queue->AddTask(Make<ZodOvodiActionTask>(first.GetTask()));
        queue->AddTask(Make<ZodOvodiActionTask>(CompletedTask<Ref<ZodOvodiAction>>(second)));
        // The second was ready first, and still waits for the first in the queue.
        Step(5);
        EXPECT_TRUE(events.empty());
        first.SetResult(MakeAction("a", blockNextAction));
        // A trick leaves four events, so six cannot be reached before b has started. Without that
        // count the wait could end in the gap between the two tasks, when none is running.
        RunUntil([&] { return events.size() >= 6 && !queue->RunningTaskExists(); });
    };
    run(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a plays", "a ends", "a disposed", "a inactive", "b plays", "b ends",
                                                "b disposed", "b inactive"}));
    // Without blocking, b starts before a has ended, so both "plays" come first. Later events are
    // left unchecked.
    run(false);
    EXPECT_EQ(events[0], "a plays");
    EXPECT_EQ(events[1], "b plays");
}

TEST_F(ZodOvodiActionTest, ATaskDroppedUnrunDisposesWhatItsPreparationMade)
{
    // Declared outside the block so that the preparation outlives the queue and can still deliver
    // its trick.
    TaskCompletionSource<Ref<ZodOvodiAction>> preparation;
    {
        const Ref<ParkTaskProcessor> queue = Make<ParkTaskProcessor>();
        // This trick blocks, which keeps the second task waiting in the queue when the queue is
        // disposed.
        queue->AddTask(Make<ZodOvodiActionTask>(CompletedTask<Ref<ZodOvodiAction>>(MakeAction("a", true))));
        queue->AddTask(Make<ZodOvodiActionTask>(preparation.GetTask()));
        RunUntil([&] { return !events.empty(); });
        // The room goes: the queue drops the waiting task, whose trick is still being prepared.
        queue->Dispose();
    }
    // The trick arrives after its task was dropped, and nobody else holds it to clean it up. The
    // task must therefore still take the result and dispose of it, which the wait for "b inactive"
    // proves.
    preparation.SetResult(MakeAction("b"));
    RunUntil([&] { return std::ranges::count(events, std::string("b inactive")) == 1; });
    EXPECT_EQ(std::ranges::count(events, std::string("b plays")), 0);
}

} // namespace
} // namespace Verant::Pomlet::Park
