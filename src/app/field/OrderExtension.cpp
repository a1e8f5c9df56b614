/*
 * Registers a component with three drawing-order values and lists them as optional fields.
 */
#include "app/field/OrderExtension.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(OrderExtension);

void OrderExtension::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(orderType, offsetValue, immediateValue);
}

} // namespace Verant::Pomlet
