/*
 * Answers time zone questions through ICU. Each TimeZone shares an immutable Rules object that
 * owns the ICU zone, so copies of it point to the same rules. Named, Fixed and Local differ just
 * in how they make that zone.
 */
#include "engine/core/TimeZone.h"

#include "engine/core/Error.h"

#include <unicode/simpletz.h>
#include <unicode/timezone.h>

namespace Engine {
struct TimeZone::Rules {
    /// Takes ownership of the zone.
    explicit Rules(const icu::TimeZone* adopted) : zone(adopted) {}

    // Whether the moment passed in is UTC or already the zone's own wall-clock time.
    enum class Clock {
        Utc,
        Wall,
    };

    TimeSpan OffsetAt(DateTime moment, Clock clock) const
    {
        std::int32_t standard = 0;
        std::int32_t daylight = 0;
        UErrorCode status = U_ZERO_ERROR;
        const auto date = static_cast<UDate>(moment.UnixMilliseconds());
        zone->getOffset(date, static_cast<UBool>(clock == Clock::Wall), standard, daylight, status);
        // ICU gives the two parts apart: New York in summer is -5 hours standard plus 1 hour
        // daylight, so -4.
        return TimeSpan::FromMilliseconds(standard + daylight);
    }

    std::unique_ptr<const icu::TimeZone> zone;
};

namespace {
// Empty until Local first needs it, and again after SetLocal is given nothing, which makes the
// next Local detect the system's zone anew.
std::optional<TimeZone> localZone;
}

TimeZone::TimeZone(std::shared_ptr<const Rules> rules) : rules(std::move(rules)) {}

TimeZone TimeZone::Named(std::string_view name)
{
    auto rules = std::make_shared<Rules>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    // ICU answers an unknown name with its "unknown" zone, not with null.
    if (*rules->zone == icu::TimeZone::getUnknown())
        throw Error("There is no time zone \"{0}\"", name);
    return TimeZone(std::move(rules));
}

TimeZone TimeZone::Fixed(TimeSpan offset)
{
    const auto milliseconds = static_cast<std::int32_t>(offset.TotalMilliseconds());
    return TimeZone(std::make_shared<Rules>(new icu::SimpleTimeZone(milliseconds, u"Fixed")));
}

TimeZone TimeZone::Local()
{
    if (!localZone)
        localZone = TimeZone(std::make_shared<Rules>(icu::TimeZone::detectHostTimeZone()));
    return *localZone;
}

void TimeZone::SetLocal(std::optional<TimeZone> zone)
{
    localZone = std::move(zone);
}

TimeSpan TimeZone::OffsetAt(DateTime utc) const
{
    return rules->OffsetAt(utc, Rules::Clock::Utc);
}

TimeSpan TimeZone::StandardOffset() const
{
    return TimeSpan::FromMilliseconds(rules->zone->getRawOffset());
}

DateTime TimeZone::ToUtc(DateTime local) const
{
    // The offset is looked up by wall-clock time because the UTC moment is not known yet. In
    // Tokyo, 09:00 less 9 hours is 00:00 UTC.
    return local - rules->OffsetAt(local, Rules::Clock::Wall);
}
} // namespace Engine
