/*
 * Registers the holder and describes `place` as optional, since Place falls back to the holder's
 * own node.
 */
#include "app/core/timeline/EffectHolder.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(EffectHolder);

void EffectHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(place);
}

} // namespace Verant::Pomlet
