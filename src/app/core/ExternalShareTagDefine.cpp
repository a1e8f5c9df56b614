/*
 * Registers the component and describes its tag list as its one field.
 */
#include "app/core/ExternalShareTagDefine.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ExternalShareTagDefine);

void ExternalShareTagDefine::Describe(Fields& fields)
{
    FIELDS(tags);
}

} // namespace Verant::Pomlet
