/*
 * Writes times as localized text, either as a plain date or relative to the current UTC time. The
 * relative forms convert a server time first, then use the largest whole unit that is at least
 * one.
 */
#include "app/core/TimeExtention.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"

namespace Verant::Pomlet::TimeExtention {

namespace {

constexpr int DaysUntilDateIsShown = 4;
constexpr int JustNowMinutes = 3;

bool Has(FormatTimeFlag flags, FormatTimeFlag flag)
{
    // True when adding the flag changes nothing, that is, when all its bits are already set.
    return (flags | flag) == flags;
}

} // namespace

std::string FormatTimeYYYYMD(DateTime time)
{
    return time.Format(Localize("yyyy年M月d日"));
}

std::string FormatTimeYYMMDD_HHMM(DateTime time)
{
    return time.Format(Localize("yy/MM/dd HH:mm"));
}

std::string FormatTimeYYYYMMDD_HHMM(DateTime time)
{
    return time.Format(Localize("yyyy年MM月dd日 HH:mm"));
}

std::string FormatTimeMMDD_W_HHMM(DateTime time)
{
    // The weekday is written in Japanese whatever pattern Localize returns.
    return time.Format(Localize("MM月dd日(ddd) HH:mm"), DateLanguage::Japanese);
}

std::string FormatTimeUntil(std::int64_t target, FormatTimeFlag flags)
{
    const DateTime end = TimeUtility::ServerTimeToUtcDateTime(target);
    const TimeSpan left = end - TimeUtility::CurrentUtc();
    const bool isBare = Has(flags, FormatTimeFlag::OmitHead);
    if (left.Days() >= 1 && Has(flags, FormatTimeFlag::ShowDateOverDay))
        return Localize("{0}まで", end.ToLocal().Format(Localize("yyyy/MM/dd")));
    // Units are cut, not rounded: 1 day 23 hours left gives "あと1日", and 90 minutes give "あと1時間".
    if (left.Days() >= 1)
        return Localize(isBare ? "{0}日" : "あと{0}日", left.Days());
    if (left.Hours() >= 1)
        return Localize(isBare ? "{0}時間" : "あと{0}時間", left.Hours());
    if (left.Minutes() >= 1)
        return Localize(isBare ? "{0}分" : "あと{0}分", left.Minutes());
    // A passed target has no positive part, so it falls through the checks above and gives empty
    // text, as does less than one second left.
    if (left.Seconds() <= 0)
        return {};
    if (Has(flags, FormatTimeFlag::OmitUnderMessage))
        return Localize(isBare ? "0分" : "あと0分");
    return Localize("まもなく");
}

std::string FormatTimeAgo(std::int64_t time, FormatTimeFlag flags)
{
    const DateTime then = TimeUtility::ServerTimeToUtcDateTime(time);
    const TimeSpan elapsed = TimeUtility::CurrentUtc() - then;
    // With the flag, 4 days ago becomes a local date and 3 days ago stays "3日前"; without it, days
    // are counted on without limit.
    if (elapsed.Days() >= DaysUntilDateIsShown && Has(flags, FormatTimeFlag::ShowDateOverDay))
        return then.ToLocal().Format(Localize("M月d日 HH:mm"));
    if (elapsed.Days() >= 1)
        return Localize("{0}日前", elapsed.Days());
    if (elapsed.Hours() >= 1)
        return Localize("{0}時間前", elapsed.Hours());
    // 2 minutes 59 seconds is still "たった今", 3 minutes is "3分前". A time in the future also ends
    // here as "たった今".
    return elapsed.Minutes() < JustNowMinutes ? Localize("たった今") : Localize("{0}分前", elapsed.Minutes());
}

} // namespace Verant::Pomlet::TimeExtention
