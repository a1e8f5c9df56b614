/*
 * Checks how long objects, callbacks, signals and coroutine flows live, and in which frame each
 * flow goes on. The small types at the top record what happens to them in counters, flags and
 * lines of text; the tests run frames by Step or Await and then compare the records. Marking an
 * object destroyed and tearing it down are separate moments, so tests that look for the teardown
 * step a frame in between. Flows started with Forget run on without a handle, which is why some
 * tests check the number of pending tasks or live objects at the end.
 */
#include "support/EngineTest.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/ObjectCensus.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

struct Probe : Object {
    Task<> CountAfterDelay(CancellationToken token)
    {
        co_await Delay(0.1, token);
        ++count;
    }

    Task<> WaitForAnswer()
    {
        // The guard lives in the coroutine's own frame, so the flag falls when the flow ends and
        // also when it is freed while still waiting. `flag` must be set before the call, as it is
        // dereferenced here.
        const auto waiting = RaiseFlag(*flag);
        co_await answer.GetTask();
    }

    void OnDestroy() override { ++teardowns; }

    int count = 0;
    int teardowns = 0;
    bool* flag = nullptr;
    TaskCompletionSource<> answer{this};
};

/// A value that can only be copied, and counts its copies.
struct Tally {
    explicit Tally(int* copies) : copies(copies) {}
    // Declaring this leaves the type without a move constructor, so a std::move lands here as well
    // and is counted. All copies add to one counter through the shared pointer.
    Tally(const Tally& other) : copies(other.copies) { ++*copies; }
    Tally& operator=(const Tally&) = delete;

    int* copies;
};

struct TallyReader : Object {
    void Read(const Tally& tally) { seen = tally.copies; }

    int* seen = nullptr;
};

// The message is taken by value because the coroutine outlives the call; a reference to a caller's
// temporary would dangle after the first wait.
Task<> FailAfter(int frames, std::string message)
{
    co_await DelayFrames(frames);
    throw Error(message);
}

/// Writes down in which frame, and after which wait, each of its flows goes on.
struct Journal : Object {
    // Started after frame 1, it notes frames 2, 3, 4, 4 and 5: the end of a frame comes after its
    // next-frame moment, so both fall in frame 4, while a yield asked at the end has to wait for
    // frame 5.
    Task<> WalkThroughAFrame()
    {
        co_await Yield();
        Note("yield");
        co_await Yield(); // Asked inside the task phase: the next frame's.
        Note("yield again");
        co_await NextFrame();
        Note("next frame");
        co_await EndOfFrame();
        Note("end of frame");
        co_await Yield();
        Note("yield after the end");
    }

    Task<> Wait(FrameWait wait, std::string name)
    {
        co_await wait;
        Note(std::move(name));
    }

    void Note(std::string what) { lines.push_back(fmt::format("{} {}", Time::FrameCount(), what)); }

    std::vector<std::string> lines;
};

/// Asks for the next frame as it is torn down.
struct AsksWhenTornDown : Object {
    explicit AsksWhenTornDown(Ref<Journal> journal) : journal(std::move(journal)) {}
    // The flow belongs to the journal and not to this object, so it can go on after the teardown
    // that started it.
    void OnDestroy() override { journal->Wait(NextFrame(), "torn down").Forget(); }

    Ref<Journal> journal;
};

Task<int> AskNobody()
{
    // The only source is moved into the wait, so nobody is left to answer it and the flow can
    // never end by itself.
    TaskCompletionSource<int> answer;
    co_return co_await std::move(answer);
}

/// Flows that note each step that they take after a wait on a source of their own.
struct Steps : Object {
    /// Waits on the answer, and again on the next frame.
    Task<> Inner(std::string name)
    {
        co_await answer.GetTask();
        taken.push_back(name + " answered");
        co_await NextFrame();
        taken.push_back(name + " on");
    }

    /// What a load does: its own steps, what it awaits alone, what it shares and what it leaves to run on.
    Task<> Outer(Task<> shared)
    {
        Inner("forgotten").Forget();
        co_await CompletedTask(1); // Already there: taken, whatever the token.
        taken.push_back("outer started");
        co_await WhenAll(Inner("inner"), shared);
        taken.push_back("outer on");
    }

    std::vector<std::string> taken;
    TaskCompletionSource<> answer{this};
};

Task<> AwaitShared(Task<> shared, Ref<Steps> steps)
{
    co_await shared;
    steps->taken.emplace_back("the other waiter on");
}

using Objects = EngineTest;
using Tasks = EngineTest;

} // namespace

