#pragma once

#include "app/dressup/DressupFooterHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class DressupPomletMainCategoryFooter;
class PomletProperty;

/// Owns the footer of a creature's dressing. A tab stands for one item type, so every tab change is published once
/// as the previous and current tab and type; the footer also carries the panel that switches the creature.
class DressupPomletFooterHandler final : public Object {
public:
    using MainCategory = Dressup::MainCategory;
    using ItemType = Dressup::ItemType;
    using CategoryChange = DressupFooterHandler::CategoryChange;

    DressupPomletFooterHandler(ILayerHandler& layerHandler,
                               Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu,
                               std::function<bool(MainCategory)> existsNew, bool showNewItemBadge);

    Task<> SetupAsync(MainCategory mainCategory, ItemType itemType, std::vector<Ref<PomletProperty>> pomlets,
                      Callback<void(Ref<PomletProperty>)> onSelectPomlet, Callback<> onSelectStorage,
                      std::string selectedUid);
    /// (previous, current) of the main tab, once for every change.
    Observable<std::pair<MainCategory, MainCategory>> mainCategoryObservable() const
    {
        return currentMainCategory.Pairwise();
    }
    Observable<std::pair<ItemType, ItemType>> detailCategoryObservable() const
    {
        return currentDetailCategory.Pairwise();
    }
    /// Both pairs, once for every change of tab or type; a subscriber made before the setup hears the first one.
    Observable<CategoryChange> CategoryObservable() const;
    MainCategory CurrentMainCategory() const { return currentMainCategory.Value(); }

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
    void Publish(MainCategory mainCategory, ItemType itemType);

    ILayerHandler& layerHandler;
    Ref<DressupPomletMainCategoryFooter> mainFooter;
    /// Every change writes both, the main tab first, and tells even of a value that stays the same.
    ReactiveProperty<MainCategory> currentMainCategory{MainCategory::None, Notify::OnEveryWrite};
    ReactiveProperty<ItemType> currentDetailCategory{ItemType{}, Notify::OnEveryWrite};
    Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu;
    std::function<bool(MainCategory)> existsNew;
    bool showNewItemBadge;
};

} // namespace Verant::Pomlet
