/*
 * Switches a badge's node on and off, and looks up the button on first use and keeps it; Button
 * needs a Q7Button on the same node.
 */
#include "app/ui/widgets/Q7ButtonEffect.h"

#include "app/ui/widgets/Q7Button.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(Q7ButtonEffectCore);

void Q7ButtonEffectCore::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(badgeKey, badgeObject);
}

Q7Button& Q7ButtonEffectCore::Button() const
{
    if (!button)
        button = Get<Q7Button>();
    return *button;
}

void Q7ButtonEffectCore::SetBadgeActive(bool active)
{
    if (badgeObject)
        badgeObject->SetActive(active);
}

bool Q7ButtonEffectCore::IsActive() const
{
    return badgeObject && badgeObject->IsActiveSelf();
}

} // namespace Verant::Pomlet
