/*
 * Brings a folder of .flac files into line with a folder of descriptions. The descriptions are all
 * parsed first, so a mistake in one stops the run before a file is removed or rendered. Files
 * without a description then go, those newer than their inputs are skipped, and the rest are
 * rendered in parallel. A standard exception, even from a worker thread, ends in main as a message
 * and a failing exit status.
 */
#include "synthesiser/Render.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <fmt/format.h>
#include <future>
#include <map>
#include <thread>

namespace {
using namespace Synthesiser;
using Engine::Files::Path;

/// Scores by the file that they are rendered to.
using Scores = std::map<Path, Score>;

std::vector<Path> FilesBelow(const Path& folder, std::string_view extension)
{
    std::vector<Path> files;
    // With an error code, a folder that cannot be opened gives an empty walk, so the output folder
    // need not exist yet.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    return files;
}

Scores ReadScores(const Path& source, const Path& output)
{
    Scores scores;
    for (const Path& file : FilesBelow(source, ".sound")) {
        // An underscore marks a description that is only there to be included.
        if (!file.filename().native().starts_with('_'))
            scores[(output / file.lexically_relative(source)).replace_extension(".flac")] = Score::Read(file);
    }
    return scores;
}

bool IsUpToDate(const Path& file, const Score& score)
{
    const auto isOlder = [&](const Path& source) { return last_write_time(source) < last_write_time(file); };
    // The existence test comes first because last_write_time throws for a missing file. Equal
    // times count as stale, and a rebuilt program makes the older files stale too.
    return exists(file) && isOlder("/proc/self/exe") && std::ranges::all_of(score.sources, isOlder);
}

void RenderOnAllCores(const Scores& scores)
{
    const std::vector<std::pair<Path, Score>> jobs(scores.begin(), scores.end());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic counter hands each index to one worker, so no two write the same file.
        for (std::size_t job = next++; job < jobs.size(); job = next++)
            WriteFlac(jobs[job].first, Render(jobs[job].second));
    };

    std::vector<std::future<void>> workers(std::max(std::thread::hardware_concurrency(), 1U));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, work);
    // Rethrows a worker's exception; the remaining futures then wait in their destructors, while
    // the jobs they refer to still exist.
    for (auto& worker : workers)
        worker.get();
}

void Synthesise(const Path& source, const Path& output)
{
    Scores scores = ReadScores(source, output);
    // Must run before the up-to-date scores are erased below, or their files would count as strays
    // and be deleted.
    for (const Path& file : FilesBelow(output, ".flac")) {
        if (!scores.contains(file))
            remove(file);
    }
    std::erase_if(scores, [](const auto& entry) { return IsUpToDate(entry.first, entry.second); });
    RenderOnAllCores(scores);
}
} // namespace

int main(int argumentCount, char** arguments)
{
    Path source;
    Path output;

    CLI::App command("Turns every changed .sound description below a folder into a .flac file.");
    command.add_option("source", source, "The folder of the descriptions")->required()->check(CLI::ExistingDirectory);
    command.add_option("-o,--output", output, "The folder that mirrors it; other .flac files there go")->required();
    CLI11_PARSE(command, argumentCount, arguments);

    try {
        Synthesise(source, output);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "pomlet-synthesiser: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
