/*
 * Registers a component that makes itself a raycast target on creation.
 */
#include "framework/text/NoRenderImage.h"

#include "engine/scene/Fields.h"

namespace Trellis {

REGISTER_COMPONENT(NoRenderImage);

void NoRenderImage::OnCreate()
{
    SetRaycastTarget(true);
}

} // namespace Trellis
