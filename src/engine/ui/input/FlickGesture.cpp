/*
 * Recognises a flick when the finger lifts, from the movement of the last `flickTime` seconds
 * alone.
 */
#include "engine/ui/input/FlickGesture.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace Engine {

REGISTER_COMPONENT(FlickGesture);

void FlickGesture::Describe(Fields& fields)
{
    FIELDS(minDistance, flickTime);
}

void FlickGesture::SetThreshold(float pixels, float seconds)
{
    minDistance = pixels;
    flickTime = seconds;
}

void FlickGesture::Recognize(PointerPhase phase, PointerEvent& event)
{
    if (phase == PointerPhase::Down)
        recentSteps.clear();
    // Old steps fall out of the window, so a finger that rests before it lifts makes no flick,
    // however far it went.
    std::erase_if(recentSteps, [this](const Step& step) { return Time::Real() - step.time > flickTime; });
    recentSteps.push_back({Time::Real(), event.delta});
    if (phase != PointerPhase::Up || !event.isDragging || HadSeveralPointers())
        return;

    // The steps add up as vectors: 50 pixels right and 40 back left count as 10.
    Vec2 way{};
    for (const Step& step : recentSteps)
        way += step.delta;
    if (glm::length(way) >= minDistance) {
        event.CancelClick();
        onFlicked.Emit(event.position, way);
    }
}

} // namespace Engine
