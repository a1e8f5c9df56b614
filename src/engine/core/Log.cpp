/*
 * Hands each message to one sink, or to the default printer when none is set, and then to the
 * listeners in the order they were added. One lock is held throughout, so messages from different
 * threads arrive one at a time.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine::Log {

namespace {

struct Output {
    // Recursive, so a sink that calls back into the log on the same thread does not block itself.
    std::recursive_mutex mutex;
    Sink sink;
    std::vector<std::pair<int, Sink>> listeners;
    int lastListener = 0;
};

Output& GetOutput()
{
    static auto& output = *new Output; // Never freed: other threads may log while the process exits.
    return output;
}

void Print(Level level, std::string_view message)
{
    // Only this default printer drops debug lines; sinks and listeners still get them.
    if (level == Level::Debug)
        return;
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

} // namespace

void SetSink(Sink sink)
{
    const std::scoped_lock lock(GetOutput().mutex);
    GetOutput().sink = std::move(sink);
}

void Write(Level level, std::string_view message)
{
    Output& output = GetOutput();
    const std::scoped_lock lock(output.mutex);
    if (output.sink)
        output.sink(level, message);
    else
        Print(level, message);
    for (const auto& [id, listener] : output.listeners)
        listener(level, message);
}

int AddListener(Sink listener)
{
    Output& output = GetOutput();
    const std::scoped_lock lock(output.mutex);
    // Ids count up from 1 and are not reused after a removal.
    output.listeners.emplace_back(++output.lastListener, std::move(listener));
    return output.lastListener;
}

void RemoveListener(int id)
{
    Output& output = GetOutput();
    const std::scoped_lock lock(output.mutex);
    std::erase_if(output.listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Engine::Log
