#include "app/giftcatalog/FruitMultiSelectionLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FruitMultiSelectionLayoutItem);
REGISTER_COMPONENT(FruitMultiSelectionLayout);
REGISTER_COMPONENT(FruitMultiSelectionItem);
REGISTER_COMPONENT(FruitMultiSelectionLayer);

// A fruit of the grid.

void FruitMultiSelectionLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemImage, itemCountText, selectCountObject, selectCountText, selectButton, selectFlameObject,
           disableObject);
}

void FruitMultiSelectionLayoutItem::Initialize(std::function<const FruitMultiSelectionLayoutData*(int)> element,
                                               Callback<void(const std::string&)> select,
                                               std::function<int(const std::string&)> selectCount,
                                               std::function<bool()> isLimit)
{
    getElement = std::move(element);
    onSelect = std::move(select);
    getSelectCount = std::move(selectCount);
    getIsLimit = std::move(isLimit);
    selectButton->SetOnClick(this, [this] {
        const FruitMultiSelectionLayoutData* row = getElement ? getElement(currentIndex) : nullptr;
        if (row && onSelect && getIsLimit && !getIsLimit())
            onSelect(row->itemId);
    });
}

bool FruitMultiSelectionLayoutItem::UpdateData(int index)
{
    currentIndex = index;
    const FruitMultiSelectionLayoutData* row = getElement ? getElement(index) : nullptr;
    if (!row)
        return true;
    const int picked = getSelectCount ? getSelectCount(row->itemId) : 0;
    const bool limit = getIsLimit && getIsLimit();
    itemImage->SetItemThumbnailAsync(::item_enum::fruit, IconSize::S, row->itemId);
    selectCountText->SetText(std::to_string(picked));
    selectCountObject->SetActive(picked > 0);
    selectFlameObject->SetActive(picked > 0);
    itemCountText->SetText("×" + std::to_string(row->orderUnit));
    disableObject->SetActive(picked == 0 && limit);
    return true;
}

// The grid.

void FruitMultiSelectionLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate, noItemIcon);
}

void FruitMultiSelectionLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void FruitMultiSelectionLayout::Setup(FruitMultiSelectionList rows, Callback<void(const std::string&)> select,
                                      std::function<int(const std::string&)> selectCount, std::function<bool()> isLimit)
{
    onSelect = std::move(select);
    getSelectCount = std::move(selectCount);
    getIsLimit = std::move(isLimit);
    List().Bind(cellTemplate, this, [this](FruitMultiSelectionLayoutItem& cell, int index) {
        cell.Initialize(
            [this](int at) {
                return at >= 0 && at < static_cast<int>(source.size()) ? &source[static_cast<std::size_t>(at)]
                                                                       : nullptr;
            },
            onSelect, getSelectCount, getIsLimit);
        cell.UpdateData(index);
    });
    UpdateList(std::move(rows));
}

void FruitMultiSelectionLayout::UpdateList(FruitMultiSelectionList rows)
{
    source = std::move(rows);
    List().ForceUpdate(static_cast<int>(source.size()));
    noItemIcon->SetActive(source.empty());
    ScrollRect().SetOffset({ScrollRect().Offset().x, 0});
}

void FruitMultiSelectionLayout::UpdateList()
{
    List().ForceUpdate(static_cast<int>(source.size()));
}

// An order's place.

void FruitMultiSelectionItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemImage, deleteButton, numText);
}

void FruitMultiSelectionItem::Initialize(Callback<void(int)> remove)
{
    onDelete = std::move(remove);
    deleteButton->SetOnClick(this, [this] {
        if (onDelete)
            onDelete(index);
    });
}

void FruitMultiSelectionItem::Setup(const std::optional<std::string>& itemId, int at, int number)
{
    index = at;
    const bool picked = itemId && !itemId->empty();
    itemImage->GetNode().SetActive(picked);
    deleteButton->GetNode().SetActive(picked);
    numText->GetNode().SetActive(picked);
    if (!picked)
        return;
    itemImage->SetItemThumbnailAsync(::item_enum::fruit, IconSize::S, *itemId);
    numText->SetText("×" + std::to_string(number));
}

// The screen.

void FruitMultiSelectionLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, scroll, footer, closeButton, helpButton, recipeButton, sortButton, sortName, ascIcon, descIcon,
           filterOnObject, layout, selectItems, generateButton, disableGenerateButtonObject, titleText, headerMessage,
           okButtonText, limitCountText, limitCountMaxText);
}

Task<> FruitMultiSelectionLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    SafeAreaExpansionBottom(*scroll);
    SafeAreaExpansionBottom(*footer);
    co_await AbstractSubLayer::OnOpen();
    const auto raise = [this](Callback<> Actions::* action) {
        return [this, action] {
            if (actions.*action)
                (actions.*action)();
        };
    };
    generateButton->SetOnClick(this, raise(&Actions::onGenerate));
    helpButton->SetOnClick(this, raise(&Actions::onHelp));
    closeButton->SetOnClick(this, [this] { Close(); });
    sortButton->SetOnClick(this, raise(&Actions::onSortOpen));
    recipeButton->SetOnClick(this, raise(&Actions::onOpenRecipe));
}

Task<> FruitMultiSelectionLayer::OnClose(CloseMode mode)
{
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

void FruitMultiSelectionLayer::Setup(FruitMultiSelectionList rows, Actions given, int limited, int unit)
{
    actions = std::move(given);
    limitedCount = limited;
    orderUnit = unit;
    layout->Setup(std::move(rows), actions.onSelect, actions.getSelectCount, actions.getIsLimit);
    for (const Ref<FruitMultiSelectionItem>& slot : selectItems)
        slot->Initialize(actions.onDelete);
    titleText->SetText(Localize("木の実セレクション"));
    headerMessage->SetText(Localize("交換する木の実をお選びください"));
    okButtonText->SetText(Localize("交換する"));
    UpdateCunter(0);
    limitCountMaxText->SetText(std::to_string(limitedCount));
    // An order's place beyond the orders stays hidden for good.
    for (std::size_t at = 0; at < selectItems.size(); ++at)
        selectItems[at]->GetNode().SetActive(static_cast<int>(at) < limitedCount);
}

void FruitMultiSelectionLayer::UpdateCunter(int count)
{
    limitCountText->SetText(std::to_string(count));
    limitCountText->SetColor(count == limitedCount ? GiftCatalogDefines::NORMAL_TEXT_COLOR
                                                   : GiftCatalogDefines::ERROR_TEXT_COLOR);
}

void FruitMultiSelectionLayer::UpdateGenerateInfo(const std::vector<std::string>& selection, bool hasCost)
{
    const bool disabled = !hasCost || static_cast<int>(selection.size()) < limitedCount;
    disableGenerateButtonObject->SetActive(disabled);
    generateButton->SetInteractable(!disabled);
    UpdateCunter(static_cast<int>(selection.size()));
    for (std::size_t at = 0; at < selectItems.size(); ++at)
        selectItems[at]->Setup(at < selection.size() ? std::optional(selection[at]) : std::nullopt,
                               static_cast<int>(at), orderUnit);
}

} // namespace Verant::Pomlet