TEST_F(Objects, DestroyMarksAtOnceAndTearsDownAtTheEndOfTheFrame)
{
    auto probe = Make<Probe>();
    const Weak<Probe> weak = probe;
    probe->Destroy();
    // The second call must change nothing: the teardown is still counted once below.
    probe->Destroy();
    // A handle to a destroyed object tests as empty but still reaches it while a count is held,
    // which is why the next lines may go through both handles.
    EXPECT_FALSE(probe);
    EXPECT_FALSE(weak);
    EXPECT_TRUE(probe->Lifetime().IsCancelled());
    EXPECT_EQ(weak->teardowns, 0);

    Step();
    EXPECT_EQ(weak->teardowns, 1);
    // This drops the last counted reference, so the weak handle has nothing to reach and throws
    // instead.
    probe = nullptr;
    EXPECT_THROW(weak->Destroy(), EmptyHandleError);
}

TEST_F(Objects, AMoveIntoAHandleOfConstOrOfABaseHandsOverItsCount)
{
    const auto probe = Make<Probe>();
    Ref<Probe> source = probe;
    // Taken while both `probe` and `source` hold the object. Each move must leave it unchanged,
    // and only clearing `base` lowers it by one.
    const int count = probe->ReferenceCount();

    Ref<const Probe> constant = std::move(source);
    EXPECT_EQ(probe->ReferenceCount(), count);
    EXPECT_EQ(source.Get(), nullptr); // NOLINT(bugprone-use-after-move): a handle moved from is empty, as tested here.

    Ref<const Object> base;
    base = std::move(constant);
    EXPECT_EQ(probe->ReferenceCount(), count);
    EXPECT_EQ(constant.Get(), nullptr); // NOLINT(bugprone-use-after-move): as above.
    EXPECT_EQ(base.Get(), probe.Get());

    base = nullptr;
    EXPECT_EQ(probe->ReferenceCount(), count - 1);
}

TEST_F(Objects, ACallbackHoldsItsOwnerDuringTheCallAndIsSilentAfterwards)
{
    auto owner = Make<Probe>();
    Callback<int(int)> callback;
    // The lambda lets go of the last outside handle and then uses a raw pointer, which is valid
    // only because the callback itself holds the owner until the call returns.
    callback = {owner, [&, probe = owner.Get()](int step) {
                    owner = nullptr;
                    return probe->count += step;
                }};
    EXPECT_EQ(callback(2), 2);
    EXPECT_FALSE(callback);
    // With the owner gone the lambda is not run, and the caller gets a default value, 0.
    EXPECT_EQ(callback(2), 0);
}

TEST_F(Objects, ACallbackCopiesAnArgumentThatItTakesByValueOnceOnItsWayToAFunctionThatTakesAReference)
{
    const auto reader = Make<TallyReader>();
    int copies = 0;
    const Tally tally(&copies);

    const Callback<void(Tally)> method(reader.Get(), &TallyReader::Read);
    // The by-value parameter costs one copy; a count of 2 would mean that the tally was copied
    // again between the callback and Read.
    method(tally);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(reader->seen, &copies);

    copies = 0;
    const Callback<void(Tally)> function(reader, [&](const Tally& given) { reader->Read(given); });
    function(tally);
    EXPECT_EQ(copies, 1);
}

TEST_F(Objects, ListenersMayChangeOrFreeTheSignalTheyHear)
{
    auto signal = std::make_unique<Signal<int>>();
    std::vector<std::string> heard;
    Subscription second;
    // Round 1 notes "first", silences the second listener before its turn and connects "late",
    // which is not yet heard in the round that added it. Round 2 notes "first" and "late"; "late"
    // frees the signal during its own call, so the listener connected after it is not reached.
    signal->Connect(this, [&](int round) {
        heard.push_back("first");
        second.Dispose();
        if (round == 1)
            signal->Connect(this, [&] { heard.push_back("late"), signal.reset(); });
    });
    second = signal->Connect(this, [&] { heard.push_back("second"); });
    signal->Emit(1);
    signal->Connect(this, [&] { heard.push_back("never"); });
    signal->Emit(2);
    EXPECT_THAT(heard, ElementsAre("first", "first", "late"));
}

