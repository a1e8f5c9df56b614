/*
 * Shows the fruit grid, the places of the choice and the result popup, and turns taps into the
 * callbacks given at Setup. The screen decides nothing about the choice: a tap goes out through
 * actions, and the owner answers with UpdateGenerateInfo, which fills each place anew. Setup has
 * to run before UpdateGenerateInfo is of use, since it hands the places their delete callback.
 * Both layers tell their owner of closing once, before the base class closes them.
 */
#include "app/recipe/aroma/GenerateAromaLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GenerateAromaSelectItem);
REGISTER_COMPONENT(GenerateAromaLayer);
REGISTER_COMPONENT(GenerateAromaResultPopupLayer);

// A place of the choice.

void GenerateAromaSelectItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemImage, deleteButton);
}

// Wired once per place. The click reads index when it happens, so the later calls of Setup can
// renumber the place without wiring the button again.
void GenerateAromaSelectItem::Initialize(Callback<void(int)> remove)
{
    onDelete = std::move(remove);
    deleteButton->SetOnClick(this, [this] {
        if (onDelete)
            onDelete(index);
    });
}

// An empty place hides both its picture and its delete button, so it cannot send a delete for a
// piece that is not there.
void GenerateAromaSelectItem::Setup(const std::optional<std::string>& itemId, int at)
{
    index = at;
    itemImage->GetNode().SetActive(itemId.has_value());
    deleteButton->GetNode().SetActive(itemId.has_value());
    if (itemId)
        itemImage->SetItemThumbnailAsync(::item_enum::fruit, IconSize::S, *itemId);
}

// The screen.

void GenerateAromaLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, footer, scroll, closeButton, helpButton, sortButton, sortName, filterOnObject, ascIcon, descIcon, layout,
           selectItems, generateButton, disableGenerateButtonObject);
}

void GenerateAromaLayer::Setup(FruitPickList list, Actions newActions)
{
    // Stored first, because the grid's callbacks and the delete callback of the places are both
    // taken from this member.
    actions = std::move(newActions);
    layout->Setup(std::move(list), actions.Grid());
    for (const Ref<GenerateAromaSelectItem>& slot : selectItems)
        slot->Initialize(actions.onDelete);
}

// Takes the whole choice, not a change to it, so calling it again with the same values does no
// harm. The button is on only when the dd suffice and ten pieces are chosen.
void GenerateAromaLayer::UpdateGenerateInfo(const std::vector<std::string>& selection, bool vereraEnough)
{
    // The cover lets the taps through, to say what is missing.
    SetSwitchedOn(*generateButton,
                  vereraEnough && static_cast<int>(selection.size()) >= GenerateAromaDefines::REQUIRED_FRUIT_COUNT,
                  OffTap::TellsWhy, disableGenerateButtonObject.Get());
    // Goes over the places, not the choice, so places no longer used are cleared: with three
    // pieces chosen, places 0 to 2 get a fruit and those from 3 on get nullopt.
    for (std::size_t at = 0; at < selectItems.size(); ++at)
        selectItems[at]->Setup(at < selection.size() ? std::optional(selection[at]) : std::nullopt,
                               static_cast<int>(at));
}

void GenerateAromaLayer::SetSortName(Filter::SortType sortType)
{
    Filter::ShowSortOrder(
        sortType,
        LocalizeManager::Instance().GetFromPath(Filter::Define::SortTypeName(sortType), Filter::Define::FileName),
        *sortName, *ascIcon, *descIcon);
}

void GenerateAromaLayer::UpdateFilterButton(bool on)
{
    filterOnObject->SetActive(on);
}

void GenerateAromaLayer::UpdateList(FruitPickList list)
{
    layout->UpdateList(std::move(list));
}

// Passes no new list: for when the fruits are the same and only the choice has changed.
void GenerateAromaLayer::UpdateList()
{
    layout->UpdateList();
}

// The three areas are widened before the base class opens the layer, and the buttons are wired
// after it has finished, so taps during the opening start nothing.
Task<> GenerateAromaLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    SafeAreaExpansionBottom(*scroll);
    SafeAreaExpansionBottom(*footer);
    co_await AbstractSubLayer::OnOpen();
    WireFruitPickerButtons(*this, actions, {*generateButton, *helpButton, *sortButton});
    closeButton->SetOnClick(this, [this] { Close(); });
}

// The callback is taken out of actions before it is called, so a second call of OnClose finds it
// empty and the owner hears of the closing once.
Task<> GenerateAromaLayer::OnClose(CloseMode mode)
{
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

// The result.

void GenerateAromaResultPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(okButton, itemImage);
}

// Without an item the picture is hidden and the message stands alone. The close callback may be
// empty, as it is when GenerateAromaHandler opens the popup.
void GenerateAromaResultPopupLayer::Setup(const std::optional<std::string>& itemId, Callback<> close)
{
    onClose = std::move(close);
    itemImage->GetNode().SetActive(itemId.has_value());
    if (itemId)
        itemImage->SetItemThumbnailAsync(IconSize::L, *itemId);
}

Task<> GenerateAromaResultPopupLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    okButton->SetOnClick(this, [this] { Close(); });
}

Task<> GenerateAromaResultPopupLayer::OnClose(CloseMode mode)
{
    // Emptied before the call, as in the screen above, so it runs at most once.
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
    co_await ScalePopupLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
