#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/profile/ProfileEquipmentItemData.h"
#include "app/ui/items/ItemCell.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class PomletToggle;

/// The two tabs of the worn items, the avatar's and the creature's. Setting them up reports the first tab once.
class ProfileEquipmentTabs final : public UiComponent {
public:
    enum class Tab { Diz = 0, Pomlet = 1 };

    void Setup(Tab defaultTab, Callback<void(Tab)> onTabChanged);
    /// A forced change reports even the tab that is shown, and sets the toggles without their events.
    void ChangeTab(Tab tab, bool forced);
    Tab CurrentTab() const { return currentTab; }

    void Describe(Fields& fields) override;

private:
    Ref<PomletToggle> dizToggle;
    Ref<PomletToggle> pomletToggle;
    Tab currentTab = Tab::Diz;
    Callback<void(Tab)> onTabChanged;
};

/// One worn item's cell, with the count held and a frame while it is chosen.
class ProfileEquipmentItemListLayoutItem final : public ItemCell {
public:
    void UpdateData(const ProfileEquipmentItemData& row, Callback<void(const std::string&)> onSelect);

    void Describe(Fields& fields) override;

private:
    Ref<Text> stockLabel;
    Ref<Node> selectedFrame;
};

/// The items a player wears, on the avatar's tab and the creature's, with the name of the item tapped last.
class ProfileEquipmentItemListLayer final : public AbstractSubLayer {
public:
    using Tab = ProfileEquipmentTabs::Tab;

    void Setup(Tab defaultTab, Callback<void(Tab)> onTabChanged,
               Callback<void(const ProfileEquipmentItemData&)> onItemSelected);
    void SetItemName(const std::string& name);
    /// Shows these rows in place of those shown.
    void UpdateItemDataList(std::vector<ProfileEquipmentItemData> rows);
    /// Marks the row of that item as chosen, names it, and draws the cells again.
    void Select(const std::string& itemId);
    void Refresh();

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return Color{0, 0, 0, 0}; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<ProfileEquipmentTabs> tabs;
    Ref<Node> layout;
    Ref<ProfileEquipmentItemListLayoutItem> layoutItemPrefab;
    Ref<Q7Button> closeButton;
    Ref<Text> itemNameLabel;
    Ref<Node> noItemObject;

    std::vector<ProfileEquipmentItemData> source;
    std::vector<Ref<ProfileEquipmentItemListLayoutItem>> cells;
    Callback<void(const ProfileEquipmentItemData&)> onSelect;
};

} // namespace Verant::Pomlet
