#include "support/Figure.h"

#include "engine/core/Error.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace Bench {

/// How many of the game's last warnings a failed figure prints.
constexpr std::size_t KeptWarnings = 20;

namespace {

/// What one declaration measures: a figure, or figures that share their setting up.
struct Declared {
    std::vector<Limit> limits;
    Reading (*measure)() = nullptr;
    void (*measureGroup)(Group& figures) = nullptr;
};

std::vector<Declared>& Declarations()
{
    static std::vector<Declared> declarations;
    return declarations;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The clock that the batch's calls are timed by.
auto Clock(const Batches& batches) -> double (*)()
{
    if (batches.processTime)
        return &ProcessSeconds;
    return batches.threadTime ? &ThreadSeconds : &WallSeconds;
}

/// Whether a batch that has made `calls` calls in `elapsed` seconds of its clock is to make another.
bool CallsAgain(const Batches& batches, int calls, double elapsed)
{
    return batches.calls > 0 ? calls < batches.calls : elapsed < batches.seconds;
}

/// The mean time of a call of `work`, over calls for at least the batch's seconds of its clock, or over its count.
double TimeBatch(Work work, const Batches& batches)
{
    for (int call = 0; call < batches.untimedCalls; ++call)
        work();
    const auto now = Clock(batches);
    const double start = now();
    double elapsed = 0;
    int calls = 0;
    for (; CallsAgain(batches, calls, elapsed); elapsed = now() - start, ++calls)
        work();
    return elapsed / calls;
}

/// As `TimeBatch`, but only the calls of `work` are timed.
double TimeBatch(Work work, Work untimed, const Batches& batches)
{
    for (int call = 0; call < batches.untimedCalls; ++call) {
        untimed();
        work();
    }
    const auto now = Clock(batches);
    double elapsed = 0;
    int calls = 0;
    for (; CallsAgain(batches, calls, elapsed); ++calls) {
        untimed();
        const double start = now();
        work();
        elapsed += now() - start;
    }
    return elapsed / calls;
}

/// The rounds of a timing figure, after one that warms the caches and is not counted.
Reading WarmedRounds(int rounds, Round round)
{
    round();
    return MedianOf(rounds, round);
}

/// The renderer threads that this program's figures are meant to be drawn on.
int& IntendedRendererThreads()
{
    static int threads = RendererThreads;
    return threads;
}

/// Whether the program sets its renderer threads whatever the caller asked for.
bool& RendererThreadsFixed()
{
    static bool fixed = false;
    return fixed;
}

/// The number of renderer threads that this process's figures are drawn on: ours unless the caller asked for another.
int UseRendererThreads()
{
    ::setenv("LP_NUM_THREADS", std::to_string(IntendedRendererThreads()).c_str(), RendererThreadsFixed() ? 1 : 0);
    return std::atoi(std::getenv("LP_NUM_THREADS"));
}

} // namespace

double ThreadSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double ProcessSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

Reading operator/(Reading reading, double divisor)
{
    return {reading.value / divisor, reading.spread / divisor};
}

Reading MedianOf(int rounds, Round round)
{
    std::vector<double> values(static_cast<std::size_t>(std::max(rounds, 1)));
    std::ranges::generate(values, round);
    std::ranges::sort(values);
    const std::size_t count = values.size();
    const double median = count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
    return {median, values[count - 1 - count / 4] - values[count / 4]};
}

Reading InTurns(int rounds, Round ours, Round baseline)
{
    return MedianOf(rounds, [ours, baseline] {
        const double our = ours();
        return our / baseline();
    });
}

Reading Seconds(Work work, Batches batches)
{
    return WarmedRounds(batches.rounds, [work, batches] { return TimeBatch(work, batches); });
}

Reading Ratio(Work ours, Work baseline, Batches batches)
{
    return WarmedRounds(batches.rounds, [ours, baseline, batches] {
        const double our = TimeBatch(ours, batches);
        return our / TimeBatch(baseline, batches);
    });
}

Reading Ratio(Work ours, Work baseline, Work untimed, Batches batches)
{
    return WarmedRounds(batches.rounds, [ours, baseline, untimed, batches] {
        const double our = TimeBatch(ours, untimed, batches);
        return our / TimeBatch(baseline, batches);
    });
}

/// The seed of the game's shared random source at the start of each figure: `POMLET_BENCH_SEED` where it is set, so
/// that a figure that failed on a draw is taken again with the same draws, and a new one each run otherwise.
std::uint64_t SeedOfTheRun()
{
    const char* const given = std::getenv("POMLET_BENCH_SEED");
    if (!given || !*given)
        return std::random_device()();
    const std::optional<std::uint64_t> seed = Engine::ParseUInt64(given);
    if (!seed)
        throw Engine::Error("POMLET_BENCH_SEED is \"{0}\", not a whole number", given);
    return *seed;
}

/// The figures that one run of the program measures, and whether they held.
class Run {
public:
    Run(std::string_view filter, std::uint64_t seed) : filter(std::string(filter)), seed(seed) {}

