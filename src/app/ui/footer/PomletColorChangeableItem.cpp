/*
 * Passes a season's colours on to the parts of a menu button, and switches the mark of a category
 * on and off; the two components work independently.
 */
#include "app/ui/footer/PomletColorChangeableItem.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletColorChangeableItem);
REGISTER_COMPONENT(CategoryNotificationBadge);

void PomletColorChangeableItem::Describe(Fields& fields)
{
    // A button may lack any of these parts, so SetColor tests each one before use.
    OPTIONAL_FIELDS(bgImage, iconImage, text);
}

void PomletColorChangeableItem::SetColor(Color background, Color icon, Color textColor)
{
    // A button that looks disabled takes the colours once it is on again.
    if (bgImage)
        Q7Button::SetGraphicColor(*bgImage, background);
    if (iconImage)
        Q7Button::SetGraphicColor(*iconImage, icon);
    if (text)
        Q7Button::SetGraphicColor(*text, textColor);
}

void CategoryNotificationBadge::Describe(Fields& fields)
{
    FIELDS(category, badge);
}

void CategoryNotificationBadge::SetBadgeActive(bool active)
{
    badge->SetActive(active);
}

bool CategoryNotificationBadge::IsBadgeActive() const
{
    // Reads the badge node's own switch, the one that SetBadgeActive sets.
    return badge->IsActiveSelf();
}

} // namespace Verant::Pomlet
