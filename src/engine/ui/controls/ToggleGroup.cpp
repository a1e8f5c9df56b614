/*
 * Collects the toggles that belong to a group from two sources, the tree below its node and the
 * list of those that named it. The list is only a hint: `Toggle::Group` has the last word on
 * membership.
 */
#include "engine/ui/controls/ToggleGroup.h"

#include "engine/scene/Fields.h"
#include "engine/ui/controls/Toggle.h"

namespace Engine {

REGISTER_IMPLICIT_COMPONENT(ToggleGroup);

void ToggleGroup::Describe(Fields& fields)
{
    FIELDS(allowSwitchOff);
}

void ToggleGroup::Enlist(Toggle& toggle)
{
    // Drops toggles that are gone, and an earlier entry of this one, so that none is listed twice.
    std::erase_if(enlisted, [&](const Weak<Toggle>& known) { return !known || known == &toggle; });
    enlisted.emplace_back(toggle);
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const
{
    std::vector<Ref<Toggle>> toggles = GetNode().GetAllInChildren<Toggle>(Search::IncludeInactive);
    for (const Weak<Toggle>& toggle : enlisted) {
        if (toggle && !toggle->GetNode().IsWithin(GetNode()))
            toggles.push_back(toggle);
    }
    // Takes out toggles that have since named another group or have a nearer one above them.
    std::erase_if(toggles, [this](const Ref<Toggle>& toggle) { return toggle->Group() != this; });
    return toggles;
}

Ref<Toggle> ToggleGroup::ActiveToggle() const
{
    for (const Ref<Toggle>& toggle : Toggles()) {
        if (toggle->IsOn())
            return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllOff()
{
    for (const Ref<Toggle>& toggle : Toggles()) {
        if (toggle->IsOn())
            toggle->Apply(false, Toggle::Notify::Yes);
    }
}

} // namespace Engine
