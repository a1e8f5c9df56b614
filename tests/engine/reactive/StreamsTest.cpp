/*
 * Checks reactive streams by recording the integers they deliver and comparing the list with the
 * one expected. Record subscribes with the fixture as owner and appends to the list, so values
 * from several subscriptions in one test end up in a single sequence. Subjects supply values by
 * hand, while Step and Advance move the frames and time that timed and watching streams depend on.
 * Other tests look at observer and subscription counts to see that nothing stays connected.
 */
#include "support/EngineTest.h"

#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Streams.h"

#include <optional>

using namespace Engine;
using testing::ElementsAre;

namespace {

class Reactive : public EngineTest {
public:
    Subscription Record(const Observable<int>& stream)
    {
        return stream.Subscribe(this, [this](int value) { heard.push_back(value); });
    }

    std::vector<int> heard;
};

} // namespace

TEST_F(Reactive, APropertyGivesItsValueThenOnlyChangesUnlessForced)
{
    // Subscribing gives 1, setting 1 again gives nothing, the change gives 2 and the forced notice
    // gives 2 once more.
    ReactiveProperty<int> level(1);
    Record(level);
    level.SetValue(1);
    level.SetValue(2);
    level.SetValueAndForceNotify(2);
    EXPECT_THAT(heard, ElementsAre(1, 2, 2));
}

TEST_F(Reactive, OperatorsKeepTheirOwnStateForEachSubscription)
{
    // Of 9, 1, 1, 2, 3, 4 the first is skipped and the repeated 1 dropped. The pairs are then (1,
    // 2), (2, 3) and (3, 4), of which two are taken, giving 12 and 23.
    const Subject<int> numbers;
    const auto stream = numbers.Skip(1).DistinctUntilChanged().Pairwise().Take(2).Select(
        [](const auto& pair) { return pair.first * 10 + pair.second; });
    for (int round = 0; round < 2; ++round) {
        Record(stream);
        for (const int value : {9, 1, 1, 2, 3, 4})
            numbers.OnNext(value);
        // Take ends the subscription after its second pair, which also lets go of the subject. The
        // second round would hear nothing if that count were shared.
        EXPECT_FALSE(numbers.HasObservers());
    }
    EXPECT_THAT(heard, ElementsAre(12, 23, 12, 23));
}

TEST_F(Reactive, NoStepRunsOnceTheOwnerIsDestroyed)
{
    const Subject<int> numbers;
    const auto owner = Make<Object>();
    // The throw sits in the filter, so a step that ran ahead of the handler would be noticed too.
    numbers.Where([](int) -> bool { throw Error("ran"); }).Subscribe(owner, [] {});
    Streams::Interval(0.01).Subscribe(owner, [] { throw Error("ticked"); });
    owner->Destroy();
    numbers.OnNext(1);
    Step(3);
    EXPECT_FALSE(numbers.HasObservers());
}

TEST_F(Reactive, ThrottleKeepsTheFirstOfABurstAndDebounceTheLast)
{
    const Subject<int> taps;
    // Taps come at 0, 0.2, 0.4 and 0.6 seconds. Throttle passes 1, then 4 once its 0.5 seconds are
    // over. Debounce starts again at each tap and gives 4 at 0.9. The minus sign tells the two
    // apart in one list.
    Record(Streams::Merge(taps.Throttle(0.5), taps.Debounce(0.3).Select([](int value) { return -value; })));
    for (const int value : {1, 2, 3, 4}) {
        taps.OnNext(value);
        Advance(0.2);
    }
    Advance(0.2);
    EXPECT_THAT(heard, ElementsAre(1, 4, -4));
}

TEST_F(Reactive, ZipWaitsUntilBothSidesAreNewAndWatchSeesChanges)
{
    const Subject<int> left;
    int right = 1;
    // Watch gives 1 on subscribing, which pairs with 10 for 11. The 30 then replaces the waiting
    // 20, so the change to 2 gives 32 and not 22.
    Record(Streams::Zip(left, Streams::Watch([&] { return right; })).Select([](auto pair) {
        return pair.first + pair.second;
    }));
    left.OnNext(10);
    left.OnNext(20);
    left.OnNext(30);
    Step();
    right = 2;
    Step();
    EXPECT_THAT(heard, ElementsAre(11, 32));
}

// A source that goes away without a value or an end, as a load given up does, frees whatever waited for its first
// value; only a token that can be cancelled keeps the wait for its own end.
TEST_F(Reactive, AFirstValueAwaitedFromASourceThatForgetsItsObserverIsFreedWithIt)
{
    const int running = Subscription::ActiveCount();
    std::optional<Observer<int>> kept;
    // Never sends anything and only holds the observer, so dropping that copy is all that can free
    // the waiting task.
    const Observable<int> forgetful([&kept](const Observer<int>& observer) { kept = observer; });
    {
        const Task<int> first = forgetful.FirstAsync();
        EXPECT_FALSE(first.IsDone());
    }
    kept.reset();
    EXPECT_EQ(Subscription::ActiveCount(), running);
}

TEST_F(Reactive, AColdStreamRunsOncePerSubscriptionAndCanBeAwaited)
{
    int calls = 0;
    // Each subscription runs the function again, so the count is also the value: 1 for the first,
    // 2 for the second.
    const auto cold = Streams::FromTask<int>({this, [&] { return CompletedTask(++calls); }});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Await(cold.FirstAsync()), 1);
    EXPECT_EQ(Await(cold.FirstAsync()), 2);

    const Subject<int> silent;
    const CancellationSource source;
    const Task<int> cancelled = silent.FirstAsync(source.Token());
    source.Cancel();
    EXPECT_THROW(Await(cancelled), OperationCancelled);
    EXPECT_FALSE(silent.HasObservers());
    // The subject has no observer now but remembers its error, and the later subscription below
    // receives it.
    silent.OnError(std::make_exception_ptr(Error("late")));
    EXPECT_THROW(Await(silent.FirstAsync()), Error);
}
