#include "support/Figure.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>

namespace Bench {

namespace {

constexpr int BatchCount = 15;
constexpr double BatchSeconds = 0.02;

struct Figure {
    std::string name;
    double limit;
    double (*measure)();
};

std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

double TimeBatch(Work work)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::chrono::duration<double> elapsed{};
    int calls = 0;
    for (; elapsed.count() < BatchSeconds; elapsed = Clock::now() - start, ++calls)
        work();
    return elapsed.count() / calls;
}

/// As `TimeBatch`, but only the calls of `work` are timed.
double TimeBatch(Work work, Work untimed)
{
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> elapsed{};
    int calls = 0;
    for (; elapsed.count() < BatchSeconds; ++calls) {
        untimed();
        const auto start = Clock::now();
        work();
        elapsed += Clock::now() - start;
    }
    return elapsed.count() / calls;
}

double MedianOf(Engine::FunctionRef<double()> sample)
{
    sample(); // Warms the caches.
    std::vector<double> samples(BatchCount);
    std::ranges::generate(samples, sample);
    std::ranges::sort(samples);
    return samples[BatchCount / 2];
}

} // namespace

double Seconds(Work work)
{
    return MedianOf([work] { return TimeBatch(work); });
}

double Ratio(Work ours, Work baseline)
{
    return MedianOf([ours, baseline] { return TimeBatch(ours) / TimeBatch(baseline); });
}

double Ratio(Work ours, Work baseline, Work untimed)
{
    return MedianOf([ours, baseline, untimed] { return TimeBatch(ours, untimed) / TimeBatch(baseline); });
}

bool RegisterFigure(std::string_view name, double limit, double (*measure)())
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

    const std::regex filter(argumentCount > 1 ? arguments[1] : ".");
    bool allHold = true;
    for (const auto& [name, limit, measure] : Bench::Figures()) {
        if (!std::regex_search(name, filter))
            continue;
        const double value = measure();
        ResetGlobals();
        allHold &= value <= limit;
        std::printf("%-12s %8.3g %6g %s\n", name.c_str(), value, limit, value <= limit ? "ok" : "MISS");
    }
    return allHold ? 0 : 1;
}
