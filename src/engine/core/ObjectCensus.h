#pragma once

#include "engine/core/FunctionRef.h"

#include <cstdint>
#include <map>
#include <string>

namespace Engine {
class Object;
}

namespace Engine::ObjectCensus {

/// Counts the objects made from now on by their type, for finding what a leak holds. Each object made costs a lookup
/// more while it runs, so only tests and the figure of round trips start it.
void Start();
void Stop();
/// How many of the objects counted are alive, by type, with the types that have none left out.
std::map<std::string, int> Take();
/// What `later` holds more of than `earlier`, as "type +n" lines.
std::string Growth(const std::map<std::string, int>& earlier, const std::map<std::string, int>& later);
/// Calls `visit` for each object counted that is alive, such as to name the assets among them.
void ForEachCounted(FunctionRef<void(const Object&)> visit);
/// How many ends of frames have torn down objects destroyed in them: the game's sweeps of what it let go. It is
/// counted always, as it costs nothing.
std::int64_t TearDownCount();

} // namespace Engine::ObjectCensus
