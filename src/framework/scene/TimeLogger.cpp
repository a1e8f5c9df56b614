/*
 * Forwards to the stopwatch it was given, so a Start or Stop here also changes the reading for
 * everyone who shares it.
 */
#include "framework/scene/TimeLogger.h"

#include "engine/core/Log.h"
#include "framework/scene/Stopwatch.h"

namespace Trellis {

std::int64_t TimeLogger::ElapsedMilliseconds() const
{
    return sw->ElapsedMilliseconds();
}

void TimeLogger::Start()
{
    sw->Restart();
}

void TimeLogger::Stop()
{
    sw->Stop();
}

void TimeLogger::Log(std::string_view key)
{
    Engine::Log::Info("{0} => {1}", key, ElapsedMilliseconds());
}

} // namespace Trellis
