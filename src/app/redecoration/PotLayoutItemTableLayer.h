#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/redecoration/PotLayoutSceneModel.h"
#include "app/ui/items/ItemCell.h"
#include "engine/reactive/ReactiveProperty.h"

#include <functional>
#include <vector>

namespace Engine {
class Text;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// One island item in the table: its own thumbnail with rarity and attribute, how many the player has, a frame while
/// it stands on the island and a "new" badge.
class RedecoItem final : public ItemCell {
public:
    using Element = std::function<PotLayout::DisplayItem*(int)>;

    void Describe(Fields& fields) override;
    void Initilize(Element element, Callback<void(const std::string&)> onSelectItem,
                   std::function<bool(const std::string&)> isEquiped, bool showNewItemBadge);
    /// Shows the list's item at the index; false, and hidden, when there is none.
    bool UpdateData(int index);
    void UpdateInfo(int haveCount, bool equipped, bool enableFrame, bool isNew);
    /// Redraws the placed frame from the placed test.
    void UpdateSelect();

private:
    Ref<Text> stockLabel;
    Ref<Node> selectFrame;
    Ref<Node> newBadge;
    Element getElement;
    std::function<bool(const std::string&)> isEquiped;
    Callback<void(const std::string&)> onSelectItem;
    /// The index shown; the item is looked up again each time, since the list may have been replaced.
    int currentIndex = -1;
    bool showNewItemBadge = true;
};

/// One saved layout in the table: its picture, and a delete button in delete mode.
class RedecoCoordItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(const PotLayout::DisplayItem& item, Callback<> onSelect, Callback<> onDelete);

private:
    Ref<Q7Button> selectButton;
    Ref<Q7RawImage> coordIcon;
    Ref<Q7Button> deleteButton;
};

/// The panel at the bottom of the redecoration screen: the name of the item last touched and a grid of the island
/// items or of the saved layouts. The scene fills it and decides what a tap does.
class PotLayoutItemTableLayer final : public AbstractSubLayer {
public:
    struct Delegate {
        Callback<void(const std::string&)> onSelectItem;
        std::function<bool(const std::string&)> isEquipped;
        Callback<void(const ::island::IslandEquipItemInfo&)> onSelectCoord;
        Callback<void(const std::string& coordId, const std::string& thumbUrl)> onDeleteCoord;
        /// The name that a cell shows.
        std::function<std::string(const std::string&)> nameOf;
    };

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(bool showNewItemBadge);
    void SetDelegate(Delegate delegate);
    void UpdateList(std::vector<PotLayout::DisplayItem> items, int coordLimit, bool isCoordinate);
    void UpdateItemName(const std::string& name);
    void UpdateSelect();
    /// Slides the panel down out of sight and fades it, or back.
    void SetLayerShow(bool show);
    /// The top of the panel, in the screen's pixels from the bottom.
    const ReactiveProperty<float>& ContentHeightProperty() const { return contentHeight; }

protected:
    Task<> OnOpen() override;

private:
    Ref<Node> grid;
    Ref<RedecoItem> itemTemplate;
    Ref<RedecoCoordItem> coordTemplate;
    Ref<Engine::Text> itemName;
    Ref<Engine::Text> coordCountText;
    Ref<Node> noItemIcon;
    Ref<Node> panel;
    bool showNewItemBadge = true;
    Delegate delegate;
    std::vector<PotLayout::DisplayItem> items;
    std::vector<Ref<RedecoItem>> itemCells;
    ReactiveProperty<float> contentHeight{0};
    std::optional<Vec2> defaultAnchoredPosition;
};

} // namespace Verant::Pomlet
