#pragma once

#include "app/dressup/DressupMainCategoryFooter.h"

namespace Verant::Pomlet {

class DressupPomletChangePanel;

/// The footer of a creature's dressing: the avatar's main footer without the book, and with the panel that switches
/// the creature.
class DressupPomletMainCategoryFooter final : public DressupMainCategoryFooter {
public:
    void Describe(Fields& fields) override;

    DressupPomletChangePanel& ChangePanel() const { return *pomletChangePanel; }

private:
    Ref<DressupPomletChangePanel> pomletChangePanel;
};

} // namespace Verant::Pomlet
