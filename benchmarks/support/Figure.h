#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/core/FunctionRef.h"

#include <benchmark/benchmark.h>

#include <string_view>

/// The figures of ./bench. Each is a function that measures a number which must not exceed its limit.
namespace Bench {

using Work = Engine::FunctionRef<void()>;

/// The seconds that one call takes: the median of several batches.
double Seconds(Work work);
/// The time of `ours` over that of `baseline`. Their batches alternate, so that a busy machine slows both alike.
double Ratio(Work ours, Work baseline);
/// The same, with `untimed` run before each call of `ours` and left out of its time: for clearing what a call leaves.
double Ratio(Work ours, Work baseline, Work untimed);

bool RegisterFigure(std::string_view name, double limit, double (*measure)());

} // namespace Bench

#define BENCH_FIGURE(function, name, limit)                                                                            \
    static double function();                                                                                          \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(function, Registered) =                                      \
        ::Bench::RegisterFigure(name, limit, &function);                                                               \
    static double function()

/// `FIGURE("tasks", 5) { return Bench::Ratio(ours, baseline); }`, at the start of a line.
#define FIGURE(name, limit) BENCH_FIGURE(ENGINE_UNIQUE_NAME(Measure, __LINE__), name, limit)
