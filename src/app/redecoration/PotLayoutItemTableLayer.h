#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/redecoration/PotLayoutSceneModel.h"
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

/// One island item in the table: its picture and name, how many the player has, and whether it stands on the island.
class RedecoItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(const PotLayout::DisplayItem& item, const std::string& name, bool showNewBadge,
              Callback<void(const std::string&)> onSelect);
    void UpdateSelect(bool equipped);
    const std::string& ItemId() const { return itemId; }

private:
    Ref<Q7Button> button;
    Ref<Engine::Text> icon;
    Ref<Engine::Text> nameLabel;
    Ref<Engine::Text> stockLabel;
    Ref<Node> selectFrame;
    Ref<Node> newBadge;
    std::string itemId;
    bool enableFrame = false;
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
