/*
 * Shows item rows in a grid under two tabs. Setting up the layer binds the grid, empties it and
 * then sets the tabs, which report the first tab at once; rows come in through UpdateItemDataList.
 * The grid owns the rows and its cells read them by index, so a change to a row shows only after
 * the grid is refreshed. A tapped cell hands its row to the caller's callback, and the mark moves
 * only when Select is called.
 */
#include "app/profile/ProfileEquipmentItemListLayer.h"

#include "app/ui/OthersText.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileEquipmentTabs);
REGISTER_COMPONENT(ProfileEquipmentItemListLayoutItem);
REGISTER_COMPONENT(ProfileEquipmentItemListLayout);
REGISTER_COMPONENT(ProfileEquipmentItemListLayer);

namespace {
constexpr float HighlightSeconds = 0.1f;
} // namespace

ProfileEquipmentItemData::ProfileEquipmentItemData(const ::master::ClientItemMst& item, int stock)
    : ItemId(item.id()),
      Name(item.name()),
      Stock(stock),
      Rarity(item.rarity()),
      ItemType(item.type()),
      Category(item.category()),
      Attribute(item.attribute())
{}

void ProfileEquipmentTabs::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(dizToggle, pomletToggle);
    OPTIONAL_FIELDS(selectTabTransform);
}

void ProfileEquipmentTabs::Setup(Tab defaultTab, Callback<void(Tab)> onChanged)
{
    // Stored before the forced ChangeTab at the end, which already calls it.
    onTabChanged = std::move(onChanged);
    // Both toggles speak as a tab switches; only the one turned on counts.
    dizToggle->OnValueChanged(this, [this](bool on) {
        if (on)
            ChangeTab(Tab::Diz, false);
    });
    pomletToggle->OnValueChanged(this, [this](bool on) {
        if (on)
            ChangeTab(Tab::Pomlet, false);
    });
    ChangeTab(defaultTab, true);
}

void ProfileEquipmentTabs::ChangeTab(Tab tab, bool forced)
{
    // A tab that is already shown ends here, so neither the callback nor the slide repeats. The
    // forced call skips this test because currentTab starts as Diz, and a default of Diz would
    // otherwise not be reported.
    if (!forced && tab == currentTab)
        return;
    currentTab = tab;
    if (forced) {
        dizToggle->SetIsOnWithoutNotify(tab == Tab::Diz);
        pomletToggle->SetIsOnWithoutNotify(tab == Tab::Pomlet);
    }
    if (onTabChanged)
        onTabChanged(currentTab);
    MoveHighlight(!forced).Forget();
}

Task<> ProfileEquipmentTabs::MoveHighlight(bool animated)
{
    if (!selectTabTransform)
        co_return;
    // The tabs' row has laid itself out by the next frame.
    co_await DelayFrames(1, Lifetime());
    RectTransform& highlight = *selectTabTransform;
    // The tab is looked up after the wait, so a switch made during that frame sends the highlight
    // to the newer tab.
    RectTransform& tab = *RectTransform::Of((currentTab == Tab::Diz ? dizToggle : pomletToggle)->GetNode());
    RectTransform* const space = highlight.Parent();
    if (!space)
        co_return;
    // Both centers are measured in the highlight's parent, and their difference is added to the
    // anchored position, which may count from another origin. With the tab's center at 150 and the
    // highlight's at 50, the shift is 100, and an anchored x of -20 becomes 80.
    const float shift = tab.BoundsIn(*space).Center().x - highlight.BoundsIn(*space).Center().x;
    const float x = highlight.AnchoredPosition().x + shift;
    // A slide still running from an earlier switch is stopped, as it would go on pulling the
    // highlight toward the old tab.
    Tweens::Kill(highlight.GetNode());
    if (!animated) {
        highlight.SetAnchoredX(x);
        highlight.SetWidth(tab.Width());
        co_return;
    }
    Tweens::SlideX(highlight.GetNode(), x, HighlightSeconds, Ease::OutQuart);
    Tweens::ResizeWidth(highlight.GetNode(), tab.Width(), HighlightSeconds, Ease::OutQuart);
}

void ProfileEquipmentItemListLayoutItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(stockLabel, selectedFrame);
}

void ProfileEquipmentItemListLayoutItem::UpdateData(const ProfileEquipmentItemData& row,
                                                    Callback<void(const std::string&)> onSelect)
{
    Setup(row.ItemId, row.ItemType, row.Category, row.Rarity, row.Attribute, std::move(onSelect),
          {.thumbnailSize = IconSize::S});
    stockLabel->SetText("x" + std::to_string(row.Stock));
    // Set both ways, since a recycled cell may still show the frame of the row it drew before.
    selectedFrame->SetActive(row.Selected);
}

void ProfileEquipmentItemListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(layoutItemPrefab);
}

void ProfileEquipmentItemListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    layoutItemPrefab->GetNode().SetActive(false);
}

void ProfileEquipmentItemListLayout::Setup(Callback<void(const ProfileEquipmentItemData&)> select)
{
    onSelect = std::move(select);
    List().Bind(layoutItemPrefab, this, [this](ProfileEquipmentItemListLayoutItem& cell, int index) {
        if (index < 0 || index >= static_cast<int>(source.size()))
            return;
        cell.UpdateData(source[index], {this, [this, index](const std::string&) {
                                            // The index is tested again at the tap, because the
                                            // rows may have been replaced by a shorter list after
                                            // the cell was drawn. The id that the cell passes is
                                            // ignored; the callback gets the row now at that
                                            // index.
                                            if (index < static_cast<int>(source.size()) && onSelect)
                                                onSelect(source[index]);
                                        }});
    });
    // The grid starts with no cells until UpdateSource brings rows.
    List().ForceUpdate(0);
}

void ProfileEquipmentItemListLayout::UpdateSource(std::vector<ProfileEquipmentItemData> rows)
{
    source = std::move(rows);
    Refresh();
}

void ProfileEquipmentItemListLayout::Refresh()
{
    List().ForceUpdate(static_cast<int>(source.size()));
}

void ProfileEquipmentItemListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(tabs, layout, closeButton, itemNameLabel, noItemObject);
}

Task<> ProfileEquipmentItemListLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void ProfileEquipmentItemListLayer::Setup(Tab defaultTab, Callback<void(Tab)> onTabChanged,
                                          Callback<void(const ProfileEquipmentItemData&)> onItemSelected)
{
    // The grid is bound and emptied before the tabs are set, because tabs->Setup calls
    // onTabChanged straight away and the caller may answer it with rows. Emptying the grid
    // afterwards would wipe them.
    layout->Setup(std::move(onItemSelected));
    UpdateItemDataList({});
    tabs->Setup(defaultTab, std::move(onTabChanged));
}

void ProfileEquipmentItemListLayer::SetItemName(const std::string& name)
{
    itemNameLabel->SetText(name);
}

void ProfileEquipmentItemListLayer::UpdateItemDataList(std::vector<ProfileEquipmentItemData> rows)
{
    // Emptiness is read before the next line moves the rows away.
    noItemObject->SetActive(rows.empty());
    layout->UpdateSource(std::move(rows));
}

void ProfileEquipmentItemListLayer::Select(const std::string& itemId)
{
    // Each row's mark is written, so an earlier choice is cleared in the same pass. An id that is
    // not in the list clears the marks and leaves the name label as it was.
    for (ProfileEquipmentItemData& row : layout->Source()) {
        row.Selected = row.ItemId == itemId;
        if (row.Selected)
            SetItemName(row.Name);
    }
    Refresh();
}

void ProfileEquipmentItemListLayer::Refresh()
{
    layout->Refresh();
}

} // namespace Verant::Pomlet
