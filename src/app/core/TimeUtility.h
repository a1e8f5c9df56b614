#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

namespace Engine {
template<typename T>
class Observable;
}

namespace chat_gen1_enum {
enum ObjectType : int;
}

/// The server's clock, which every rule of the game reads in place of the device's, and dates as the screens show them.
/// Server times are Unix milliseconds. An offset is a text such as "09:00:00".
namespace Verant::Pomlet::TimeUtility {

inline constexpr float JstTimeDiffHour = 9;

void UpdateServerTime(std::int64_t serverTime);
/// Back to never synchronised.
void Reset();
bool IsSynchronised();
/// Whether the clock was never synchronised, or more than ten minutes ago.
bool Dirty();
/// Throws "not initialized." before the first synchronisation, as does everything here that reads the clock.
DateTime CurrentUtc();
std::int64_t GetCurrentUnixTimestampMillis();
/// The milliseconds until the next midnight in Japan: a duration, not a moment.
double GetNextDayUnixTimestampMillis();
/// Both bounding hours belong to the day. Without `jst` it reads the device's clock.
::chat_gen1_enum::ObjectType GetDayOrNight(bool jst, int dayStartTime, int dayEndTime);

/// These send the server time when its second, minute or hour changes.
const Observable<DateTime>& GetSecondsUpdateObservable();
const Observable<DateTime>& GetMinuteUpdateObservable();
const Observable<DateTime>& GetHourUpdateObservable();
/// Feeds the three streams; called once a frame.
void Update();

inline DateTime ServerTimeToUtcDateTime(std::int64_t serverTime)
{
    return DateTime::FromUnixMilliseconds(serverTime);
}

inline std::int64_t UtcDateTimeToServerTime(DateTime utc)
{
    return utc.UnixMilliseconds();
}

inline DateTime UTCtoJST(DateTime utc)
{
    return utc.AddHours(JstTimeDiffHour);
}

inline DateTime JSTtoUTC(DateTime jst)
{
    return jst.AddHours(-JstTimeDiffHour);
}

std::string GetLocalTimeZoneOffsetToUtc();
/// Zero when the text is no offset.
TimeSpan StringToTimeSpan(std::string_view offset);
/// In the device's zone when the text is no offset.
DateTime ToLocalTime(DateTime utc, std::string_view offset);
DateTime TimeSpanToCurrentLocalTime(std::string_view offset);

// Those that take a server time show it in the device's standard time.
std::string ToPomletDateTimeString(std::int64_t serverTime);
std::string ToPomletDateTimeString(DateTime time);
std::string ToPomletDateTimeStringOneDigitIfPossible(DateTime time);
std::string ToPomletDateTimeUseSlashString(DateTime time);
std::string ToPomletDateTimeHideDayOfTheWeekString(std::int64_t serverTime);
std::string ToPomletDateTimeHideDayOfTheWeekString(DateTime time);
std::string ToPomletDateTimeShortString(DateTime time);
std::string ToPomletDateTimeShortStringWithDay(DateTime time);
std::string ToPomletPairWorkTermMonthAndDay(DateTime time);
std::string ToPomletPairWorkTermDayOfWeekAndTime(DateTime time);
std::string ToPomletDateString(DateTime time);
std::string ToPomletDateStringWithoutDayOfWeek(DateTime time);
std::string ToNpcPomletBirthdayString(DateTime time);
std::string ToNpcPomletBleedingStartDateString(DateTime time);
std::string ToPomletDebugDateString(std::int64_t serverTime);

/// A local date with the days that have passed since, where the owner lives.
std::string ToPomletBirthdayString(DateTime birth, std::string_view offset);
std::string ToPomletBleedingStartDateString(DateTime start, std::string_view offset);
/// "yyyy.MM.dd生(N歳)" by the device's clock zone.
std::string ToPomletBirthdayAndAgeString(std::int64_t birthTime);
/// Whole years from `birth` to `now`, one fewer while this year's birth moment, to its time of day, is still ahead.
int AgeOn(DateTime birth, DateTime now);
std::string ToAgeString(DateTime localBirth, std::string_view offset);
std::string ToPomletBirthdayCongratsString(DateTime localBirth, std::string_view offset);

} // namespace Verant::Pomlet::TimeUtility
