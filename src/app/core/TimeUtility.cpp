/*
 * Keeps a running copy of the server's time and turns moments into the texts that the screens
 * show. UpdateServerTime stores a server time together with the device's real-time reading, and
 * CurrentUtc adds the real time gone by since then. Until the first such call CurrentUtc throws,
 * and so does what builds on it, such as TimeSpanToCurrentLocalTime and the day counts and ages
 * taken from it. Update compares the present with the values last sent and feeds the three
 * streams. The localized date texts pass through Formatted, which picks the weekday's language.
 */
#include "app/core/TimeUtility.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/TimeZone.h"
#include "engine/reactive/Subject.h"
#include "engine/text/TextLanguage.h"

#include "enum/chat_gen1_enum.pb.h"

namespace Verant::Pomlet::TimeUtility {

namespace {

constexpr double FreshSeconds = 600;

struct Tick {
    Subject<DateTime> subject;
    int last = 0;

    void Publish(DateTime now, int value)
    {
        // The observer check comes first and short-circuits, so `last` stands still while nobody
        // listens. An observer who joins later is compared with that old value: with `last` at 12
        // and the second now at 40, the next update sends at once.
        if (subject.HasObservers() && std::exchange(last, value) != value)
            subject.OnNext(now);
    }
};

// The first two fields belong together: the server's time, and what Time::Real read at the moment
// it was stored.
struct ServerClock {
    std::optional<DateTime> serverTime;
    double updateTime = 0;
    Tick seconds;
    Tick minutes;
    Tick hours;
};

/// The game's dates name the weekday in lower-case English, "2027.01.01(fri)", in Japanese and in English alike; a
/// Chinese date names it in Chinese, where a Latin abbreviation would stand out as untranslated.
DateLanguage WeekdayLanguage()
{
    return TextLanguage::Code() == "zh-TW" ? DateLanguage::TraditionalChinese : DateLanguage::English;
}

std::string Formatted(DateTime time, std::string_view pattern)
{
    // Lower-casing runs over the whole finished text, so Latin letters in a localized pattern are
    // lowered along with the weekday.
    return ToLower(time.Format(pattern, WeekdayLanguage()));
}

DateTime InStandardTime(std::int64_t serverTime)
{
    // The zone's standard offset leaves daylight saving out, so a summer date does not show the
    // extra hour.
    return ServerTimeToUtcDateTime(serverTime) + TimeZone::Local().StandardOffset();
}

std::int64_t DaysSince(DateTime start, std::string_view offset)
{
    // Both sides are cut to their dates first, so midnights are counted and not spans of 24 hours:
    // 23:00 to 01:00 the next day is 1, and the starting day itself is 0. `start` must already be
    // local to the same offset.
    return (TimeSpanToCurrentLocalTime(offset).Date() - start.Date()).Days();
}

int DateNumber(DateTime date)
{
    return date.Year() * 10'000 + date.Month() * 100 + date.Day();
}

} // namespace

void UpdateServerTime(std::int64_t serverTime)
{
    Global<ServerClock>().serverTime = ServerTimeToUtcDateTime(serverTime);
    Global<ServerClock>().updateTime = Time::Real();
}

void Reset()
{
    // Clearing the time is enough, because updateTime is not read while it is empty. The streams
    // and their observers stay.
    Global<ServerClock>().serverTime.reset();
}

bool IsSynchronised()
{
    return Global<ServerClock>().serverTime.has_value();
}

bool Dirty()
{
    // Exactly 600 seconds still counts as fresh.
    return !IsSynchronised() || Time::Real() - Global<ServerClock>().updateTime > FreshSeconds;
}

DateTime CurrentUtc()
{
    const auto& clock = Global<ServerClock>();
    if (!clock.serverTime)
        throw Error("not initialized.");
    // Synchronised at 12:00:00 with Time::Real at 50, a reading of 65.5 gives 12:00:15.5.
    return clock.serverTime->AddSeconds(Time::Real() - clock.updateTime);
}

std::int64_t GetCurrentUnixTimestampMillis()
{
    return CurrentUtc().UnixMilliseconds();
}

double GetNextDayUnixTimestampMillis()
{
    const DateTime now = UTCtoJST(CurrentUtc());
    // At 23:00 in Japan this is 3,600,000; at midnight exactly it is a full day, 86,400,000, and
    // not zero.
    return static_cast<double>((now.Date().AddDays(1) - now).TotalMilliseconds());
}

::chat_gen1_enum::ObjectType GetDayOrNight(bool jst, int dayStartTime, int dayEndTime)
{
    const int hour = (jst ? UTCtoJST(CurrentUtc()) : DateTime::LocalNow()).Hour();
    // With 6 and 18, 18:59 is still day and 19:00 is night. The start must not exceed the end: a
    // range across midnight, such as 20 to 4, makes every hour night.
    return hour > dayEndTime || hour < dayStartTime ? ::chat_gen1_enum::NIGHT : ::chat_gen1_enum::DAY;
}

const Observable<DateTime>& GetSecondsUpdateObservable()
{
    return Global<ServerClock>().seconds.subject;
}

const Observable<DateTime>& GetMinuteUpdateObservable()
{
    return Global<ServerClock>().minutes.subject;
}

const Observable<DateTime>& GetHourUpdateObservable()
{
    return Global<ServerClock>().hours.subject;
}

void Update()
{
    // CurrentUtc would throw here, so frames before the first synchronisation send nothing.
    if (!IsSynchronised())
        return;
    auto& clock = Global<ServerClock>();
    // One reading serves all three streams, so those that fire in the same frame send the same
    // moment.
    const DateTime now = CurrentUtc();
    clock.seconds.Publish(now, now.Second());
    clock.minutes.Publish(now, now.Minute());
    clock.hours.Publish(now, now.Hour());
}

std::string GetLocalTimeZoneOffsetToUtc()
{
    return TimeZone::Local().OffsetAt(CurrentUtc()).ToString();
}

TimeSpan StringToTimeSpan(std::string_view offset)
{
    return TimeSpan::Parse(offset).value_or(TimeSpan());
}

DateTime ToLocalTime(DateTime utc, std::string_view offset)
{
    // Parsed here and not through StringToTimeSpan, whose zero for bad text would pass for a real
    // offset of zero and hide the fallback to the device's zone.
    const auto span = TimeSpan::Parse(offset);
    return span ? utc + *span : utc.ToLocal();
}

DateTime TimeSpanToCurrentLocalTime(std::string_view offset)
{
    return ToLocalTime(CurrentUtc(), offset);
}

std::string ToPomletDateTimeString(std::int64_t serverTime)
{
    return ToPomletDateTimeString(InStandardTime(serverTime));
}

std::string ToPomletDateTimeHideDayOfTheWeekString(std::int64_t serverTime)
{
    return ToPomletDateTimeHideDayOfTheWeekString(InStandardTime(serverTime));
}

std::string ToPomletDateTimeString(DateTime time)
{
    return Formatted(time, Localize("yyyy.MM.dd(ddd) HH:mm"));
}

std::string ToPomletDateTimeStringOneDigitIfPossible(DateTime time)
{
    return Formatted(time, Localize("yyyy.M.d(ddd) HH:mm"));
}

std::string ToPomletDateTimeUseSlashString(DateTime time)
{
    return Formatted(time, Localize("yyyy/MM/dd(ddd) HH:mm"));
}

std::string ToPomletDateTimeHideDayOfTheWeekString(DateTime time)
{
    return Formatted(time, Localize("yyyy.MM.dd HH:mm"));
}

std::string ToPomletDateTimeShortString(DateTime time)
{
    return Formatted(time, Localize("MM.dd HH:mm"));
}

std::string ToPomletDateTimeShortStringWithDay(DateTime time)
{
    return Formatted(time, Localize("M.d(ddd) HH:mm"));
}

std::string ToPomletPairWorkTermMonthAndDay(DateTime time)
{
    return Formatted(time, Localize("M.d"));
}

std::string ToPomletPairWorkTermDayOfWeekAndTime(DateTime time)
{
    return Formatted(time, Localize("(ddd) HH:mm"));
}

std::string ToPomletDateString(DateTime time)
{
    return Formatted(time, Localize("yyyy.MM.dd(ddd)"));
}

std::string ToPomletDateStringWithoutDayOfWeek(DateTime time)
{
    return Formatted(time, Localize("yyyy.MM.dd"));
}

std::string ToNpcPomletBirthdayString(DateTime time)
{
    return ToPomletDateStringWithoutDayOfWeek(time);
}

std::string ToNpcPomletBleedingStartDateString(DateTime time)
{
    return ToPomletDateStringWithoutDayOfWeek(time);
}

std::string ToPomletDebugDateString(std::int64_t serverTime)
{
    return InStandardTime(serverTime).Format("yyyy.MM.dd HH:mm:ss");
}

std::string ToPomletBirthdayString(DateTime birth, std::string_view offset)
{
    return ToPomletDateStringWithoutDayOfWeek(birth) + ' ' + Localize("(生後{0}日)", DaysSince(birth, offset));
}

std::string ToPomletBleedingStartDateString(DateTime start, std::string_view offset)
{
    return ToPomletDateStringWithoutDayOfWeek(start) + ' ' + Localize("(合計{0}日)", DaysSince(start, offset));
}

std::string ToPomletBirthdayAndAgeString(std::int64_t birthTime)
{
    const DateTime birth = ServerTimeToUtcDateTime(birthTime).ToLocal();
    return Localize("{0}生({1}歳)", ToPomletDateStringWithoutDayOfWeek(birth), AgeOn(birth, CurrentUtc().ToLocal()));
}

// Born 2000-03-06 10:00 and asked on 2027-03-06 09:00, the present moved back 27 years is an hour
// before the birth, so the age is still 26.
int AgeOn(DateTime birth, DateTime now)
{
    const int years = now.Year() - birth.Year();
    // The present moved into the year of birth; a birthday still to come this year counts one year less.
    return birth > now.AddYears(-years) ? years - 1 : years;
}

std::string ToAgeString(DateTime localBirth, std::string_view offset)
{
    // Dates written as yyyymmdd numbers subtract to the age in the ten-thousands: 20270305 -
    // 20000306 = 269999 gives 26, and a day later 270000 gives 27. The time of day plays no part,
    // unlike in AgeOn.
    return std::to_string((DateNumber(TimeSpanToCurrentLocalTime(offset)) - DateNumber(localBirth)) / 10'000);
}

std::string ToPomletBirthdayCongratsString(DateTime localBirth, std::string_view offset)
{
    return Localize("{0}歳", ToAgeString(localBirth, offset));
}

} // namespace Verant::Pomlet::TimeUtility
