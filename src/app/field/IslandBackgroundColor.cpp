/*
 * Registers a component that holds one colour and lists it as a field.
 */
#include "app/field/IslandBackgroundColor.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IslandBackgroundColor);

void IslandBackgroundColor::Describe(Fields& fields)
{
    FIELDS(color);
}

} // namespace Verant::Pomlet
