#pragma once

#include "app/Prelude.h"
#include "app/assets/SpriteWaiter.h"
#include "app/ui/items/CellItemData.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>

namespace master {
class ClientItemMst;
}
namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ItemAttributeSpriteHolder;
class ItemRaritySpriteHolder;
class ItemTypeSpriteHolder;
class Q7Button;
class Q7Image;

/// The item types that have no thumbnail of their own and show a type icon.
namespace ItemTypes {
inline constexpr int IslandRamble = 419;
inline constexpr int Radidiviv = 800;
inline constexpr int Dozodozaz = 801;
inline constexpr int Veriduz = 1000;
inline constexpr int Verera = 1001;
inline constexpr int FunctionExchangePomlet = 1102;
inline constexpr int FunctionAddPomletSlot = 1103;
inline constexpr int ZodovodiAcquisition = 1600;
} // namespace ItemTypes

/// The square thumbnail of an item that every list and popup shows: its picture, rarity and attribute badges, a lock
/// mark, the ramble mark and a disabled overlay. A tap reports the item id. Feature cells derive from it.
class ItemCell : public UiComponent {
public:
    struct Options {
        bool setNativeSize = false;
        bool isAllRarity = false;
        IconSize thumbnailSize = IconSize::S;
        bool isLockIconOn = false;
        bool isThumbnailDisable = false;
    };

    void Setup(const std::string& itemId, int itemType, ::item_enum::ItemCategory category,
               ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute,
               Callback<void(const std::string&)> onSelect, const Options& options);
    /// The same from a master row.
    void Setup(const ::master::ClientItemMst& master, Callback<void(const std::string&)> onSelect,
               const Options& options);
    void SetTypeIcon(int type);
    void SetRarityIcon(::item_enum::ItemCategory category, ::item_enum::ItemRarity rarity, bool isAllRarity);
    void SetAttributeIcon(::item_enum::ItemAttribute attribute);
    /// Hides and shows the badges, as cells do while they animate.
    void SetIconActive(bool enable);
    RectTransform* ThumbRectTransform() const;
    /// Grows the thumbnail by a twentieth from `scale`, its size at rest, and settles it back, as the lists of the
    /// dressing and redecorating screens do whenever a cell shows an item.
    void PopThumbnail(float scale);
    const std::string& CurrentItemId() const { return currentItemId; }
    void SetCurrentItemId(std::string id) { currentItemId = std::move(id); }
    /// Whether the item type shows a type icon in place of a thumbnail.
    static bool HasTypeIcon(int itemType);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    virtual void OnSelect();
    /// Shrinks a thumbnail shown at its own size that would stand out of the cell.
    void KeepThumbnailInCell();

    Ref<Q7Button> button;
    Ref<Q7Image> thumb;

private:
    Ref<Node> thumbDisable;
    Ref<Q7Image> rarityIcon;
    Ref<Q7Image> attributeIcon;
    Ref<ItemRaritySpriteHolder> raritySprites;
    Ref<ItemAttributeSpriteHolder> attributeSprites;
    Ref<ItemTypeSpriteHolder> itemTypeIcons;
    Ref<Node> itemLockIcon;
    Ref<Node> rumbleIcon;
    Callback<void(const std::string&)> onSelectDefault;
    int itemType = 0;
    std::string currentItemId;
};

/// A cell of the dress-up closet: the stock, a frame while worn and a "new" badge.
class DressupItemCell : public ItemCell {
public:
    void SetDelegate(Callback<void(const std::string&)> onSelectItem) { this->onSelectItem = std::move(onSelectItem); }
    void Setup(const std::string& itemId, int itemType, ::item_enum::ItemCategory category,
               ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute);
    void UpdateInfo(const std::string& labelText, bool equipped, bool enableFrame, bool isNew, bool showNewItemBadge);
    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    Ref<Text> stockLabel;
    Ref<Node> selectedFrame;
    Ref<Node> newBadge;
    std::string currentId;
    Callback<void(const std::string&)> onSelectItem;
};

/// A cell of the inventory: a label made by the list from the use count and the stock, the lock mark and the
/// disabled overlay. A tap reports the whole cell's record.
class InventoryItemCell : public ItemCell {
public:
    void SetDelegate(Callback<void(const Inventory::CellItemData&)> select,
                     Callback<std::string(int useCount, int stock)> cellLabel,
                     Callback<int(const std::string&)> useCount)
    {
        onSelect = std::move(select);
        getCellLabel = std::move(cellLabel);
        getUseCount = std::move(useCount);
    }
    void Setup(const Inventory::CellItemData& item, bool isLock, bool isThumbnailDisable);
    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    Ref<Text> stockLabel;
    Callback<void(const Inventory::CellItemData&)> onSelect;
    Callback<std::string(int, int)> getCellLabel;
    Callback<int(const std::string&)> getUseCount;
    std::optional<Inventory::CellItemData> currentItem;
};

/// A cell of a lucky-bag's contents: a frame when chosen, another when already held.
class LootboxItemCell : public ItemCell {
public:
    void SetDelegate(Callback<void(int, const std::string&)> select, Callback<bool(int, const std::string&)> equipped)
    {
        onSelect = std::move(select);
        isEquipped = std::move(equipped);
    }
    void Setup(int cellId, const std::string& itemId, int itemType, ::item_enum::ItemCategory category,
               ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute, int stock);
    void UpdateSelect();
    bool IsDisplayedGet() const;
    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    Ref<Node> selectFrame;
    Ref<Node> getFrame;
    Callback<void(int, const std::string&)> onSelect;
    Callback<bool(int, const std::string&)> isEquipped;
    int id = 0;
};

/// A cell of the island's layout list: the stock and a frame when placed.
class PotLayoutItemCell : public ItemCell {
public:
    void UpdateInfo(int stock, bool equipped, bool enableFrame);
    void Describe(Fields& fields) override;

private:
    Ref<Node> selectFrame;
    Ref<Text> stockLabel;
};

/// A cell of the members' club rewards: a count.
class VipItemCell : public ItemCell {
public:
    void SetDelegate(Callback<> select) { onSelect = std::move(select); }
    void SetCount(int count);
    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    Ref<Text> countLabel;
    Callback<> onSelect;
};

/// A reward in the gift box and the receipt lists: the item and how many, "×3", or a bare number for GP and dd.
class RewardItem : public ItemCell {
public:
    /// Nothing without a master row.
    void Setup(const ::master::ClientItemMst* master, IconSize iconSize);
    void SetFormatInfo(int itemType);
    void SetAmount(int amount);
    void SetText(const std::string& text);
    /// "×1200+" past the largest amount shown; the sign goes for currencies.
    static std::string FormatAmount(int amount, bool useCross, int maxAmount);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    int maxAmount = 0;
    Ref<Text> label;
    bool useCross = true;
};

} // namespace Verant::Pomlet
