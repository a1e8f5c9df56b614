#include "app/ui/footer/PomletColorChangeableItem.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletColorChangeableItem);
REGISTER_COMPONENT(CategoryNotificationBadge);

void PomletColorChangeableItem::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(bgImage, iconImage, text);
}

void PomletColorChangeableItem::SetColor(Color background, Color icon, Color textColor)
{
    if (bgImage)
        bgImage->SetColor(background);
    if (iconImage)
        iconImage->SetColor(icon);
    if (text)
        text->SetColor(textColor);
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
    return badge->IsActiveSelf();
}

} // namespace Verant::Pomlet
