#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/dressup/DisplayItem.h"

#include <functional>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class DressupItemCell;
class Q7Button;
class Q7RawImage;

/// One saved outfit of the book: its picture, a mark when it holds an item that goes with the player's creature, and
/// a delete button and frame in delete mode.
class DressupCoordCell final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(const Dressup::DisplayItem& item, Callback<> onSelect, Callback<> onDelete);

private:
    Ref<Q7Button> selectButton;
    Ref<Q7RawImage> coordIcon;
    Ref<Q7Button> deleteButton;
    Ref<Node> syncIconObject;
    Ref<Node> frameObject;
};

/// The closet over the footer: the name of the item last tapped and a grid of items or of saved outfits. The scene
/// fills it and decides what a tap does; the cells ask the scene for counts and worn state.
class DressupClosetLayer final : public AbstractSubLayer {
public:
    struct Delegate {
        Callback<void(const std::string&)> selectItem;
        Callback<void(const ::fashion::Coordinate&)> selectCoord;
        Callback<void(const std::string& coordId, const std::string& thumbUrl)> deleteCoord;
        Dressup::GetHaveCount getHaveCount;
        Dressup::IsEquiped isEquipped;
        Dressup::GetCellLabel getCellLabel;
    };

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void SetDelegate(Delegate delegate, bool showNewItemBadge);
    /// Shows items, or saved outfits with `isCoordinate`; `direction` is where the new page comes from.
    void UpdateList(std::vector<Dressup::DisplayItem> items, int direction, bool isCoordinate = false);
    void UpdateItemName(const std::string& name);
    void UpdateCoordIndicator(int count, int limit);
    /// Reads every cell's count and worn state again.
    void UpdateSelect();

private:
    std::string Label(const Dressup::DisplayItem& item) const;

    Ref<Node> grid;
    Ref<DressupItemCell> itemTemplate;
    Ref<DressupCoordCell> coordTemplate;
    Ref<Engine::Text> itemName;
    Ref<Engine::Text> coordCountText;
    Ref<Node> noItemIcon;
    Ref<Node> page;
    bool showNewItemBadge = true;
    Delegate delegate;
    std::vector<Dressup::DisplayItem> items;
    std::vector<Ref<DressupItemCell>> itemCells;
};

} // namespace Verant::Pomlet
