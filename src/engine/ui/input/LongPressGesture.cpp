/*
 * Sets a deadline when a lone finger goes down; Update fires it unless the finger drags, lifts or
 * is joined by another first.
 */
#include "engine/ui/input/LongPressGesture.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/input/PointerRouter.h"

namespace Engine {

REGISTER_COMPONENT(LongPressGesture);

void LongPressGesture::Describe(Fields& fields)
{
    FIELDS(timeToPress);
}

void LongPressGesture::Recognize(PointerPhase phase, PointerEvent& event)
{
    if (phase == PointerPhase::Down && PointerCount() == 1) {
        dueTime = event.pressTime + timeToPress;
        pointerId = event.id;
    } else if (phase != PointerPhase::Move || event.isDragging) {
        dueTime.reset();
    }
}

void LongPressGesture::Update()
{
    if (!dueTime || Time::Real() < *dueTime || PointerCount() != 1)
        return;
    dueTime.reset();
    // The finger is still down here, so its release has to be told in advance not to count.
    PointerRouter::Get().CancelClick(pointerId);
    onLongPressed.Emit(ScreenPosition());
}

} // namespace Engine
