#include "support/Figure.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace Bench {

namespace {

struct Figure {
    std::string name;
    double limit;
    Reading (*measure)();
};

std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

double TimeBatch(Work work, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::chrono::duration<double> elapsed{};
    int calls = 0;
    for (; elapsed.count() < seconds; elapsed = Clock::now() - start, ++calls)
        work();
    return elapsed.count() / calls;
}

/// As `TimeBatch`, but only the calls of `work` are timed.
double TimeBatch(Work work, Work untimed, double seconds)
{
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> elapsed{};
    int calls = 0;
    for (; elapsed.count() < seconds; ++calls) {
        untimed();
        const auto start = Clock::now();
        work();
        elapsed += Clock::now() - start;
    }
    return elapsed.count() / calls;
}

/// The rounds of a timing figure, after one that warms the caches and is not counted.
Reading WarmedRounds(int rounds, Round round)
{
    round();
    return MedianOf(rounds, round);
}

/// The number of renderer threads that this process's figures are drawn on: ours unless the caller asked for another.
int UseRendererThreads()
{
    ::setenv("LP_NUM_THREADS", std::to_string(RendererThreads).c_str(), 0);
    return std::atoi(std::getenv("LP_NUM_THREADS"));
}

} // namespace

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
    return WarmedRounds(batches.rounds, [work, batches] { return TimeBatch(work, batches.seconds); });
}

Reading Ratio(Work ours, Work baseline, Batches batches)
{
    return WarmedRounds(batches.rounds, [ours, baseline, batches] {
        const double our = TimeBatch(ours, batches.seconds);
        return our / TimeBatch(baseline, batches.seconds);
    });
}

Reading Ratio(Work ours, Work baseline, Work untimed, Batches batches)
{
    return WarmedRounds(batches.rounds, [ours, baseline, untimed, batches] {
        const double our = TimeBatch(ours, untimed, batches.seconds);
        return our / TimeBatch(baseline, batches.seconds);
    });
}

bool RegisterFigure(std::string_view name, double limit, Reading (*measure)())
{
    Figures().push_back({std::string(name), limit, measure});
    return true;
}

} // namespace Bench

int main(int argumentCount, char** arguments)
{
    using namespace Engine;
    Log::SetSink([](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error)
            std::fprintf(stderr, "error: %s\n", std::string(message).c_str());
    });
    // Before any window or context: the renderer reads it when it starts its threads.
    if (const int threads = Bench::UseRendererThreads(); threads != Bench::RendererThreads)
        std::printf("The software renderer draws on %d threads, not %d: these figures are not comparable with their "
                    "limits.\n",
                    threads, Bench::RendererThreads);

    const std::regex filter(argumentCount > 1 ? arguments[1] : ".");
    bool allHold = true;
    for (const auto& [name, limit, measure] : Bench::Figures()) {
        if (!std::regex_search(name, filter))
            continue;
        const auto [value, spread] = measure();
        ResetGlobals();
        const bool holds = value <= limit;
        allHold &= holds;
        char spreadText[32] = "";
        if (spread > 0)
            std::snprintf(spreadText, sizeof spreadText, "spread %.2g", spread);
        std::printf("%-18s %8.3g %-13s %6g %s%s\n", name.c_str(), value, spreadText, limit, holds ? "ok" : "MISS",
                    spread > limit / 10 ? ", its spread wider than a tenth of its limit" : "");
        std::fflush(stdout);
    }
    return allHold ? 0 : 1;
}
