#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Graphic;
}

namespace Verant::Pomlet {

/// A button of a menu that takes the season's colours: its background, its icon and its text.
class PomletColorChangeableItem : public Component {
public:
    void SetColor(Color background, Color icon, Color text);
    void Describe(Fields& fields) override;

private:
    Ref<Graphic> bgImage;
    Ref<Graphic> iconImage;
    Ref<Graphic> text;
};

/// The "new" mark of a menu button: shown while the player has new items of its category.
class CategoryNotificationBadge : public Component {
public:
    int Category() const { return category; }
    void SetBadgeActive(bool active);
    bool IsBadgeActive() const;
    void Describe(Fields& fields) override;

private:
    int category = 0;
    Ref<Node> badge;
};

} // namespace Verant::Pomlet
