/*
 * Forwards a clip event's argument only when its name matches exactly; the clips carry that name,
 * so it must not change alone.
 */
#include "app/core/timeline/AnimationEventReceiver.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AnimationEventReceiver);

void AnimationEventReceiver::OnClipEvent(const ClipEvent& event)
{
    if (event.name == "InvokeEvent")
        InvokeEvent(event.argument);
}

} // namespace Verant::Pomlet