TEST_F(Tasks, AFlowKeepsItsObjectAndStopsOnlyForAToken)
{
    auto probe = Make<Probe>();
    const Weak<Probe> weak = probe;
    const Task<> plain = probe->CountAfterDelay({});
    const Task<> tied = probe->CountAfterDelay(probe->Lifetime());
    // The test gives up its handle, so from here only the waiting flows keep the object alive.
    std::exchange(probe, nullptr)->Destroy();

    // With steps of a sixtieth of a second, five make about 0.083 s: the plain flow still waits
    // out its 0.1 s and holds the object, so the Lock below succeeds. The sixth step completes the
    // delay.
    Step(5);
    EXPECT_THROW(tied.GetResult(), OperationCancelled);
    probe = weak.Lock();
    Step();
    EXPECT_TRUE(plain.IsDone());
    EXPECT_EQ(probe->count, 1);
}

TEST_F(Tasks, AFlowStoppedByItsTokenEndsAtItsNextResumeWithWhatOnlyItAwaits)
{
    const auto steps = Make<Steps>();
    const Task<> shared = steps->Inner("shared");
    const Task<> other = AwaitShared(shared, steps);
    const CancellationSource leaving;
    const Task<> outer = steps->Outer(shared);
    outer.StopWith(leaving.Token());
    // Cancelling takes no step by itself. The inner flow meets the token when the answer resumes
    // it, so "inner answered" is missing from the list below.
    leaving.Cancel();
    EXPECT_THAT(steps->taken, ElementsAre("outer started"));

    steps->answer.SetResult();
    Step(2);
    EXPECT_THROW(outer.GetResult(), OperationCancelled);
    EXPECT_TRUE(other.IsDone());
    // The flow awaited through the group stopped at its resume; the one shared with another waiter and the one left
    // to run on went on.
    EXPECT_THAT(steps->taken, testing::UnorderedElementsAre("outer started", "forgotten answered", "shared answered",
                                                            "forgotten on", "shared on", "the other waiter on"));
    EXPECT_EQ(PendingTaskCount(), 0);

    // A token that is never cancelled changes nothing.
    steps->taken.clear();
    // The first source has already been answered, so Inner needs a fresh one to wait on.
    steps->answer = TaskCompletionSource<>(steps.Get());
    // The empty task stands where the shared one was and does not hold up the group.
    const Task<> whole = steps->Outer({});
    whole.StopWith(CancellationSource().Token());
    steps->answer.SetResult();
    Step(2);
    EXPECT_NO_THROW(whole.GetResult());
    EXPECT_THAT(steps->taken, testing::Contains("outer on"));
}

TEST_F(Tasks, EachMomentOfTheFrameComesOnceAndInTurn)
{
    const auto journal = Make<Journal>();
    Step(); // Frame 1 has passed.
    journal->WalkThroughAFrame().Forget();
    for (const char* name : {"first", "second"})
        journal->Wait(NextFrame(), name).Forget();
    bool asked = false;
    // This listener runs in each frame, and `asked` limits it to one request, made in frame 2.
    FrameLoop::On(Phase::Update).Connect(this, [&] {
        if (!std::exchange(asked, true))
            journal->Wait(NextFrame(), "asked before the task phase").Forget();
    });

    Step(4);
    // The walk was started first, yet its yield is noted after "first" and "second": within a
    // frame, waits for the next frame go on before yields. The same holds in frame 3.
    EXPECT_THAT(journal->lines,
                ElementsAre("2 first", "2 second", "2 yield", "3 asked before the task phase", "3 yield again",
                            "4 next frame", "4 end of frame", "5 yield after the end"));
}

TEST_F(Tasks, AWaitForTheNextFrameGoesOnInTheFrameAfterTheOneItWasAskedInAndInTurn)
{
    const auto journal = Make<Journal>();
    const CancellationSource source;
    journal->Wait(NextFrame(), "between frames").Forget();
    Step(); // Frame 1.
    const std::pair<Phase, const char*> asks[] = {
        {Phase::Input, "input"}, {Phase::LateUpdate, "late update"}, {Phase::EndOfFrame, "end of frame"}};
    for (const auto& [phase, name] : asks) {
        FrameLoop::On(phase).Connect(this, [&, name] {
            // The names are compared as pointers, which works because both come from the same
            // array. The late-update request carries a token that is never cancelled, and it must
            // still keep its turn among those without one.
            if (Time::FrameCount() == 2)
                journal->Wait(name == asks[1].second ? NextFrame(source.Token()) : NextFrame(), name).Forget();
        });
    }
    // Destroyed before frame 2, it is torn down after that frame's last phase, so its request
    // lines up behind "end of frame".
    Make<AsksWhenTornDown>(journal)->Destroy();
    Step(); // Frame 2.
    journal->Wait(NextFrame(), "after frame 2").Forget();
    // One step is enough for the waits; the second would show a line that came late or twice.
    Step(2);
    EXPECT_THAT(journal->lines, ElementsAre("1 between frames", "3 input", "3 late update", "3 end of frame",
                                            "3 torn down", "3 after frame 2"));
}

