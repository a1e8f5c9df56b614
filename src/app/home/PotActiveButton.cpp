/*
 * Shows one lent button, with a countdown that a timer words anew while an end time is set.
 */
#include "app/home/PotActiveButton.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

/// How often the time left is worded anew; its largest unit is a minute at the finest.
constexpr double TickSeconds = 1;

} // namespace

REGISTER_COMPONENT(PotActiveButton);

void PotActiveButton::Describe(Fields& fields)
{
    FIELDS(icon, nameLabel, timeLabel, newBadge, button);
}

void PotActiveButton::SetIconUrl(const std::string& url)
{
    icon->SetTextureAsync(url, 0, true);
}

void PotActiveButton::SetName(const std::string& name)
{
    nameLabel->SetText(name);
}

void PotActiveButton::SetEndTime(std::int64_t time, FormatTimeFlag flags)
{
    endTime = time;
    timeFlags = flags;
    // The old timer goes first, so repeated calls leave one at most; a call with 0 leaves none,
    // and a blank label.
    ticking.Dispose();
    // Worded at once, so that the label does not wait for the first tick.
    ShowTimeLeft();
    if (endTime != 0)
        ticking = Streams::Interval(TickSeconds).Subscribe(this, [this](std::int64_t) { ShowTimeLeft(); });
}

void PotActiveButton::ShowNewBadge(bool show)
{
    newBadge->SetActive(show);
}

void PotActiveButton::ShowTimeLeft()
{
    // 0 means no end time, so it never reaches the formatter.
    timeLabel->SetText(endTime == 0 ? "" : TimeExtention::FormatTimeUntil(endTime, timeFlags));
}

} // namespace Verant::Pomlet
