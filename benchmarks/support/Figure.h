#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/core/FunctionRef.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <span>
#include <string_view>

/// The figures of ./bench. Each is a function that measures a number which must not exceed its limit.
namespace Bench {

using Work = Engine::FunctionRef<void()>;
/// One round of a figure: it measures once and returns what it measured.
using Round = Engine::FunctionRef<double()>;

/// The software renderer draws every figure on this many threads, the fewest of the machines we measure on, so that a
/// figure reads the same on each of them (docs/performance.md, "Renderer threads").
inline constexpr int RendererThreads = 8;

/// What a figure reads: the median of its rounds, and how far apart they lie.
struct Reading {
    // A value read once, such as a count, has no spread.
    Reading(double value) : value(value) {} // NOLINT(google-explicit-constructor)
    Reading(double value, double spread) : value(value), spread(spread) {}

    double value = 0;
    /// The third quartile of the rounds less the first: the width of their middle half. Zero for a value read once.
    double spread = 0;
};

/// A reading in other units: both its value and its spread divided.
Reading operator/(Reading reading, double divisor);

/// How the timing figures cut their time into rounds.
struct Batches {
    int rounds = 15;
    /// Each round times calls for at least this long, of each side when it times two.
    double seconds = 0.02;
    /// With a count, each round times that many calls instead, however long they take: for calls that each do a
    /// different part of a longer piece of work (the frames of a room whose players walk and talk), so that a round
    /// covers as much of it on a slow machine as on a fast one.
    int calls = 0;
    /// Calls made before each batch's timed ones and not timed: for work whose first call after the other side's does
    /// what the rest do not, as the game's first frame after the quads' finds the window drawn by them and copies the
    /// screen's kept picture back, which the game drawing alone never does.
    int untimedCalls = 0;
    /// Whether the rounds time the processor time of the calling thread rather than the wall clock: for work done on
    /// this thread alone, which a busy machine then slows through its caches only, not by running other programs in
    /// its time.
    bool threadTime = false;
    /// Whether the rounds time the processor time of the whole process rather than the wall clock: for work shared out
    /// among threads that wait for each other without spinning, such as the software renderer's, which a busy machine
    /// then slows through its caches only, not by switching each of the threads out in turn.
    bool processTime = false;
};

/// The processor time that the calling thread has spent, in seconds.
double ThreadSeconds();
/// The processor time that all the threads of this process have spent, in seconds.
double ProcessSeconds();

/// The median of `rounds` calls of `round`, and their spread. Rounds of another figure's own make (a start of a
/// program, a reading of memory, a frame) take their value with this.
Reading MedianOf(int rounds, Round round);
/// Rounds that each measure `ours` and then `baseline` and take the one over the other, so that a busy machine slows
/// both alike: the median of those ratios, and their spread.
Reading InTurns(int rounds, Round ours, Round baseline);

/// The seconds that one call takes, each round a batch of calls.
Reading Seconds(Work work, Batches batches = {});
/// The time of `ours` over that of `baseline`, each round a batch of each, in turns.
Reading Ratio(Work ours, Work baseline, Batches batches = {});
/// The same, with `untimed` run before each call of `ours` and left out of its time: for clearing what a call leaves.
Reading Ratio(Work ours, Work baseline, Work untimed, Batches batches = {});

class Run;

/// A figure's name and its limit.
struct Limit {
    std::string_view name;
    double limit;
};

/// Figures declared together with `FIGURES`, which share one setting up (a game at home, a full room) since that
/// takes longer than measuring them. Each is measured only when the run asks for it, and the setting up only when the
/// run asks for one of them.
class Group {
public:
    /// Measures the figure of that name, if the run asks for it, and prints its line.
    void Take(std::string_view name, Engine::FunctionRef<Reading()> measure);
    /// Whether the run asks for the figure of that name: for a setting up that only some of the figures need.
    bool Asks(std::string_view name) const;

private:
    friend class Run;
    Group(Run& run, std::span<const Limit> limits) : run(run), limits(limits) {}

    Run& run;
    std::span<const Limit> limits;
};

bool RegisterFigure(std::string_view name, double limit, Reading (*measure)());
bool RegisterFigures(std::initializer_list<Limit> limits, void (*measure)(Group& figures));
/// Has the software renderer of this program draw on the thread that gives it the work, whatever the caller asked
/// for: for a figure that reads what the game holds. On threads, the renderer keeps each batch of drawing that it has
/// finished (the data of its draws, a hold on every texture and program that it drew with) until it needs that batch's
/// slot again, and makes a slot more whenever it needs one while every other is still being drawn, so what it holds at
/// a moment follows the machine's load (docs/performance-log.md, "Round trips: the renderer's finished frames").
/// Called once, at namespace scope, by the one source of a program.
bool DrawWithoutRendererThreads();

} // namespace Bench

#define BENCH_FIGURE(function, name, limit)                                                                            \
    static ::Bench::Reading function();                                                                                \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(function, Registered) =                                      \
        ::Bench::RegisterFigure(name, limit, &function);                                                               \
    static ::Bench::Reading function()

#define BENCH_FIGURES(function, figures, ...)                                                                          \
    static void function(::Bench::Group& figures);                                                                     \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(function, Registered) =                                      \
        ::Bench::RegisterFigures({__VA_ARGS__}, &function);                                                            \
    static void function(::Bench::Group& figures)

/// `FIGURE("tasks", 5) { return Bench::Ratio(ours, baseline); }`, at the start of a line.
#define FIGURE(name, limit) BENCH_FIGURE(ENGINE_UNIQUE_NAME(Measure, __LINE__), name, limit)

/// `FIGURES(figures, {"park-crowd", 0.25}, {"park-render", 2}) { Room room; figures.Take("park-crowd", ...); ... }`,
/// at the start of a line: the figures are taken in the order of the calls of `Take`.
#define FIGURES(figures, ...) BENCH_FIGURES(ENGINE_UNIQUE_NAME(Measure, __LINE__), figures, __VA_ARGS__)
