/*
 * Looks tricks up in a table filled through its described fields, by id or by kind of action, with
 * a linear scan that stops at the first match.
 */
#include "app/park/tricks/ZodOvodiActionHolder.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ZodOvodiActionHolder);

void ZodOvodiActionHolder::Item::Describe(Fields& fields)
{
    FIELDS(zodOvodiId, actionType);
    // A row may leave out its command, which then stays empty.
    OPTIONAL_FIELDS(command);
}

void ZodOvodiActionHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(zodOvodiActions);
}

const ZodOvodiActionHolder::Item* ZodOvodiActionHolder::Get(std::string_view zodOvodiId) const
{
    const auto found = std::ranges::find(zodOvodiActions, zodOvodiId, &Item::zodOvodiId);
    // Points into the vector itself, so it holds as long as the holder lives and its list is not
    // changed.
    return found == zodOvodiActions.end() ? nullptr : &*found;
}

std::string ZodOvodiActionHolder::GetZodOvodiId(ZodOvodiActionType actionType) const
{
    const auto found = std::ranges::find(zodOvodiActions, actionType, &Item::actionType);
    return found == zodOvodiActions.end() ? std::string() : found->zodOvodiId;
}

Ref<ZodOvodiActionHolder> ZodOvodiActionHolder::LoadBuiltIn()
{
    const Ref<Template> table = Resources::TryLoad<Template>(TablePath);
    return table ? table->Root<ZodOvodiActionHolder>() : nullptr;
}

} // namespace Verant::Pomlet::Park