TEST_F(Tasks, AFlowThatCanNeverResumeIsFreedWithItsGuardsAndItsWaiters)
{
    bool isWaiting = false;
    auto probe = Make<Probe>();
    const Weak<Probe> weak = probe;
    probe->flag = &isWaiting;
    // The next frame arrives, but the other two members never finish, so the group can't end by
    // itself.
    WhenAll(probe->WaitForAnswer(), Never(), NextFrame()).Forget();
    AskNobody().Forget();
    EXPECT_TRUE(isWaiting);

    // The flow keeps the probe, and the probe holds the source that the flow waits on. Destroy has
    // to break this ring, or the weak handle below would still find the object.
    std::exchange(probe, nullptr)->Destroy();
    Step(2);
    EXPECT_FALSE(isWaiting);
    EXPECT_EQ(weak.Get(), nullptr);
    EXPECT_EQ(PendingTaskCount(), 0);
}

TEST_F(Tasks, WaitingForAllFailsAtTheFirstFailureAndLaterOnesAreReported)
{
    const Task<> slow = DelayFrames(9);
    const Task<> all = WhenAll(slow, FailAfter(2, "first"), FailAfter(4, "second"));
    EXPECT_THAT([&] { Await(all); }, testing::ThrowsMessage<Error>("first"));
    EXPECT_FALSE(slow.IsDone());
    // Waiting out all nine frames passes the fourth, where "second" fails after the group has
    // already ended; that error is reported rather than thrown.
    Await(slow);
    ExpectError("second");

    EXPECT_THAT(Await(WhenAll(std::vector{CompletedTask(1), CompletedTask(2)})), ElementsAre(1, 2));
    // The result is the index of the task that finished first: the delay of 0 at position 1.
    EXPECT_EQ(Await(WhenAny(Delay(1), Delay(0))), 1);
}

TEST_F(Tasks, TimersEndWithTheirOwnerAndFollowScaledTime)
{
    const auto owner = Make<Probe>();
    int fired = 0;
    After(0.5, owner, [&] { fired += 1; });
    // Each timer adds its own power of ten, so the sum tells which ones fired. At half speed 0.5 s
    // takes 60 steps, and only the 10 may arrive.
    After(0.5, this, [&] { fired += 10; });
    After(0.5, this, [&] { fired += 100; }).Dispose();
    owner->Destroy();
    Time::SetScale(0.5f);
    Step(59);
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 10);
}

TEST_F(Tasks, AResetFreesEverythingThatWaits)
{
    bool isWaiting = false;
    // Objects that exist already are counted first, so the test needs no fixed total.
    const int objects = Object::LiveCount();
    {
        const auto probe = Make<Probe>();
        probe->flag = &isWaiting;
        probe->WaitForAnswer().Forget();
        probe->CountAfterDelay({}).Forget();
    }
    ResetGlobals();
    EXPECT_FALSE(isWaiting);
    EXPECT_EQ(Object::LiveCount(), objects);
}

namespace {
struct Leaf : Object {};
} // namespace

TEST_F(Objects, TheCensusCountsWhatWasMadeSinceItStartedByTypeAndTellsWhatGrew)
{
    const auto before = Make<Leaf>();
    ObjectCensus::Start();
    // A guard stops the census even when `at` throws below, so later tests don't run with it on.
    const ScopeGuard stop([] { ObjectCensus::Stop(); });
    const auto first = Make<Leaf>();
    const auto probe = Make<Probe>();
    const std::map<std::string, int> earlier = ObjectCensus::Take();
    // The leaf made before the start is left out; otherwise this would be 2.
    EXPECT_EQ(earlier.at("(anonymous namespace)::Leaf"), 1);
    EXPECT_EQ(earlier.at("(anonymous namespace)::Probe"), 1);

    auto second = Make<Leaf>();
    auto third = Make<Leaf>();
    // Leaves went from 1 to 3. The probe's count did not change, so its type is not listed.
    EXPECT_EQ(ObjectCensus::Growth(earlier, ObjectCensus::Take()), "(anonymous namespace)::Leaf +2\n");
    second = nullptr;
    third = nullptr;
    EXPECT_EQ(ObjectCensus::Growth(earlier, ObjectCensus::Take()), "");
}
