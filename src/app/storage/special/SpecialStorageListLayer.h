/*
 * Declares the cell, the grid and the screen that together present the kinds on offer. The screen
 * owns no rows itself: it forwards them to the grid, which keeps them and fills its cells from
 * them. The select callback travels the same way down, from screen to grid to cell, while sort,
 * help and close stay with the screen.
 */
#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/storage/special/SpecialStorageDefines.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace item_type_enum {
// The fixed underlying type makes this declaration enough to pass ItemType by value, so the header
// does not need the generated protobuf header.
enum ItemType : int;
}

namespace Verant::Pomlet {

class PomletScrollRefresh;
class Q7Button;
class Q7Image;

/// One kind of the grid: its picture, its names, and a frame in the colour of its family.
class SpecialStorageListLayoutItem final : public UiComponent {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;

    void Initialize(Callback<void(Kind, bool)> onSelect);
    void UpdateData(const Kind& kind);
    // Empty until the first UpdateData; a tap before then does nothing.
    const std::optional<Kind>& CurrentData() const { return currentData; }

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7Image> pomletImage;
    Ref<Text> pomletName;
    Ref<Text> scientificName;
    Ref<Graphic> flameImage;
    // UpdateData picks one of these two colours from isRadidiviv; both are white unless the
    // described fields supply other values.
    Color radidivivFlameColor = Color::White();
    Color dozodozazFlameColor = Color::White();

    std::optional<Kind> currentData;
    Callback<void(Kind, bool)> onSelect;
    // Guards against adding a second click handler when a recycled cell is initialized again.
    bool wired = false;
};

/// The recycling grid of kinds.
class SpecialStorageListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;

    void Setup(std::vector<Kind> source, Callback<void(Kind, bool)> onSelect);
    void UpdateList(std::vector<Kind> source);
    // Returned as int to match the list's cell index, which is an int too.
    int Count() const { return static_cast<int>(source.size()); }

    void Describe(Fields& fields) override;

private:
    Ref<SpecialStorageListLayoutItem> cellTemplate;
    // The grid's own copy of the rows. Cells are filled from it by index, so its order is the
    // order on screen and any change to it needs a ForceUpdate.
    std::vector<Kind> source;
    Callback<void(Kind, bool)> onSelect;
};

/// The special storage's main screen: the kinds that the gift offers, with the sort, the family mark, help and close.
class SpecialStorageListLayer final : public AbstractSubLayer {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;

    // Sets the title and the rows, but not the sort name or the filter mark; those have their own
    // setters.
    void Setup(std::vector<Kind> source, Callback<void(Kind, bool)> onSelect, Callback<> onSortOpen,
               Callback<> onHelpOpen, Callback<> onClose, ::item_type_enum::ItemType itemType);
    void UpdateList(std::vector<Kind> source);
    void SetSortName(SpecialStorageDefines::SortType type);
    void UpdateFilterButton(bool isOn);
    void Reloaded();
    void SetTitle(::item_type_enum::ItemType itemType);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Node> bg;
    Ref<Node> header;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> sortButton;
    Ref<Q7Button> helpButton;
    Ref<Text> sortName;
    Ref<Node> filterOnObject;
    // Paired with descIcon: SetSortName activates one and deactivates the other.
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<SpecialStorageListLayout> layout;
    Ref<PomletScrollRefresh> pomletScrollRefresh;
    Ref<Node> scroll;
    Ref<Node> selectablePomletCageTitle;
    Ref<Node> selectablePomletCageLightTitle;

    // Each of these three may be empty; it is tested before it is called.
    Callback<> onSortOpen;
    Callback<> onHelpOpen;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
