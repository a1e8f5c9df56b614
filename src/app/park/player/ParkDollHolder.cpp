#include "app/park/player/ParkDollHolder.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkDollHolder);

void ParkDollHolder::Item::Describe(Fields& fields)
{
    FIELDS(dollType, dollId, dollObj);
}

void ParkDollHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(parkDollData);
}

Ref<Template> ParkDollHolder::Get(ParkDefines::ParkDollType dollType, int dollId) const
{
    const auto found = std::ranges::find_if(
        parkDollData, [&](const Item& item) { return item.dollType == dollType && item.dollId == dollId; });
    return found == parkDollData.end() ? nullptr : found->dollObj;
}

Ref<Template> ParkDollHolder::GetBuiltIn(ParkDefines::ParkDollType dollType, int dollId)
{
    const Ref<Template> table = Resources::TryLoad<Template>(TablePath);
    // A missing table, a table without a holder on its root and an unknown doll all come out as
    // null, so callers need just one check.
    const Ref<ParkDollHolder> holder = table ? table->Root<ParkDollHolder>() : nullptr;
    return holder ? holder->Get(dollType, dollId) : nullptr;
}

} // namespace Verant::Pomlet::Park
