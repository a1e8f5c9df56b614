/*
 * Shows a grid of fruits and one place for each order, and turns the exchange button on once there
 * are enough picks. Taps go out through the actions given to Setup. The picks are not kept here:
 * they come in whole through UpdateGenerateInfo, which redraws the places, the count and the
 * button. Setup must run before it, as the redraw reads limitedCount and orderUnit.
 */
#include "app/giftcatalog/FruitMultiSelectionLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FruitMultiSelectionItem);
REGISTER_COMPONENT(FruitMultiSelectionLayer);

// An order's place.

void FruitMultiSelectionItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemImage, deleteButton, numText);
}

void FruitMultiSelectionItem::Initialize(Callback<void(int)> remove)
{
    onDelete = std::move(remove);
    // The handler reads index when tapped, so it reports the place given by the latest Setup.
    deleteButton->SetOnClick(this, [this] {
        if (onDelete)
            onDelete(index);
    });
}

void FruitMultiSelectionItem::Setup(const std::optional<std::string>& itemId, int at, int number)
{
    index = at;
    // A missing id and an empty one both count as an empty place; the return below then leaves the
    // old picture and number in the hidden nodes.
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
    WireFruitPickerButtons(*this, actions, {*generateButton, *helpButton, *sortButton, recipeButton.Get()});
    closeButton->SetOnClick(this, [this] { Close(); });
}

Task<> FruitMultiSelectionLayer::OnClose(CloseMode mode)
{
    // Emptied before the call, so that one Setup leads to at most one onClose, even if the
    // callback closes the layer again.
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

void FruitMultiSelectionLayer::Setup(FruitPickList rows, Actions given, int limited, int unit)
{
    actions = std::move(given);
    limitedCount = limited;
    orderUnit = unit;
    layout->Setup(std::move(rows), actions.Grid());
    // The hidden places are initialized too, and read the member because the parameter was moved
    // from above.
    for (const Ref<FruitMultiSelectionItem>& slot : selectItems)
        slot->Initialize(actions.onDelete);
    titleText->SetText(Localize("木の実セレクション"));
    headerMessage->SetText(Localize("交換する木の実をお選びください"));
    okButtonText->SetText(Localize("交換する"));
    // Needs limitedCount from above for its colour: with three orders, 0 shows in the error
    // colour.
    UpdateCunter(0);
    limitCountMaxText->SetText(std::to_string(limitedCount));
    // An order's place beyond the orders stays hidden for good.
    for (std::size_t at = 0; at < selectItems.size(); ++at)
        selectItems[at]->GetNode().SetActive(static_cast<int>(at) < limitedCount);
}

void FruitMultiSelectionLayer::UpdateCunter(int count)
{
    limitCountText->SetText(std::to_string(count));
    // Only an exact match gets the normal colour: with a limit of 3, a count of 2 does not.
    limitCountText->SetColor(count == limitedCount ? GiftCatalogDefines::NORMAL_TEXT_COLOR
                                                   : GiftCatalogDefines::ERROR_TEXT_COLOR);
}

void FruitMultiSelectionLayer::UpdateGenerateInfo(const std::vector<std::string>& selection, bool hasCost)
{
    // With three orders, two picks keep the button off; three turn it on, provided hasCost is
    // true.
    const bool disabled = !hasCost || static_cast<int>(selection.size()) < limitedCount;
    SetSwitchedOn(*generateButton, !disabled, OffTap::Refused, disableGenerateButtonObject.Get());
    UpdateCunter(static_cast<int>(selection.size()));
    // Places past the end of the selection are cleared: with two picks for three orders, places 0
    // and 1 show fruit and place 2 gets nullopt, so a removed pick leaves nothing behind.
    for (std::size_t at = 0; at < selectItems.size(); ++at)
        selectItems[at]->Setup(at < selection.size() ? std::optional(selection[at]) : std::nullopt,
                               static_cast<int>(at), orderUnit);
}

} // namespace Verant::Pomlet
