#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/profile/ProfileEquipmentItemData.h"
#include "app/ui/items/ItemCell.h"
#include "framework/list/LayoutGroupScrollRect.h"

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
    /// The highlight slides under the tab shown, or jumps there when the tabs are set.
    Task<> MoveHighlight(bool animated);

    Ref<PomletToggle> dizToggle;
    Ref<PomletToggle> pomletToggle;
    Ref<RectTransform> selectTabTransform;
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

/// The recycling grid of the worn items: cells only for the rows in view, drawn again by index.
class ProfileEquipmentItemListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(Callback<void(const ProfileEquipmentItemData&)> onSelect);
    /// Shows these rows in place of those shown.
    void UpdateSource(std::vector<ProfileEquipmentItemData> rows);
    /// Draws the visible rows again, after their marks changed.
    void Refresh();
    std::vector<ProfileEquipmentItemData>& Source() { return source; }

    void Describe(Fields& fields) override;

protected:
    /// The row template is only copied.
    void OnCreate() override;

private:
    Ref<ProfileEquipmentItemListLayoutItem> layoutItemPrefab;
    std::vector<ProfileEquipmentItemData> source;
    Callback<void(const ProfileEquipmentItemData&)> onSelect;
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
    Ref<ProfileEquipmentItemListLayout> layout;
    Ref<Q7Button> closeButton;
    Ref<Text> itemNameLabel;
    Ref<Node> noItemObject;
};

} // namespace Verant::Pomlet
