/*
 * Registers the stash rule component and describes its fields, so that templates can list
 * situation and condition pairs.
 */
#include "app/rigs/item/ItemStash.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletItemStash);

void PomletItemStash::StashSituation::Describe(Fields& fields)
{
    FIELDS(situation, condition);
}

void PomletItemStash::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(stashSituations);
}

} // namespace Verant::Pomlet
