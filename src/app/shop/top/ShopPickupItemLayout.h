#pragma once

#include "app/shopmodel/PomletShopModel.h"
#include "app/ui/items/ItemCell.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <optional>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ItemMasterRepository;

/// Tells the top page which pickup was tapped and where its balloon is to point.
using ShopPickupSelect = Callback<void(const PomletShopPickupData&, Vec3 balloonPosition)>;

/// The picture of a pickup's item.
class ShopPickupItemCell final : public ItemCell {
public:
    void Setup(const ::master::ClientItemMst& master);
};

/// One pickup of the top page's row: the item, the kind of item, its name cut short and a coloured mark.
class ShopPickupItem final : public UiComponent, public Trellis::IListItem {
public:
    void Initialize(std::function<const PomletShopPickupData*(int)> getCellData, const ItemMasterRepository& master,
                    ShopPickupSelect onSelectItem);
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<ShopPickupItemCell> cell;
    Ref<Q7Button> button;
    Ref<Text> categoryLabel;
    Ref<Text> nameLabel;
    Ref<Graphic> mark;
    Ref<Text> markText;
    Ref<Node> balloonPosition;
    std::function<const PomletShopPickupData*(int)> getCellData;
    const ItemMasterRepository* itemMaster = nullptr;
    ShopPickupSelect onSelectItem;
    std::optional<PomletShopPickupData> currentData;
};

/// The row of items that the shop picks out. Only pickups whose item the master knows are listed.
class ShopPickupItemLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::vector<PomletShopPickupData> list, const ItemMasterRepository& master, ShopPickupSelect onSelect);
    void UpdateList(std::vector<PomletShopPickupData> list);
    int Count() const { return static_cast<int>(source.size()); }
    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<ShopPickupItem> itemTemplate;
    std::vector<PomletShopPickupData> source;
    const ItemMasterRepository* itemMaster = nullptr;
    ShopPickupSelect onSelect;
    bool bound = false;
};

/// The item's type name and its name cut to six characters, as a pickup shows them.
std::string PickupTypeName(const ::master::ClientItemMst& master);
std::string PickupItemName(const ::master::ClientItemMst& master);

} // namespace Verant::Pomlet