    bool Asks(std::string_view name) const { return std::regex_search(name.begin(), name.end(), filter); }

    void Measure(const Declared& declared)
    {
        const std::span<const Limit> limits = declared.limits;
        if (std::ranges::none_of(limits, [&](const Limit& limit) { return Asks(limit.name); }))
            return;
        // Each figure draws as the same seed has it draw, whichever figures the run took before it.
        Engine::Random::Shared() = Engine::Random(seed);
        if (declared.measure) {
            Print(limits.front(), declared.measure());
        } else {
            taken.clear();
            Group figures(*this, limits);
            declared.measureGroup(figures);
            for (const Limit& limit : limits) {
                if (Asks(limit.name) && std::ranges::find(taken, limit.name) == taken.end()) {
                    std::printf("%-18s was not measured\n", std::string(limit.name).c_str());
                    allHold = false;
                }
            }
        }
        Engine::ResetGlobals();
    }

    void Print(const Limit& limit, Reading reading)
    {
        const bool holds = reading.value <= limit.limit;
        allHold &= holds;
        char spread[32] = "";
        if (reading.spread > 0)
            std::snprintf(spread, sizeof spread, "spread %.2g", reading.spread);
        std::printf("%-18s %8.3g %-13s %6g %s%s\n", std::string(limit.name).c_str(), reading.value, spread, limit.limit,
                    holds ? "ok" : "MISS",
                    reading.spread > limit.limit / 10 ? ", its spread wider than a tenth of its limit" : "");
        std::fflush(stdout);
        taken.push_back(limit.name);
    }

    bool AllHold() const { return allHold; }

private:
    std::regex filter;
    std::uint64_t seed;
    std::vector<std::string_view> taken;
    bool allHold = true;
};

void Group::Take(std::string_view name, Engine::FunctionRef<Reading()> measure)
{
    const auto limit = std::ranges::find(limits, name, &Limit::name);
    if (limit == limits.end())
        throw Engine::Error("No figure \"{0}\" is declared with these", name);
    if (run.Asks(name))
        run.Print(*limit, measure());
}

bool Group::Asks(std::string_view name) const
{
    return run.Asks(name);
}

bool RegisterFigure(std::string_view name, double limit, Reading (*measure)())
{
    Declarations().push_back({.limits = {{name, limit}}, .measure = measure});
    return true;
}

bool RegisterFigures(std::initializer_list<Limit> limits, void (*measure)(Group& figures))
{
    Declarations().push_back({.limits = limits, .measureGroup = measure});
    return true;
}

bool DrawWithoutRendererThreads()
{
    IntendedRendererThreads() = 0;
    RendererThreadsFixed() = true;
    return true;
}

} // namespace Bench

int main(int argumentCount, char** arguments)
{
    using namespace Engine;
    // The warnings are kept for a figure that fails on its way: the last of them say what the game met.
    static std::deque<std::string> warnings;
    Log::SetSink([](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error)
            std::fprintf(stderr, "error: %s\n", std::string(message).c_str());
        if (level == Log::Level::Warning) {
            warnings.emplace_back(message);
            if (warnings.size() > Bench::KeptWarnings)
                warnings.pop_front();
        }
    });
    // Before any window or context: the renderer reads it when it starts its threads.
    if (const int threads = Bench::UseRendererThreads(); threads != Bench::IntendedRendererThreads())
        std::printf("The software renderer draws on %d threads, not %d: these figures are not comparable with their "
                    "limits.\n",
                    threads, Bench::IntendedRendererThreads());

    std::uint64_t seed = 0;
    try {
        seed = Bench::SeedOfTheRun();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    // On stderr, beside what the build and a failure print, so that the figures' own lines stay one a figure.
    std::fprintf(stderr, "%s draws from seed %llu (POMLET_BENCH_SEED=%llu takes the same draws again)\n",
                 argumentCount > 0 ? std::filesystem::path(arguments[0]).filename().c_str() : "bench",
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    Bench::Run run(argumentCount > 1 ? arguments[1] : ".", seed);
    try {
        for (const Bench::Declared& declared : Bench::Declarations())
            run.Measure(declared);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "A figure failed: %s\n", failure.what());
        for (const std::string& warning : warnings)
            std::fprintf(stderr, "  the game warned: %s\n", warning.c_str());
        return 1;
    }
    return run.AllHold() ? 0 : 1;
}
