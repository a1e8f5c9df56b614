/*
 * Shows the fruits on offer in a grid and passes a tapped fruit on together with its product. The
 * layer hands the fruits to its layout, which owns them along with a copy of the product. A cell
 * holds only an index, a lookup into that list and a pointer to the product, so a new list needs a
 * redraw but no new binding.
 */
#include "app/giftcatalog/FruitSelectionLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FruitSelectionListLayoutItem);
REGISTER_COMPONENT(FruitSelectionListLayout);
REGISTER_COMPONENT(FruitSelectionLayer);

void FruitSortButtonParts::SetSortName(GiftCatalogDefines::SortType sortType) const
{
    sortName->SetText(GiftCatalogDefines::SortTypeName(sortType));
    // Label and arrows come from the same sort type, so exactly one arrow shows and it fits the
    // label.
    const bool descending = GiftCatalogDefines::IsDescending(sortType);
    ascIcon->SetActive(!descending);
    descIcon->SetActive(descending);
}

// A fruit of the grid.

void FruitSelectionListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectButton, itemThumb, itemCount);
}

void FruitSelectionListLayoutItem::Initialize(std::function<const ::bourse::FruitData*(int)> element, OnSelect select,
                                              const ::bourse::BourseProductDetail* product)
{
    getElement = std::move(element);
    onSelect = std::move(select);
    catalogData = product;
    selectButton->SetOnClick(this, [this] {
        // Looked up at the tap rather than kept, so a cell that has moved to another index, or a
        // list replaced since, still gives the fruit now at that place.
        const ::bourse::FruitData* fruit = getElement ? getElement(currentIndex) : nullptr;
        if (fruit && catalogData && onSelect)
            onSelect(*catalogData, *fruit);
    });
}

bool FruitSelectionListLayoutItem::UpdateData(int index)
{
    currentIndex = index;
    const ::bourse::FruitData* fruit = getElement ? getElement(index) : nullptr;
    // Without a fruit at this index the picture and count stay as they were.
    if (!fruit)
        return true;
    itemThumb->SetItemThumbnailAsync(::item_enum::fruit, IconSize::L, fruit->item_id());
    // The pieces belong to the product, not the fruit: a qty of 5 reads "×5" in every cell.
    itemCount->SetText("×" + std::to_string(catalogData ? catalogData->qty() : 0));
    return true;
}

// The grid.

void FruitSelectionListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void FruitSelectionListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    // The template only serves as the pattern for the bound cells and must not show as a fruit
    // itself.
    cellTemplate->GetNode().SetActive(false);
}

void FruitSelectionListLayout::Setup(Fruits fruits, FruitSelectionListLayoutItem::OnSelect select,
                                     ::bourse::BourseProductDetail product)
{
    onSelect = std::move(select);
    // The cells keep a pointer to this member, so it has to live as long as they do; a pointer to
    // the parameter would dangle once Setup returns.
    catalogData = std::move(product);
    List().Bind(cellTemplate, this, [this](FruitSelectionListLayoutItem& cell, int index) {
        cell.Initialize(
            [this](int at) {
                // With three fruits, -1 and 3 give null and 0 to 2 give a fruit. The pointer holds
                // only until source is replaced, which is why the cells ask again each time.
                return at >= 0 && at < static_cast<int>(source.size()) ? &source[static_cast<std::size_t>(at)]
                                                                       : nullptr;
            },
            onSelect, &catalogData);
        cell.UpdateData(index);
    });
    // Comes last, because the redraw needs the binding, the callback and the product in place.
    UpdateList(std::move(fruits));
}

void FruitSelectionListLayout::UpdateList(Fruits fruits)
{
    // Replaced before the redraw, since the cells read source while they are filled.
    source = std::move(fruits);
    List().ForceUpdate(static_cast<int>(source.size()));
}

// The screen.

void FruitSelectionLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, header, scroll, closeButton, recipeButton, sortButton, layout, ascIcon, descIcon, sortName,
           filterOnObject);
}

Task<> FruitSelectionLayer::OnOpen()
{
    SafeAreaExpansionTop(*header);
    SafeAreaExpansion(*bg);
    SafeAreaExpansionBottom(*scroll);
    co_await AbstractSubLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
    // This handler and the next test their callback at the tap, so an unset one makes the tap do
    // nothing.
    recipeButton->SetOnClick(this, [this] {
        if (onOpenRecipe)
            onOpenRecipe();
    });
    sortButton->SetOnClick(this, [this] {
        if (onOpenSort)
            onOpenSort();
    });
}

void FruitSelectionLayer::Setup(const ::bourse::BourseProductDetail& product, FruitSelectionListLayout::Fruits fruits,
                                FruitSelectionListLayoutItem::OnSelect onSelect, Callback<> recipe, Callback<> sort)
{
    onOpenRecipe = std::move(recipe);
    onOpenSort = std::move(sort);
    layout->Setup(std::move(fruits), std::move(onSelect), product);
}

void FruitSelectionLayer::UpdateList(FruitSelectionListLayout::Fruits fruits)
{
    layout->UpdateList(std::move(fruits));
    // The old position means nothing in a changed list, so the vertical offset returns to 0 while
    // the horizontal one is kept.
    layout->ScrollRect().SetOffset({layout->ScrollRect().Offset().x, 0});
}

} // namespace Verant::Pomlet
