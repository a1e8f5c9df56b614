/*
 * Builds streams of time on the frame loop, with state and callbacks of their own for each
 * subscription; Interval measures time on EveryFrame's ticks.
 */
#include "engine/reactive/Streams.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

namespace Engine::Streams {

Observable<> Timer(double seconds)
{
    return Observable<>([seconds](const Observer<Unit>& observer) {
        observer.Add(After(seconds, observer.Core(), [observer] {
            observer.OnNext({});
            observer.OnCompleted();
        }));
    });
}

Observable<std::int64_t> Interval(double seconds)
{
    return Observable<std::int64_t>([seconds](const Observer<std::int64_t>& observer) {
        constexpr double Tolerance = 1e-6;
        const auto tick = [seconds, due = Time::Now() + seconds,
                           count = std::int64_t(0)](Unit, const Observer<std::int64_t>& next) mutable {
            // Without the tolerance, a rounding error could delay a value by a whole frame.
            if (Time::Now() < due - Tolerance)
                return;
            // With a period of 1 and 5 due, a tick at 5.3 makes 6 due, so lateness does not add
            // up; one at 8.2 makes 8.2 due, so missed values bring no burst.
            due = std::max(due + seconds, Time::Now());
            next.OnNext(count++);
        };
        EveryFrame().Through<std::int64_t>(tick).Attach(observer);
    });
}

Observable<> EveryFrame()
{
    return Observable<>([](const Observer<Unit>& observer) {
        observer.Add(FrameLoop::On(Phase::Tasks).Connect(observer.Core(), [observer] { observer.OnNext({}); }));
    });
}

} // namespace Engine::Streams
