/*
 * Shows recipes as a scrolling grid of cards and reports what is tapped on them. Entries and
 * callbacks enter through RecipeListLayer::Setup, which passes the entries and onSelect on to the
 * grid; the grid fills recycled cells by index, and a cell hands its entry and the tapped button
 * back through onSelect. Sorting, help, reloading and loading more are not done here but forwarded
 * to the layer's Actions. Setup has to come before UpdateList, since only Setup binds the cell
 * template.
 */
#include "app/recipe/RecipeListLayer.h"

#include "app/recipe/RecipeMaterialCell.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"

#include "enum/recipe_enum.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

REGISTER_COMPONENT(RecipeListLayoutItem);
REGISTER_COMPONENT(RecipeListLayout);
REGISTER_COMPONENT(RecipeListLayer);

int RecipeListLayoutData::MedicineType() const
{
    return recipeItem ? recipeItem->type() : 0;
}

// A card

void RecipeListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    // The entry, the callback and the wired flag are left out, as they are set while the screen
    // runs.
    FIELDS(detailButton, makeButton, makeDisableImage, useRadidivivButton, useDozodozazButton, useRidaduveduzButton,
           useDisableImage, thumbnail, newIcon, favoriteIcon, recipeMaterialCells, defaultCellSize);
}

// The grid calls this each time it fills a cell, so one card sees it many times. The callback is
// replaced each time, while the wired flag keeps the click handlers to the first call. The
// handlers read onSelect and currentData at the tap, so they need no wiring again when the card
// moves to another recipe.
void RecipeListLayoutItem::Initialize(RecipeSelect select)
{
    onSelect = std::move(select);
    if (wired)
        return;
    wired = true;
    detailButton->OnClick(this, [this] {
        // The mark goes at once; the handler tells the server.
        newIcon->SetActive(false);
        OnTapButton(RecipeListButtonType::Detail);
    });
    makeButton->OnClick(this, [this] { OnTapButton(RecipeListButtonType::Make); });
    // The three buttons report the same Use; the receiver learns the medicine's kind from the
    // entry.
    for (const Ref<Q7Button>& use : {useRadidivivButton, useDozodozazButton, useRidaduveduzButton})
        use->OnClick(this, [this] { OnTapButton(RecipeListButtonType::Use); });
}

void RecipeListLayoutItem::OnTapButton(RecipeListButtonType type)
{
    // A tap before the first UpdateData, or with no callback, does nothing.
    if (currentData && onSelect)
        onSelect(currentData, type);
}

// Sets each mark, button and slot whether on or off, because a recycled card still carries the
// state of the recipe it showed before.
void RecipeListLayoutItem::UpdateData(const Ref<RecipeListLayoutData>& entry)
{
    currentData = entry;
    thumbnail->Get<RectTransform>()->SetSize(defaultCellSize);
    // A recipe that was never made is drawn as a silhouette.
    thumbnail->SetMedicineThumbnailAsync(IconSize::S, entry->recipeId, !entry->compounded);
    newIcon->SetActive(entry->isNew);
    favoriteIcon->SetActive(entry->isFavorite);
    // A tap on a button that is off has the handler tell what is missing.
    SetSwitchedOn(*makeButton, entry->canMake, OffTap::TellsWhy, makeDisableImage.Get());
    // All three are switched together, though at most one is shown below, so the visible one is
    // right whatever the kind.
    SetSwitchedOn({useRadidivivButton.Get(), useDozodozazButton.Get(), useRidaduveduzButton.Get()}, entry->canUse,
                  OffTap::TellsWhy, useDisableImage.Get());
    const int kind = entry->MedicineType();
    useRadidivivButton->GetNode().SetActive(kind == Radidiviv);
    useDozodozazButton->GetNode().SetActive(kind == Dozodozaz);
    useRidaduveduzButton->GetNode().SetActive(kind == Ridaduveduz);
    // Slots without a material are hidden: with four slots and two materials, slots 0 and 1 are
    // filled and 2 and 3 go. Materials beyond the last slot are not shown.
    for (std::size_t slot = 0; slot < recipeMaterialCells.size(); ++slot) {
        const bool used = slot < entry->materials.size();
        recipeMaterialCells[slot]->GetNode().SetActive(used);
        if (used)
            recipeMaterialCells[slot]->SetData(entry->materials[slot], RecipeMaterialCell::Stock::Hidden);
    }
}

