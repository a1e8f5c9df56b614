#include "app/ui/widgets/Q7StandardLayer.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(Q7StandardLayer);

PointerProjection Q7StandardLayer::ProjectionOf(const PointerEvent& event) const
{
    const Ref<Node> hit = event.touched.Lock();
    if (!hit)
        return OwnProjection();
    const Ref<Canvas> canvas = hit->GetInParents<Canvas>();
    // The canvas may have moved or changed its camera since the press, so it is asked anew each time.
    if (canvas && hit->Get<Graphic>())
        return PointerProjection::OnCanvas(canvas);
    return OwnProjection();
}

} // namespace Verant::Pomlet
