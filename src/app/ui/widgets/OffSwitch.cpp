#include "app/ui/widgets/OffSwitch.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

void SetSwitchedOn(Q7Button& button, bool on, OffTap tap, Node* cover)
{
    const bool tellsWhy = !on && tap == OffTap::TellsWhy;
    button.SetOffCover(tap == OffTap::TellsWhy ? cover : nullptr);
    button.SetLooksDisabled(tellsWhy);
    button.SetInteractable(on || tellsWhy);
    if (cover)
        cover->SetActive(!on);
}

void SetSwitchedOn(std::initializer_list<Q7Button*> buttons, bool on, OffTap tap, Node* cover)
{
    for (Q7Button* button : buttons)
        if (button)
            SetSwitchedOn(*button, on, tap, cover);
}

void OffReasons::Set(Q7Button& button, std::size_t reason, bool off, OffTap tap, Node* cover)
{
    Fact& fact = facts.at(reason);
    if (const Ref<Node> old = fact.cover.Lock(); old && old.Get() != cover)
        old->SetActive(false);
    fact = {off, tap, Weak<Node>(cover)};

    bool refused = false;
    Ref<Node> tellingCover;
    for (const Fact& each : facts) {
        if (!each.off)
            continue;
        refused = refused || each.tap == OffTap::Refused;
        if (each.tap == OffTap::TellsWhy && !tellingCover)
            tellingCover = each.cover.Lock();
    }
    const bool on = !AnyHolds();
    const bool tellsWhy = !on && !refused;
    // A button that refuses taps is off with every cover on it; one that tells why keeps its telling cover's colours.
    button.SetOffCover(tellsWhy ? tellingCover.Get() : nullptr);
    button.SetLooksDisabled(tellsWhy);
    button.SetInteractable(on || tellsWhy);
    // Two facts may share a cover, which lies over the button while either holds.
    for (const bool shown : {false, true})
        for (const Fact& each : facts)
            if (const Ref<Node> laid = each.cover.Lock(); laid && each.off == shown)
                laid->SetActive(shown);
}

bool OffReasons::AnyHolds() const
{
    for (const Fact& fact : facts)
        if (fact.off)
            return true;
    return false;
}

} // namespace Verant::Pomlet
