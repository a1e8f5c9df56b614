/*
 * Judges a press when it is released and counts taps in close succession; a release that does not
 * qualify resets the count.
 */
#include "engine/ui/input/TapGesture.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {

constexpr double LongestPauseBetweenTaps = 0.35;

} // namespace

REGISTER_COMPONENT(TapGesture);

void TapGesture::Describe(Fields& fields)
{
    FIELDS(tapsRequired, timeLimit);
}

void TapGesture::Recognize(PointerPhase phase, PointerEvent& event)
{
    if (phase != PointerPhase::Up)
        return;
    const bool isTakenBelow = event.pressed && !GetNode().IsWithin(*event.pressed);
    const bool isTooLong = timeLimit > 0 && Time::Real() - event.pressTime > timeLimit;
    if (!event.isClick || event.isDragging || HadSeveralPointers() || isTakenBelow || isTooLong) {
        tapCount = 0;
        return;
    }

    // The pause runs from the last release to this press: after a release at 10.0, a press at 10.3
    // follows on, one at 10.4 starts again at 1.
    const bool followsOn = event.pressTime - std::exchange(lastTapTime, Time::Real()) <= LongestPauseBetweenTaps;
    tapCount = followsOn ? tapCount + 1 : 1;
    if (tapCount >= tapsRequired) {
        tapCount = 0;
        onTapped.Emit(event.position);
    }
}

} // namespace Engine
