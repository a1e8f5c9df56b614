#pragma once

#include "engine/core/Format.h"

#include <functional>
#include <string_view>

/// The engine's log. It may be written from any thread. A message without arguments is written as it is.
namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

/// Sends the log to `sink`; an empty one restores the default, which prints all but debug lines to standard error.
void SetSink(Sink sink);
void Write(Level level, std::string_view message);

/// Also hands every line to `listener`, from whichever thread wrote it and while the log is held, until removed. A
/// listener writes no line itself. Gives the id to remove it by.
int AddListener(Sink listener);
void RemoveListener(int id);

template<typename First, typename... Rest>
void Write(Level level, std::string_view pattern, const First& first, const Rest&... rest)
{
    Write(level, Format(pattern, first, rest...));
}

template<typename... Arguments>
void Debug(std::string_view pattern, const Arguments&... arguments)
{
    Write(Level::Debug, pattern, arguments...);
}

template<typename... Arguments>
void Info(std::string_view pattern, const Arguments&... arguments)
{
    Write(Level::Info, pattern, arguments...);
}

template<typename... Arguments>
void Warning(std::string_view pattern, const Arguments&... arguments)
{
    Write(Level::Warning, pattern, arguments...);
}

template<typename... Arguments>
void Error(std::string_view pattern, const Arguments&... arguments)
{
    Write(Level::Error, pattern, arguments...);
}

} // namespace Engine::Log
