#pragma once

#include "engine/reactive/Observable.h"

#include <cstdint>
#include <vector>

/// Streams of time, and streams made of other streams.
namespace Engine::Streams {

/// One value after the delay, which may be weeks long, and then the end.
Observable<> Timer(double seconds);
/// 0, 1, 2 and so on, the first after one period.
Observable<std::int64_t> Interval(double seconds);
/// A value in the task phase of every frame.
Observable<> EveryFrame();

/// Reads a value at once and then every frame, and passes it on when it has changed.
template<typename Reader>
auto Watch(Reader read)
{
    const Observable<> ticks([](const Observer<Unit>& observer) {
        observer.OnNext({});
        EveryFrame().Attach(observer);
    });
    return ticks.Select([read = std::move(read)](Unit) { return read(); }).DistinctUntilChanged();
}

/// The values of all the streams as they come. It ends when all have ended, or at the first error.
template<typename T>
Observable<T> Merge(std::vector<Observable<T>> streams)
{
    if (streams.empty())
        return {};
    return Observable<T>([streams = std::move(streams)](const Observer<T>& next) {
        const auto running = std::make_shared<std::size_t>(streams.size());
        for (const Observable<T>& stream : streams) {
            const Observer<T> observer([next](const T& value) { next.OnNext(value); });
            observer.Core().Feed(next.Core());
            observer.Core().onFinished = [next, running](const std::exception_ptr& error) {
                if (error || --*running == 0)
                    next.Core().Finish(error);
            };
            stream.Attach(observer);
        }
    });
}

template<typename T, typename... Others>
Observable<T> Merge(const Observable<T>& first, const Others&... others)
{
    return Merge(std::vector<Observable<T>>{first, others...});
}

/// The newest value of each stream, whenever both have sent one since the last pair. It ends when either does.
template<typename Left, typename Right>
Observable<std::pair<Left, Right>> Zip(const Observable<Left>& left, const Observable<Right>& right)
{
    using Pair = std::pair<Left, Right>;
    return Observable<Pair>([left = left, right = right](const Observer<Pair>& next) {
        const auto held = std::make_shared<std::pair<std::optional<Left>, std::optional<Right>>>();
        const auto listen = [&]<typename T>(const Observable<T>& stream, std::optional<T>* slot) {
            const Observer<T> observer([held, slot, next](const T& value) {
                *slot = value;
                if (held->first && held->second)
                    next.OnNext({*std::exchange(held->first, {}), *std::exchange(held->second, {})});
            });
            observer.Core().Feed(next.Core());
            stream.Attach(observer);
        };
        listen(left, &held->first);
        listen(right, &held->second);
    });
}

/// Passes a task's outcome to an observer.
template<typename T>
Task<> Deliver(Task<T> task, Observer<Detail::Stored<T>> observer)
{
    try {
        co_await task.Completion();
    } catch (...) {
        observer.OnError(std::current_exception());
        co_return;
    }
    if constexpr (std::is_void_v<T>)
        observer.OnNext({});
    else
        observer.OnNext(task.GetResult());
    observer.OnCompleted();
}

/// A cold stream of one value: each subscription starts the task anew, unless the callback's owner is gone.
template<typename T>
Observable<Detail::Stored<T>> FromTask(Callback<Task<T>()> start)
{
    return Observable<Detail::Stored<T>>([start](const Observer<Detail::Stored<T>>& observer) {
        start ? Deliver(start(), observer).Forget() : observer.OnCompleted();
    });
}

} // namespace Engine::Streams
