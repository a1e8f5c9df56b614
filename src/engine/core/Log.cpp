#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine::Log {

namespace {

struct Output {
    std::recursive_mutex mutex;
    Sink sink;
};

Output& GetOutput()
{
    static auto& output = *new Output; // Never freed: other threads may log while the process exits.
    return output;
}

void Print(Level level, std::string_view message)
{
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
}

} // namespace Engine::Log
