/*
 * Registers a container with the service after its parents, and takes it out again on destruction
 * if it was ever created.
 */
#include "framework/text/NativeTextRect.h"

#include "engine/scene/Fields.h"
#include "framework/text/NativeTextService.h"

namespace Trellis {

REGISTER_COMPONENT(NativeTextRect);

void NativeTextRect::Create()
{
    // Set before the parents are visited, so that a second call, or a ring of parents, ends here.
    if (std::exchange(initialized, true))
        return;
    if (parentRect)
        parentRect->Create();
    NativeTextService::AddLayout(*this);
}

std::string NativeTextRect::GetLayoutJson() const
{
    // A parent id of 0 stands for no parent.
    return NativeLayout::GetLayoutJson(static_cast<int>(type), Id(), parentRect ? parentRect->Id() : 0, Target(),
                                       false);
}

void NativeTextRect::Describe(Fields& fields)
{
    FIELDS(type);
    OPTIONAL_FIELDS(parentRect, rectTransform);
}

void NativeTextRect::OnDestroy()
{
    if (initialized)
        NativeTextService::RemoveLayout(*this);
}

} // namespace Trellis
