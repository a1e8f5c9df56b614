/*
 * Registers the placement settings of an effect, each optional in a template, so the defaults
 * stand where none is given.
 */
#include "app/park/zodovodi/effect/ZodOvodiExtension.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ZodOvodiExtension);

void ZodOvodiExtension::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(offsetPosition, scaleMultiplier, flipXForSelfView);
}

} // namespace Verant::Pomlet::Park
