#pragma once

#include "engine/core/DateTime.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Engine {
/// The rules that turn UTC into the wall-clock time of one place, daylight saving included. Cheap to copy.
class TimeZone {
public:
    /// The zone of that name in the time zone database ("Asia/Tokyo"). Throws an Error if there is none.
    static TimeZone Named(std::string_view name);

    /// A zone that is always `offset` ahead of UTC.
    static TimeZone Fixed(TimeSpan offset);

    /// The device's zone. Main thread only.
    static TimeZone Local();

    /// Makes Local give this zone; with nothing, the system's again.
    static void SetLocal(std::optional<TimeZone> zone);

    /// How far the zone's clocks are ahead of UTC at that moment.
    TimeSpan OffsetAt(DateTime utc) const;

    /// The offset without daylight saving.
    TimeSpan StandardOffset() const;

    DateTime FromUtc(DateTime utc) const { return utc + OffsetAt(utc); }

    /// A wall-clock time that daylight saving skips or repeats is read as standard time.
    DateTime ToUtc(DateTime local) const;

private:
    struct Rules;

    explicit TimeZone(std::shared_ptr<const Rules> rules);

    std::shared_ptr<const Rules> rules;
};
} // namespace Engine
