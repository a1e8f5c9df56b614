/*
 * Reads a marker's message from its fields and, when such a marker reaches the receiver, hands the
 * message to the callback given to SetDelegate.
 */
#include "app/core/timeline/NotifyMaker.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(NotifyMaker);
REGISTER_COMPONENT(NotifyMakerReceiver);

void NotifyMaker::Describe(Fields& fields)
{
    TimelineMarker::Describe(fields);
    FIELDS(message);
}

void NotifyMakerReceiver::OnMarker(const TimelineMarker& marker)
{
    // Markers of other types are passed over.
    if (const auto* notification = dynamic_cast<const NotifyMaker*>(&marker))
        onNotify(notification->Message());
}

} // namespace Verant::Pomlet