// The grid

void RecipeListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void RecipeListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

// The entries must be in place before ForceUpdate, which takes its count from them.
void RecipeListLayout::Setup(RecipeEntries entries, RecipeSelect select)
{
    source = std::move(entries);
    onSelect = std::move(select);
    // The binding reads source and onSelect through this, so UpdateList can swap the entries
    // without binding again. An index outside the list leaves the cell's content as it was.
    List().Bind(cellTemplate, this, [this](RecipeListLayoutItem& cell, int index) {
        cell.Initialize(onSelect);
        if (index >= 0 && index < Count())
            cell.UpdateData(source[index]);
    });
    List().ForceUpdate(Count());
}

void RecipeListLayout::UpdateList(RecipeEntries entries)
{
    source = std::move(entries);
    List().ForceUpdate(Count());
}

// The screen

void RecipeListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, header, closeButton, sortButton, helpButton, sortName, count, totalCount, layout, pomletScrollRefresh,
           scroll, ascIcon, descIcon, filterOn);
}

void RecipeListLayer::Setup(RecipeEntries entries, Actions newActions)
{
    // Stored first, because the next line copies onSelect out of the member; newActions has been
    // moved from by then.
    actions = std::move(newActions);
    layout->Setup(std::move(entries), actions.onSelect);
}

void RecipeListLayer::UpdateList(RecipeEntries entries)
{
    layout->UpdateList(std::move(entries));
}

void RecipeListLayer::UpdateCount(int shown, int total)
{
    count->SetText(std::to_string(shown));
    totalCount->SetText(std::to_string(total));
}

void RecipeListLayer::SetSortName(const std::string& name)
{
    sortName->SetText(name);
}

// An order that is neither ascending nor descending hides both arrows. Any set bit lights the
// filter mark.
void RecipeListLayer::UpdateIcon(::recipe_enum::RecipeOrderType order, int filter)
{
    ascIcon->SetActive(order == ::recipe_enum::ASCENDING);
    descIcon->SetActive(order == ::recipe_enum::DESCENDING);
    filterOn->SetActive(filter != 0);
}

// Nothing in this class calls it, so whoever handles onReload or onMore has to.
void RecipeListLayer::Reloaded()
{
    pomletScrollRefresh->Reset();
}

Task<> RecipeListLayer::OnOpen()
{
    SafeAreaExpansionTop(*header->Get<RectTransform>());
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    SafeAreaExpansionBottom(*scroll->Get<RectTransform>());
    co_await AbstractSubLayer::OnOpen();
    // The handlers are attached once the base has finished opening. Each looks its action up at
    // the tap, and an empty one is skipped.
    closeButton->OnClick(this, [this] { Close(); });
    sortButton->OnClick(this, [this] {
        if (actions.onSort)
            actions.onSort();
    });
    helpButton->OnClick(this, [this] {
        if (actions.onHelp)
            actions.onHelp();
    });
    pomletScrollRefresh->onRefresh.Connect(this, [this] {
        if (actions.onReload)
            actions.onReload();
    });
    pomletScrollRefresh->onMore.Connect(this, [this] {
        if (actions.onMore)
            actions.onMore();
    });
}

Task<> RecipeListLayer::OnClose(CloseMode mode)
{
    // The callback is taken out before it is called, so it runs at most once even if closing is
    // asked for again. It runs before the base's close is awaited.
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
