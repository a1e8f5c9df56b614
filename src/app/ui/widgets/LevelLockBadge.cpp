/*
 * Shows or hides the badge by level and passes the lock on to the `Q7Button` above it. `OnCreate`
 * records the colours of the badge's graphics, and `Show` puts them back after the button has
 * changed its look.
 */
#include "app/ui/widgets/LevelLockBadge.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LevelLockBadge);

void LevelLockBadge::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(levelText);
}

void LevelLockBadge::OnCreate()
{
    UiComponent::OnCreate();
    for (const Ref<Graphic>& graphic : GetNode().GetAllInChildren<Graphic>(Search::IncludeInactive)) {
        const auto panel = graphic.As<Panel>();
        // A graphic that is no panel gets default colours here, which `Show` does not read.
        looks.push_back(
            {graphic, graphic->GetColor(), panel ? panel->Fill() : Color(), panel ? panel->BorderColor() : Color()});
    }
}

void LevelLockBadge::Show(int needed, int level)
{
    // Reaching the level is enough: with 10 needed, 9 locks and 10 unlocks.
    locked = level < needed;
    GetNode().SetActive(locked);
    levelText->SetText(Format("Lv{0}", needed));
    const Ref<Q7Button> button = GetNode().GetInParents<Q7Button>();
    if (!button)
        return;
    // This has to come before the loop, or the muting would cover the restored colours.
    button->SetLooksDisabled(locked);
    // The button's muted look covers everything on it; the badge keeps the colours that make it read as a lock.
    for (const Look& look : looks) {
        const Ref<Graphic> graphic = look.graphic.Lock();
        if (!graphic)
            continue;
        graphic->SetColor(look.color);
        if (const auto panel = graphic.As<Panel>()) {
            panel->SetFill(look.fill);
            panel->SetBorderColor(look.border);
        }
    }
}

} // namespace Verant::Pomlet
