#pragma once

#include "app/Prelude.h"
#include "app/dressup/DressupDefine.h"
#include "app/dressup/DressupFooterCategories.h"
#include "app/dressup/DressupMainCategoryFooter.h"

namespace fashion {
class FaceAdjustItem;
} // namespace fashion

namespace Verant::Pomlet {

class ILayerHandler;
class IUserModel;

/// Owns the two rows of the dressing footer: the main tabs, and the item types of the tab chosen, which it swaps as
/// the main tab changes while remembering the last type of each.
class DressupFooterHandler final : public DressupFooterCategories {
public:
    DressupFooterHandler(ILayerHandler& layerHandler, IUserModel& userModel, Callback<> onSwap,
                         Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu, bool showNewItemBadge);

    /// Opens the main row on a tab; the closet hears of it at once.
    Task<> SetupAsync(MainCategory mainCategory, ItemType detailCategory);

    void SetOnApply(Callback<> onApply);
    /// The colour chosen in the make-up palette; nothing until set.
    Callback<void(int)> OnSelectColorEvent;
    /// The face editor's x, y and scale; nothing until set.
    Callback<void(float, float, float)> OnChangeFaceEditorValueEvent;
    void OnSelectedMakeupColor(int index);
    void UpdateFaceEditorValues(float x, float y, float scale);
    /// The swap button was pressed.
    void OnSwap();
    /// Shows the palette of the make-up part, and the face editor at its placement, while the make-up row is open.
    void SetMakeupDefaultValue(const ::fashion::FaceAdjustItem* record, int colorIndex,
                               const std::vector<std::vector<Color>>& variants,
                               const std::map<int, std::vector<Color>>& list);
    /// Shows the palette of the make-up part alone, while the make-up row is open.
    void UpdateFaceParts(int colorIndex, const std::vector<std::vector<Color>>& variants,
                         const std::map<int, std::vector<Color>>& list);
    void EnableUndo(bool enable);
    void EnableReset(bool enable);
    void EnableCoordDelete(bool enable);
    void ActiveChange(bool active);
    void CoordBookButtonDisable();
    /// Back to the tab that was last tapped, from the book of saved outfits.
    void ReturnCategory();
    Task<> DisposeAsync();

private:
    void OnChangeMainCategory(MainCategory mainCategory);
    void OnChangeDetailCategory(MainCategory mainCategory, ItemType detailCategory);
    Task<> OpenSubFooter(MainCategory mainCategory);
    ItemType& Remembered(MainCategory mainCategory);

    ILayerHandler& layerHandler;
    IUserModel& userModel;
    Ref<DressupMainCategoryFooter> mainFooter;
    Ref<DressupCategorySelectLayer> subFooter;
    ItemType clothCategory;
    ItemType hairCategory;
    ItemType accessoryCategory;
    ItemType makeupCategory;
    ItemType noCategory;
    Callback<> onSwap;
    Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu;
    bool showNewItemBadge;
};

} // namespace Verant::Pomlet
