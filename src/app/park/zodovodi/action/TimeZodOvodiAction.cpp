/*
 * Runs a countdown in the park header from a total and a remaining time. Setup turns these into a
 * start on the local real clock, and ActivateInternal reads the elapsed time anew each frame until
 * it reaches the total. Merge may replace the timing while that loop runs, which is why the loop
 * keeps no end time of its own.
 */
#include "app/park/zodovodi/action/TimeZodOvodiAction.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/sound/SoundTypes.h"
#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <array>
#include <cmath>

namespace Verant::Pomlet::Park {

namespace {

constexpr std::array BlockedInRoom{ZodOvodiActionType::Time};

} // namespace

REGISTER_COMPONENT(TimeZodOvodiAction);

void TimeZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(minTime, maxTime);
}

ZodOvodiAction::Types TimeZodOvodiAction::BlockZodOvodiActionTypesInRoom() const
{
    return BlockedInRoom;
}

void TimeZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* time = dynamic_cast<const TimeZodOvodiAction*>(&source)) {
        minTime = time->minTime;
        maxTime = time->maxTime;
        layerHandler = time->layerHandler;
        totalTime = time->totalTime;
        duration = time->duration;
        startTime = time->startTime;
        merged = time->merged;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> TimeZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> room)
{
    layerHandler = room->layerHandler;
    const std::optional<int> total = Parameters().AdditionalParameters().TryGetTime();
    const std::optional<int> left = Parameters().TryGetTtlSeconds();
    // Both values are needed: the total for the display, the remaining seconds to place this
    // client within the countdown.
    if (!total || !left)
        co_return false;
    totalTime = *total;
    duration = *left;
    startTime = Time::Real();
    co_return true;
}

double TimeZodOvodiAction::GetElapsedTime() const
{
    // The part that had passed before Setup is totalTime - duration. With a total of 30, 20 left
    // and a start at 100, the result is 10 at time 100 and reaches 30 at time 120, which is also
    // GetEndTime().
    return Time::Real() + (totalTime - duration) - startTime;
}

Ref<ParkHeaderLayerBase> TimeZodOvodiAction::FindHeader() const
{
    if (!layerHandler)
        return nullptr;
    if (Ref<ParkHeaderLayerBase> header =
            layerHandler->GetLayer<ParkHeaderLayerBase>(LayerType::Back, SubLayerType::ParkHeader))
        return header;
    return layerHandler->GetLayer<ParkHeaderLayerBase>(LayerType::Back, SubLayerType::ParkHeaderVox);
}

Task<> TimeZodOvodiAction::ActivateInternal(CancellationToken token)
{
    double elapsed = GetElapsedTime();
    // A countdown that has already run out shows no timer and rings no bell.
    if (elapsed >= totalTime)
        co_return;
    const Ref<ParkHeaderLayerBase> header = FindHeader();
    parkHeader = header;
    if (!header)
        co_return;
    header->ShowTimer();
    do {
        const double previous = elapsed;
        elapsed = GetElapsedTime();
        // Ticks when the whole second changes: from 10.98 to 11.01 it sounds, from 11.01 to 11.03
        // it does not. A frame that skips several seconds gives a single tick.
        if (std::trunc(previous) != std::trunc(elapsed))
            PlaySe(SeType::ZodOvodiTimeSecondHand);
        // The header is held weakly and locked each frame, so the countdown goes on to its bell
        // even if the header disappears.
        if (const Ref<ParkHeaderLayerBase> shown = parkHeader.Lock())
            shown->SetTimer(totalTime, static_cast<int>(std::trunc(elapsed)));
        co_await NextFrame(token);
    } while (elapsed < totalTime);
    PlaySe(SeType::ZodOvodiTimeBell);
}

bool TimeZodOvodiAction::Merge(ZodOvodiAction& other)
{
    auto* later = dynamic_cast<TimeZodOvodiAction*>(&other);
    // An equal end time does not count as later. If this one ends at 120, another that starts at
    // 110 with 20 left ends at 130 and is taken over.
    if (!later || later->GetEndTime() <= GetEndTime())
        return false;
    // The running countdown takes the later one's timing and goes on showing it.
    startTime = later->startTime;
    totalTime = later->totalTime;
    duration = later->duration;
    later->merged = true;
    return true;
}

void TimeZodOvodiAction::OnDispose()
{
    // The action that took over the timing still uses the timer, so the merged one must not hide
    // it.
    if (merged)
        return;
    if (const Ref<ParkHeaderLayerBase> header = parkHeader.Lock(); header && FindHeader())
        header->HideTimer();
}

} // namespace Verant::Pomlet::Park
