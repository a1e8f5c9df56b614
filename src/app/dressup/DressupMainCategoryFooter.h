#pragma once

#include "app/dressup/DressupCategorySelectLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// The buttons beside the closet that act on the whole outfit.
enum class DressupSideMenuButton { Save = 0, Delete = 1, Undo = 2, Reset = 3, Switch = 4, Change = 5 };

/// The main row of the dressing footer: the tabs of the closet, the apply button, and the side menu of save, delete,
/// undo and reset. In the book of saved outfits the apply button and the item buttons give way to save and delete.
/// A second press of apply within a second is ignored.
class DressupMainCategoryFooter final : public DressupCategorySelectLayer {
public:
    void Describe(Fields& fields) override;

    Callback<> onApply;
    /// With the button and, for the delete toggle, whether it is on.
    Callback<void(DressupSideMenuButton, bool)> onSideMenu;

    /// Shows the book's buttons in place of the apply button and the item buttons.
    void SwitchApplyButton(bool isCoordBook);
    void SetCoordBookButtonDisable();
    void SetButtonEnable(DressupSideMenuButton button, bool enable);
    void SetButtonActive(DressupSideMenuButton button, bool active);
    /// Without a saved outfit there is nothing to delete, and delete mode ends.
    void EnableCoordDelete(bool enable);

protected:
    Task<> OnOpen() override;
    int Parse(std::string_view name) const override;

private:
    Task<> Apply();

    Ref<Q7Button> applyButton;
    Ref<Q7Button> saveButton;
    Ref<Q7Toggle> deleteToggle;
    Ref<Q7Button> undoButton;
    Ref<Q7Button> resetButton;
    Ref<Q7Button> changeButton;
    Ref<Node> funcMenus;
    Ref<Node> coordMenus;
};

} // namespace Verant::Pomlet
