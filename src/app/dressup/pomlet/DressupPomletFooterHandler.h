#pragma once

#include "app/dressup/DressupFooterCategories.h"
#include "app/dressup/DressupSideMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class DressupPomletMainCategoryFooter;
class ILayerHandler;
class PomletProperty;

/// Owns the footer of a creature's dressing. A tab stands for one item type, so every tab change is published with
/// its type; the footer also carries the panel that switches the creature.
class DressupPomletFooterHandler final : public DressupFooterCategories {
public:
    DressupPomletFooterHandler(ILayerHandler& layerHandler,
                               Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu,
                               std::function<bool(MainCategory)> existsNew, bool showNewItemBadge);

    Task<> SetupAsync(MainCategory mainCategory, ItemType itemType, std::vector<Ref<PomletProperty>> pomlets,
                      Callback<void(Ref<PomletProperty>)> onSelectPomlet, Callback<> onSelectStorage,
                      std::string selectedUid);

    void SetOnApply(Callback<> onApply);
    void EnableUndo(bool enable);
    void EnableReset(bool enable);
    void ActiveChange(bool active);
    void ActivePomletChangePanel(bool active);
    void ReturnCategory();
    /// Closes the panel's row and frames its storage button.
    void OnSelectPomletInStorage();
    void RefreshPomletChangePanelButtons();
    /// Frames the creature being dressed again.
    void MarkPomlet(const std::string& uid);
    Task<> DisposeAsync();
    Task<> Unload() { return DisposeAsync(); }

private:
    void OnChangeMainCategory(MainCategory mainCategory);

    ILayerHandler& layerHandler;
    Ref<DressupPomletMainCategoryFooter> mainFooter;
    Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu;
    std::function<bool(MainCategory)> existsNew;
    bool showNewItemBadge;
};

} // namespace Verant::Pomlet
