#include "app/profile/ProfileEquipmentItemListLayer.h"

#include "app/ui/OthersText.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileEquipmentTabs);
REGISTER_COMPONENT(ProfileEquipmentItemListLayoutItem);
REGISTER_COMPONENT(ProfileEquipmentItemListLayer);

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
}

void ProfileEquipmentTabs::Setup(Tab defaultTab, Callback<void(Tab)> onChanged)
{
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
    if (!forced && tab == currentTab)
        return;
    currentTab = tab;
    if (forced) {
        dizToggle->SetIsOnWithoutNotify(tab == Tab::Diz);
        pomletToggle->SetIsOnWithoutNotify(tab == Tab::Pomlet);
    }
    if (onTabChanged)
        onTabChanged(currentTab);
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
    selectedFrame->SetActive(row.Selected);
}

void ProfileEquipmentItemListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(tabs, layout, layoutItemPrefab, closeButton, itemNameLabel, noItemObject);
}

Task<> ProfileEquipmentItemListLayer::OnOpen()
{
    layoutItemPrefab->SetActive(false);
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void ProfileEquipmentItemListLayer::Setup(Tab defaultTab, Callback<void(Tab)> onTabChanged,
                                          Callback<void(const ProfileEquipmentItemData&)> onItemSelected)
{
    onSelect = std::move(onItemSelected);
    UpdateItemDataList({});
    tabs->Setup(defaultTab, std::move(onTabChanged));
}

void ProfileEquipmentItemListLayer::SetItemName(const std::string& name)
{
    itemNameLabel->SetText(name);
}

void ProfileEquipmentItemListLayer::UpdateItemDataList(std::vector<ProfileEquipmentItemData> rows)
{
    source = std::move(rows);
    noItemObject->SetActive(source.empty());
    Refresh();
}

void ProfileEquipmentItemListLayer::Select(const std::string& itemId)
{
    for (ProfileEquipmentItemData& row : source) {
        row.Selected = row.ItemId == itemId;
        if (row.Selected)
            SetItemName(row.Name);
    }
    Refresh();
}

void ProfileEquipmentItemListLayer::Refresh()
{
    // A player wears a few dozen items at most: a cell for each is cheaper than a recycling list's bookkeeping.
    while (cells.size() > source.size()) {
        cells.back()->GetNode().Destroy();
        cells.pop_back();
    }
    while (cells.size() < source.size()) {
        cells.push_back(
            Instantiate(Ref<Node>(&layoutItemPrefab->GetNode()), layout)->Get<ProfileEquipmentItemListLayoutItem>());
        cells.back()->SetActive(true);
    }
    for (std::size_t index = 0; index < source.size(); ++index)
        cells[index]->UpdateData(source[index], {this, [this, index](const std::string&) {
                                                     if (index < source.size() && onSelect)
                                                         onSelect(source[index]);
                                                 }});
}

} // namespace Verant::Pomlet
