/*
 * Creates the footer layer, wires its tabs, side menu and change panel to the owner, and publishes
 * the category and item type when the tab changes. SetupAsync has to finish before the other
 * controls have an effect, since they act on the footer it adds and do nothing without one.
 * DisposeAsync removes the layer and returns the handler to that state.
 */
#include "app/dressup/pomlet/DressupPomletFooterHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "app/dressup/pomlet/DressupPomletMainCategoryFooter.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

// The layer handler is kept by reference and must outlive this object.
DressupPomletFooterHandler::DressupPomletFooterHandler(
    ILayerHandler& layerHandler, Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu,
    std::function<bool(MainCategory)> existsNew, bool showNewItemBadge)
    : layerHandler(layerHandler),
      onButtonSideMenu(std::move(onButtonSideMenu)),
      existsNew(std::move(existsNew)),
      showNewItemBadge(showNewItemBadge)
{}

Task<> DressupPomletFooterHandler::SetupAsync(MainCategory mainCategory, ItemType itemType,
                                              std::vector<Ref<PomletProperty>> pomlets,
                                              Callback<void(Ref<PomletProperty>)> onSelectPomlet,
                                              Callback<> onSelectStorage, std::string selectedUid)
{
    // Published before the wait, so the current category is set while the footer is still being
    // added. The item type is the caller's here, not derived from the tab.
    Publish(mainCategory, itemType);
    mainFooter = co_await layerHandler.AddLayerAsync<DressupPomletMainCategoryFooter>(
        LayerType::Middle, SubLayerType::DressupPomletMainFooter);
    // A tab's number is the MainCategory value itself, so it is cast both ways; the callback goes
    // by the tab and ignores its first argument.
    mainFooter->Setup(
        mainCategory, static_cast<int>(mainCategory),
        {this, [this](MainCategory, int tab) { OnChangeMainCategory(static_cast<MainCategory>(tab)); }},
        [this](int tab) { return existsNew && existsNew(static_cast<MainCategory>(tab)); }, showNewItemBadge);
    mainFooter->SetSideMenuButtonAction({this, [this](DressupSideMenu::ButtonType button, bool on) {
                                             if (onButtonSideMenu)
                                                 onButtonSideMenu(button, on);
                                         }});
    mainFooter->ChangePanel().Setup(pomlets, std::move(onSelectPomlet), std::move(onSelectStorage), selectedUid);
}

void DressupPomletFooterHandler::OnChangeMainCategory(MainCategory mainCategory)
{
    if (mainCategory == CurrentMainCategory())
        return;
    // WEARING publishes ITEM_TYPE_NONE; the other tabs, COORDBOOK included, publish
    // POMLET_ACCESSORY.
    Publish(mainCategory, mainCategory == MainCategory::WEARING ? ::item_type_enum::ITEM_TYPE_NONE
                                                                : ::item_type_enum::POMLET_ACCESSORY);
    // The flag is true for COORDBOOK alone, so moving to another tab switches the button back.
    if (mainFooter)
        mainFooter->SwitchApplyButton(mainCategory == MainCategory::COORDBOOK);
}

void DressupPomletFooterHandler::SetOnApply(Callback<> onApply)
{
    // A callback given before the footer exists is not kept for later.
    if (mainFooter)
        mainFooter->OnApplyEvent = std::move(onApply);
}

void DressupPomletFooterHandler::EnableUndo(bool enable)
{
    if (mainFooter)
        mainFooter->SetSideMenuEnable(DressupSideMenu::ButtonType::Undo, enable);
}

void DressupPomletFooterHandler::EnableReset(bool enable)
{
    if (mainFooter)
        mainFooter->SetSideMenuEnable(DressupSideMenu::ButtonType::Reset, enable);
}

void DressupPomletFooterHandler::ActiveChange(bool active)
{
    if (mainFooter)
        mainFooter->SetSideMenuActive(DressupSideMenu::ButtonType::Change, active);
}

void DressupPomletFooterHandler::ActivePomletChangePanel(bool active)
{
    // Acts on the panel's node and leaves its opened state alone; ToggleShow is what opens and
    // closes the row.
    if (mainFooter)
        mainFooter->ChangePanel().GetNode().SetActive(active);
}

void DressupPomletFooterHandler::ReturnCategory()
{
    if (mainFooter)
        mainFooter->BackTo();
}

void DressupPomletFooterHandler::OnSelectPomletInStorage()
{
    if (!mainFooter)
        return;
    DressupPomletChangePanel& panel = mainFooter->ChangePanel();
    // ToggleShow flips the state, so calling it on a closed row would open it.
    if (panel.Opened())
        panel.ToggleShow();
    panel.SelectedInStorage();
}

void DressupPomletFooterHandler::RefreshPomletChangePanelButtons()
{
    if (mainFooter)
        mainFooter->ChangePanel().RefreshPomletButtons();
}

void DressupPomletFooterHandler::MarkPomlet(const std::string& uid)
{
    if (mainFooter)
        mainFooter->ChangePanel().MarkPomlet(uid);
}

Task<> DressupPomletFooterHandler::DisposeAsync()
{
    co_await layerHandler.ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::DressupPomletMainFooter});
    // Cleared once the removal has finished; the guarded methods then do nothing until SetupAsync
    // runs again.
    mainFooter = nullptr;
}

} // namespace Verant::Pomlet
