/*
 * Has each graphic on the effect's node build its mesh again, passing over the node's other
 * components.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void MeshEffect::InvalidateMesh() const
{
    for (const Ref<Component>& component : GetNode().Components()) {
        if (const auto graphic = component.As<Graphic>())
            graphic->InvalidateMesh();
    }
}

} // namespace Engine
