/*
 * Looks up trick templates for the entries of a table. The finders by id and by kind both walk the
 * entries in table order and go through GetTemplate, which reads a template on first use and keeps
 * the outcome in a map by path. LoadBuiltIn fills that map for the shipped table up front, so
 * later lookups there find their paths already settled.
 */
#include "app/park/zodovodi/ZodOvodiActionHolder.h"

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ZodOvodiActionHolder);

void ZodOvodiActionHolder::Item::Describe(Fields& fields)
{
    FIELDS(zodOvodiId, zodOvodiAction);
    OPTIONAL_FIELDS(command);
}

void ZodOvodiActionHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(zodOvodiActions);
}

// The map holds the Template and the trick component is fetched from its prototype on each call.
// Two entries with the same path share one Template.
Ref<ZodOvodiAction> ZodOvodiActionHolder::GetTemplate(const Item& item) const
{
    auto found = templates.find(item.zodOvodiAction);
    if (found == templates.end()) {
        Ref<Template> loaded;
        try {
            loaded = Resources::TryLoad<Template>(item.zodOvodiAction);
        } catch (const std::exception& error) {
            Log::Error("tricks: the template of {0} does not read: {1}", item.zodOvodiId, error.what());
        }
        if (!loaded)
            Log::Warning("tricks: {0} has no template {1}", item.zodOvodiId, item.zodOvodiAction);
        // A failed read is stored too, as a null entry, so the same path is neither tried nor
        // logged again by this holder.
        found = templates.emplace(item.zodOvodiAction, std::move(loaded)).first;
    }
    if (!found->second)
        return nullptr;
    Ref<ZodOvodiAction> action = found->second->Prototype().Get<ZodOvodiAction>();
    if (!action)
        Log::Error("tricks: the template {0} holds no trick", item.zodOvodiAction);
    return action;
}

Ref<ZodOvodiAction> ZodOvodiActionHolder::Get(std::string_view zodOvodiId) const
{
    const auto found = std::ranges::find(zodOvodiActions, zodOvodiId, &Item::zodOvodiId);
    return found == zodOvodiActions.end() ? nullptr : GetTemplate(*found);
}

ZodOvodiActionType ZodOvodiActionHolder::GetType(std::string_view zodOvodiId) const
{
    const Ref<ZodOvodiAction> action = Get(zodOvodiId);
    return action ? action->Type() : ZodOvodiActionType::None;
}

// Entries whose template gives no trick are skipped, and the walk stops at the first match. On a
// table that was not read up front, this can load templates along the way.
std::string ZodOvodiActionHolder::GetZodOvodiId(ZodOvodiActionType actionType) const
{
    for (const Item& item : zodOvodiActions)
        if (const Ref<ZodOvodiAction> action = GetTemplate(item); action && action->Type() == actionType)
            return item.zodOvodiId;
    return {};
}

Ref<ZodOvodiActionHolder> ZodOvodiActionHolder::LoadBuiltIn()
{
    const Ref<Template> table = Resources::TryLoad<Template>(TablePath);
    if (!table)
        return nullptr;
    Ref<ZodOvodiActionHolder> holder = table->Root<ZodOvodiActionHolder>();
    // A template stays loaded for the rest of the run once read: read on a first cast, each would be held from
    // whenever a player happened to show it.
    for (const Item& item : holder->zodOvodiActions)
        holder->GetTemplate(item);
    return holder;
}

} // namespace Verant::Pomlet::Park
