#include "engine/render/Sortable.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Fields.h"

namespace Engine {

REGISTER_COMPONENT(SortingGroup);

void Sortable::Describe(Fields& fields)
{
    FIELDS(sortingLayer, sortingOrder);
}

void Sortable::OnEnable()
{
    RenderSystem::Get().InvalidateRenderers();
}

void Sortable::OnDisable()
{
    RenderSystem::Get().InvalidateRenderers();
}

} // namespace Engine
