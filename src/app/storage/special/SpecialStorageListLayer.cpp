/*
 * Draws the grid of kinds and the bar of controls around it, and hands the player's taps to
 * callbacks that the owner supplies. Setup passes the rows to the layout, which binds them to
 * recycled cells; a tapped cell sends its current kind back through the select callback. New rows
 * arrive later through UpdateList, which keeps the binding and callbacks that Setup made, so Setup
 * has to come first.
 */
#include "app/storage/special/SpecialStorageListLayer.h"

#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

using namespace SpecialStorageDefines;

REGISTER_COMPONENT(SpecialStorageListLayoutItem);
REGISTER_COMPONENT(SpecialStorageListLayout);
REGISTER_COMPONENT(SpecialStorageListLayer);

void SpecialStorageListLayoutItem::Describe(Fields& fields)
{
    FIELDS(selectButton, pomletImage, pomletName, scientificName, flameImage, radidivivFlameColor, dozodozazFlameColor);
}

// Runs again each time the list binds the cell, so the callback is replaced but the button is
// wired once. The click handler reads currentData and onSelect at the time of the tap, so a cell
// reused for another row reports that row.
void SpecialStorageListLayoutItem::Initialize(Callback<void(Kind, bool)> select)
{
    onSelect = std::move(select);
    if (wired)
        return;
    wired = true;
    selectButton->OnClick(this, [this] {
        if (currentData && onSelect)
            onSelect(*currentData, false);
    });
}

// Stores a copy of the kind, so a tap still has its data after the layout has replaced its rows.
void SpecialStorageListLayoutItem::UpdateData(const Kind& kind)
{
    currentData = kind;
    pomletImage->SetPomletThumbnailAsync(kind.pomletId, false, IconSize::L);
    pomletName->SetText(kind.name);
    scientificName->SetText(kind.scientificName);
    flameImage->SetColor(kind.isRadidiviv ? radidivivFlameColor : dozodozazFlameColor);
}

void SpecialStorageListLayout::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

void SpecialStorageListLayout::Setup(std::vector<Kind> rows, Callback<void(Kind, bool)> select)
{
    source = std::move(rows);
    onSelect = std::move(select);
    // The binder reads source through this instead of capturing the rows, which lets UpdateList
    // swap them without binding again. The range check skips an index past the end: with 5 rows,
    // index 5 leaves the cell's data alone.
    List().Bind(cellTemplate, this, [this](SpecialStorageListLayoutItem& cell, int index) {
        cell.Initialize(onSelect);
        if (index >= 0 && index < Count())
            cell.UpdateData(source[index]);
    });
    List().ForceUpdate(Count());
}

// The rows must be replaced before ForceUpdate, since both the count and the binder read source.
void SpecialStorageListLayout::UpdateList(std::vector<Kind> rows)
{
    source = std::move(rows);
    List().ForceUpdate(Count());
}

void SpecialStorageListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, header, closeButton, sortButton, helpButton, sortName, filterOnObject, ascIcon, descIcon, layout,
           pomletScrollRefresh, scroll, selectablePomletCageTitle, selectablePomletCageLightTitle);
}

void SpecialStorageListLayer::Setup(std::vector<Kind> source, Callback<void(Kind, bool)> onSelect, Callback<> sortOpen,
                                    Callback<> helpOpen, Callback<> close, ::item_type_enum::ItemType itemType)
{
    onSortOpen = std::move(sortOpen);
    onHelpOpen = std::move(helpOpen);
    onClose = std::move(close);
    SetTitle(itemType);
    layout->Setup(std::move(source), std::move(onSelect));
}

void SpecialStorageListLayer::UpdateList(std::vector<Kind> source)
{
    layout->UpdateList(std::move(source));
}

// One of the two arrows shows at any time, as both follow the same IsDescending result.
void SpecialStorageListLayer::SetSortName(SortType type)
{
    sortName->SetText(SortTypeName(type));
    descIcon->SetActive(IsDescending(type));
    ascIcon->SetActive(!IsDescending(type));
}

void SpecialStorageListLayer::UpdateFilterButton(bool isOn)
{
    filterOnObject->SetActive(isOn);
}

void SpecialStorageListLayer::Reloaded()
{
    pomletScrollRefresh->Reset();
}

void SpecialStorageListLayer::SetTitle(::item_type_enum::ItemType itemType)
{
    // Any type other than the full cage gets the light title, so one title is always visible.
    const bool full = itemType == ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE;
    selectablePomletCageTitle->SetActive(full);
    selectablePomletCageLightTitle->SetActive(!full);
}

// The safe area adjustments come before the base opening is awaited, and the buttons are connected
// after it, so they do not respond through these handlers while the layer is still opening.
Task<> SpecialStorageListLayer::OnOpen()
{
    SafeAreaExpansionTop(*header->Get<RectTransform>());
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    SafeAreaExpansionBottom(*scroll->Get<RectTransform>());
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
    sortButton->OnClick(this, [this] {
        if (onSortOpen)
            onSortOpen();
    });
    helpButton->OnClick(this, [this] {
        if (onHelpOpen)
            onHelpOpen();
    });
}

// The owner is told at the start of the closing, before the base layer's own closing is awaited.
Task<> SpecialStorageListLayer::OnClose(CloseMode mode)
{
    if (onClose)
        onClose();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
