/*
 * Counts a whole number up or down by one per interval and shows it as a plain number or as a
 * time. `StartCount` runs the first step after its delay and then hands over to a repeating
 * stream; both end in `CountStep`, which changes `value`, redraws and stops at `valueToStop`. The
 * time formats read `value` as seconds, so the text follows real time only with an interval of one
 * second.
 */
#include "app/ui/widgets/CountingTimeText.h"

#include "app/localization/LocalizeManager.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

constexpr int Minute = 60;
constexpr int Hour = 60 * Minute;
constexpr int Day = 24 * Hour;

std::string Clock(int hours, int minutes, int seconds)
{
    return Format("{0:02}:{1:02}:{2:02}", hours, minutes, seconds);
}

std::string TwoParts(int first, int second)
{
    return Format("{0:02}:{1:02}", first, second);
}

/// How many characters of "hh:mm:ss" say nothing for a time this short.
std::size_t LeadingZeros(int seconds)
{
    if (seconds < 10)
        return 7;
    if (seconds < Minute)
        return 6;
    if (seconds < 10 * Minute)
        return 4;
    if (seconds < Hour)
        return 3;
    if (seconds < 10 * Hour)
        return 1;
    return 0;
}

} // namespace

REGISTER_COMPONENT(CountingTimeText);

void CountingTimeText::Describe(Fields& fields)
{
    FIELDS(text);
    OPTIONAL_FIELDS(intervalSeconds, value, countOnStart, mode, format, valueToStop, type, isErace0, isEraceHourIf0,
                    isDay, HMSFormat, normalColor, lackColor);
}

void CountingTimeText::OnStart()
{
    if (countOnStart)
        StartCount();
}

bool CountingTimeText::ShouldStop() const
{
    return mode == Mode::Increment ? value >= valueToStop : value <= valueToStop;
}

// A count already at its limit does not start: the text is not redrawn and `onCountLimit` is not
// emitted. Starting again replaces a running count, so two never step the same value.
void CountingTimeText::StartCount(float delay)
{
    StopCount();
    if (ShouldStop())
        return;
    counting = true;
    UpdateText();
    firstCount = After(delay, this, [this] {
        CountStep();
        // The first step may already have reached the limit, in which case no repeating stream
        // must follow.
        if (counting)
            repeatedCount = Streams::Interval(intervalSeconds).Subscribe(this, &CountingTimeText::CountStep);
    });
}

void CountingTimeText::StopCount()
{
    counting = false;
    firstCount.Dispose();
    repeatedCount.Dispose();
}

// Restarts from the current value, with the first step a full new interval away.
void CountingTimeText::SetInterval(float seconds)
{
    StopCount();
    intervalSeconds = seconds;
    StartCount(seconds);
}

void CountingTimeText::CountStep()
{
    if (!counting)
        return;
    value += mode == Mode::Increment ? 1 : -1;
    UpdateText();
    if (ShouldStop()) {
        // Stops before it emits, so that a handler finds the count already ended.
        StopCount();
        onCountLimit.Emit();
    }
}

void CountingTimeText::SetValue(int newValue, bool timeOnly)
{
    isTimeOnly = timeOnly;
    // Keeps the value from passing the limit: counting down to 0, a new value of -5 becomes 0.
    // Reaching the limit this way ends a running count without `onCountLimit`.
    value = mode == Mode::Decrement ? std::max(newValue, valueToStop) : std::min(newValue, valueToStop);
    UpdateText();
    if (counting && ShouldStop())
        StopCount();
}

// Leaves `value` alone, so the next `UpdateText` replaces these words unless updates are paused.
// The colour stays.
void CountingTimeText::ForceSetText(const std::string& shown, const Color& color)
{
    text->SetText(shown);
    text->SetColor(color);
}

// Counting goes on during a pause, so this redraws with the value reached meanwhile.
void CountingTimeText::ResumeUpdateText()
{
    pausedUpdateText = false;
    UpdateText();
}

std::string CountingTimeText::TimeSpanText() const
{
    const int hours = value / Hour;
    const int minutes = value / Minute;
    const auto left = [this](const std::string& shown) { return isTimeOnly ? shown : Localize("あと {0}", shown); };
    switch (HMSFormat) {
    case HMS::NotHMS:
        // Units get coarser as the time grows, and the rest is cut off: 300000 seconds show 3
        // days, 200000 show 2 days and 7 hours, 5400 show 1 hour.
        if (value >= 3 * Day)
            return isTimeOnly ? Localize("{0}日", value / Day) : Localize("あと {0}日", value / Day);
        if (value >= Day) {
            const int extraHours = (value % Day) / Hour;
            return isTimeOnly ? Localize("{0}日{1}時間", value / Day, extraHours)
                              : Localize("あと {0}日{1}時間", value / Day, extraHours);
        }
        if (value >= Hour)
            return isTimeOnly ? Localize("{0}時間", hours) : Localize("あと {0}時間", hours);
        return left(Clock(0, minutes % 60, value % 60));
    case HMS::HMS:
        // Hours are not wrapped at a day: 90000 seconds give "25:00:00".
        return left(Clock(hours, minutes % 60, value % 60));
    case HMS::HM:
        return left(TwoParts(hours, minutes % 60));
    case HMS::MS:
        if (value >= Hour)
            return isTimeOnly ? Localize("{0}時間", hours) : Localize("あと {0}時間", hours);
        return left(TwoParts(minutes, value % 60));
    }
    return {};
}

void CountingTimeText::UpdateText()
{
    if (pausedUpdateText)
        return;
    std::string shown = type == Type::TimeSpan ? TimeSpanText() : std::to_string(value);
    // The three options exclude each other, in this order of precedence.
    if (isErace0 && type == Type::TimeSpan) {
        shown.erase(0, std::min(LeadingZeros(value), shown.size()));
    } else if (isEraceHourIf0 && type == Type::TimeSpan) {
        // Drops "00:" but keeps the minutes' zero: 75 seconds become "01:15".
        if (value < Hour)
            shown.erase(0, std::min<std::size_t>(3, shown.size()));
    } else if (isDay) {
        // Builds the text anew from `value`, whatever `type` and `HMSFormat` say: 90061 seconds
        // are 1 day and "01:01:01".
        const int days = value / Day;
        const int rest = value - days * Day;
        shown = Clock(rest / Hour, (rest / Minute) % 60, rest % 60);
        if (days >= 1)
            shown = T::_("{0}日, {1}", days, shown);
    }
    text->SetText(shown);
}

} // namespace Verant::Pomlet
