/*
 * Registers the sorting group and describes the two fields that sortables share.
 */
#include "engine/render/Sortable.h"

#include "engine/scene/Fields.h"

namespace Engine {

REGISTER_COMPONENT(SortingGroup);

void Sortable::Describe(Fields& fields)
{
    FIELDS(sortingLayer, sortingOrder);
}

} // namespace Engine
