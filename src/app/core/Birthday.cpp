#include "app/core/Birthday.h"

#include "app/core/TimeUtility.h"

namespace Verant::Pomlet::Birthday {

namespace {

constexpr int February = 2;
constexpr int March = 3;
constexpr int LeapDay = 29;

} // namespace

bool IsBirthdayOn(Engine::DateTime localBirthDate, Engine::DateTime today)
{
    // The day it was born is no birthday: the first comes a year later, when it turns one.
    if (today.Year() <= localBirthDate.Year())
        return false;
    if (today.Month() == localBirthDate.Month() && today.Day() == localBirthDate.Day())
        return true;
    const bool bornOnLeapDay = localBirthDate.Month() == February && localBirthDate.Day() == LeapDay;
    const bool commonYear = Engine::DateTime::DaysInMonth(today.Year(), February) < LeapDay;
    return bornOnLeapDay && commonYear && today.Month() == March && today.Day() == 1;
}

bool IsBirthday(Engine::DateTime localBirthDate, std::string_view timeSpan)
{
    return IsBirthdayOn(localBirthDate, TimeUtility::TimeSpanToCurrentLocalTime(timeSpan));
}

} // namespace Verant::Pomlet::Birthday
