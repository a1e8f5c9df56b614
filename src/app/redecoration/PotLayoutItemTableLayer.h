#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/redecoration/PotLayoutSceneModel.h"
#include "app/ui/items/ItemCell.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <vector>

namespace Engine {
class Text;
class RectTransform;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

namespace PotLayout {
/// Finds the list's element at an index; null past its end.
using GetElement = Trellis::ListElement<DisplayItem>::Lookup;
using IsEquiped = std::function<bool(const std::string&)>;
using SelectItem = Callback<void(const std::string&)>;
using SelectCoord = Callback<void(const ::island::IslandEquipItemInfo&)>;
using DeleteCoord = Callback<void(const std::string& coordId, const std::string& thumbUrl)>;
} // namespace PotLayout

/// One island item in the table: its own thumbnail with rarity and attribute, how many the player has, a frame while
/// it stands on the island and a "new" badge.
class RedecoItem final : public ItemCell, public Trellis::IListItem {
public:
    void Describe(Fields& fields) override;
    void Initilize(PotLayout::GetElement element, PotLayout::SelectItem onSelectItem, PotLayout::IsEquiped isEquiped,
                   bool showNewItemBadge);
    /// Shows the list's item at the index; false, and hidden, when there is none.
    bool UpdateData(int index) override;
    void UpdateInfo(int haveCount, bool equipped, bool enableFrame, bool isNew);
    /// Redraws the placed frame from the placed test.
    void UpdateSelect();

private:
    Ref<Text> stockLabel;
    Ref<Node> selectFrame;
    Ref<Node> newBadge;
    Trellis::ListElement<PotLayout::DisplayItem> element;
    PotLayout::IsEquiped isEquiped;
    PotLayout::SelectItem onSelectItem;
    bool showNewItemBadge = true;
};

/// One saved layout in the table: its picture, filling the cell, and a delete button and frame in delete mode. A
/// picture that cannot be had shows the error picture.
class RedecoCoordItem final : public UiComponent, public Trellis::IListItem {
public:
    void Describe(Fields& fields) override;
    void Initilize(PotLayout::GetElement element, PotLayout::SelectCoord onSelectCoord,
                   PotLayout::DeleteCoord onDeleteCoord);
    bool UpdateData(int index) override;

private:
    void FillCell();

    Ref<Q7Button> selectButton;
    Ref<Q7RawImage> coordIcon;
    Ref<Q7Button> deleteButton;
    Ref<Node> frameObject;
    Ref<Texture> coordErrorTexture;
    Trellis::ListElement<PotLayout::DisplayItem> element;
    PotLayout::SelectCoord onSelectCoord;
    PotLayout::DeleteCoord onDeleteCoord;
};

/// The recycling grid of the table: island items, or saved layouts with their count against the limit. Only the cells
/// in view exist; they are made anew only when the grid turns from one kind to the other.
class RedecorateLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Describe(Fields& fields) override;

    void Setup(std::vector<PotLayout::DisplayItem> list, bool showNewItemBadge);
    void UpdateSource(std::vector<PotLayout::DisplayItem> list, int coordLimit, bool isCoordinate);
    void SetDelegate(PotLayout::SelectItem selectItem, PotLayout::IsEquiped equiped, PotLayout::SelectCoord selectCoord,
                     PotLayout::DeleteCoord deleteCoord);
    /// Reads every item's placed state again, and redraws the frames of the cells shown.
    void UpdateSelect();

    const std::vector<PotLayout::DisplayItem>& Source() const { return source; }
    bool IsCoordinate() const { return isCoordinate; }

protected:
    void OnChangeEffectiveScroll(bool effective) override;

private:
    Ref<UiComponent> Create();
    PotLayout::DisplayItem* Element(int index);
    /// Lays out the list anew for the current kind, after destroying every cell.
    void Relayout();
    void ShowLabels(int coordLimit);

    Ref<RectTransform> noItemIcon;
    Ref<RedecoItem> itemTemplate;
    Ref<RedecoCoordItem> coordTemplate;
    Ref<Node> itemNameText;
    Ref<Text> coordCountText;
    /// What the empty picture shows for each kind of list.
    std::vector<Ref<Node>> emptyForItems;
    std::vector<Ref<Node>> emptyForCoords;
    PotLayout::SelectCoord onSelectCoord;
    PotLayout::DeleteCoord onDeleteCoord;
    PotLayout::SelectItem onSelectItem;
    PotLayout::IsEquiped isEquiped;
    bool isCoordinate = false;
    bool showNewItemBadge = true;
    /// Every item cell made redraws its frame on it.
    Signal<> updateSelect;
    std::vector<PotLayout::DisplayItem> source;
};

/// The panel at the bottom of the redecoration screen: the name of the item last touched and a grid of the island
/// items or of the saved layouts. The scene fills it and decides what a tap does.
class PotLayoutItemTableLayer final : public AbstractSubLayer {
public:
    struct Delegate {
        PotLayout::SelectItem onSelectItem;
        PotLayout::IsEquiped isEquipped;
        PotLayout::SelectCoord onSelectCoord;
        PotLayout::DeleteCoord onDeleteCoord;
    };

    /// The grid's top edge under the item name, with and without the island's row of item kinds above the cells.
    static constexpr float ContentTopWithSubCategory = -120;
    static constexpr float ContentTopWithoutSubCategory = -70;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(bool showNewItemBadge);
    void SetDelegate(Delegate delegate);
    void UpdateList(std::vector<PotLayout::DisplayItem> items, int coordLimit, bool isCoordinate);
    void UpdateItemName(const std::string& name);
    void UpdateSelect();
    /// Makes room above the cells for the island's row of item kinds, or takes it back.
    void UpdateContentTop(bool showSubCategory);
    /// Slides the panel down out of sight and fades it, or back.
    void SetLayerShow(bool show);
    /// The top of the panel, in the screen's pixels from the bottom.
    const ReactiveProperty<float>& ContentHeightProperty() const { return contentHeightProperty; }

protected:
    Task<> OnOpen() override;

private:
    Ref<RedecorateLayout> listLayout;
    Ref<Engine::Text> itemName;
    Ref<RectTransform> contentRectTransform;
    Ref<RectTransform> rectTransform;
    Vec2 defaultAnchoredPosition{};
    ReactiveProperty<float> contentHeightProperty{0};
    ScopedSubscription anchoredWatch;
};

} // namespace Verant::Pomlet
