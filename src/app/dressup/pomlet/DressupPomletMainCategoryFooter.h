#pragma once

#include "app/dressup/DressupCategorySelectLayer.h"
#include "app/dressup/DressupMainCategoryFooter.h"

namespace Verant::Pomlet {

class DressupPomletChangePanel;
class Q7Button;

/// The footer of a creature's dressing: the tabs of the closet, apply, undo and reset, the way to the avatar's
/// dressing, and the panel that switches the creature. A second press of apply within a second is ignored.
class DressupPomletMainCategoryFooter final : public DressupCategorySelectLayer {
public:
    void Describe(Fields& fields) override;

    Callback<> OnCloseEvent;
    Callback<> OnApplyEvent;
    Callback<> OnFilterSelectEvent;
    Callback<void(DressupSideMenuButton, bool)> onSideMenu;

    void SetButtonEnable(DressupSideMenuButton button, bool enable);
    void SetButtonActive(DressupSideMenuButton button, bool active);
    void ShowApplyButton(bool shown);
    DressupPomletChangePanel& ChangePanel() const { return *pomletChangePanel; }

protected:
    Task<> OnOpen() override;
    int Parse(std::string_view name) const override;

private:
    Task<> Apply();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> applyButton;
    Ref<Q7Button> filterButton;
    Ref<Q7Button> undoButton;
    Ref<Q7Button> resetButton;
    Ref<Q7Button> changeButton;
    Ref<Node> funcMenus;
    Ref<Node> coordBookButton;
    Ref<DressupPomletChangePanel> pomletChangePanel;
};

} // namespace Verant::Pomlet
