#pragma once

#include "app/dressup/DressupDefine.h"

#include <memory>
#include <string>

namespace fashion {
class Coordinate;
}
namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum

namespace Verant::Pomlet::Dressup {

/// One cell of a closet list: an item, or a saved outfit with its picture.
struct DisplayItem {
    /// The item's id; for a saved outfit, the outfit's.
    std::string id;
    /// `ITEM_TYPE_NONE` until set.
    ItemType type{};
    ::item_enum::ItemCategory category{};
    ::item_enum::ItemRarity rarity{};
    /// On a saved outfit, `Sync` when it holds an item of that attribute.
    ::item_enum::ItemAttribute attribute{};
    /// Set once a cell has read `haveCount` and `equipped`.
    bool cached = false;
    HaveCount haveCount{0, 0};
    bool equipped = false;
    bool enableFrame = false;
    bool isCoordItem = false;
    std::string coordThumbUrl;
    /// A saved outfit's items; null on an item.
    std::shared_ptr<const ::fashion::Coordinate> coordinate;
    bool isDeleteMode = false;
    bool isNew = false;

    /// Where every cell reads counts and worn state; the dressing scene sets both while it is open.
    static GetHaveCount GetHaveCountFunc;
    static IsEquiped IsEquipedFunc;

    /// Reads the count and the worn state again, as after a change of the outfit.
    void UpdateInfo();

    /// The cell of an item from its master row, named `id`: a set's part shows as its own id with the set's row.
    static DisplayItem OfItem(const std::string& id, const ::master::ClientItemMst& row, bool isNew);
};

} // namespace Verant::Pomlet::Dressup
