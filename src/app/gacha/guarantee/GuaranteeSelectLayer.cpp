/*
 * Builds the picker from nested parts: the layer hands candidates to the list layout, the layout
 * clones sections, and a section clones one cell for each non-empty reward group. A tap goes the
 * other way, from the cell straight to the callback given to the layer's Setup. The cell does not
 * mark itself as chosen; that happens when UpdateSelect is called, which runs down through layout
 * and sections to the cells. Setup has to come before SetupItems, because it stores the callback
 * that new cells receive and settles whether the list is a lucky bag's or a gacha's.
 */
#include "app/gacha/guarantee/GuaranteeSelectLayer.h"

#include "app/gacha/guarantee/GachaChatDefine.h"
#include "app/ui/widgets/GachaChatBalloon.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GuaranteeItemCell);
REGISTER_COMPONENT(GuaranteeItem);
REGISTER_COMPONENT(GuaranteeSelectItemListLayout);
REGISTER_COMPONENT(GuaranteeSelectLayer);

namespace {

constexpr float TitledTopPadding = 48;
constexpr float UntitledTopPadding = 24;

// Judges a group by its first entry alone and keeps it whole, in the original order. Empty groups
// drop out, so calling front() is valid.
DisplayParamList OfCategory(const DisplayParamList& items, ::item_enum::ItemCategory category)
{
    DisplayParamList kept;
    for (const std::vector<DisplayParam>& group : items)
        if (!group.empty() && group.front().category == category)
            kept.push_back(group);
    return kept;
}

} // namespace

std::optional<DisplayParamList> FilterRewardsByGachaType(const DisplayParamList& items, int gachaType)
{
    switch (gachaType) {
    case ::gacha_enum::FASHION:
        return OfCategory(items, ::item_enum::fashion);
    case ::gacha_enum::ISLAND:
        return OfCategory(items, ::item_enum::island);
    case ::gacha_enum::POMLET_FASHION:
        return OfCategory(items, ::item_enum::pomlet_fashion);
    case ::gacha_enum::MIX:
    case ::gacha_enum::ISLAND_AND_FASHION:
    case ::gacha_enum::ISLAND_AND_POMLET_FASHION:
    case ::gacha_enum::FASHION_AND_POMLET_FASHION:
    case ::gacha_enum::ALL:
        // A mix passes through unfiltered, empty groups included; GuaranteeItem::Setup skips those
        // when it makes the cells.
        return items;
    default:
        // Not the same as an empty list, which would still reach SetItem and clear the sections on
        // screen.
        return std::nullopt;
    }
}

void GuaranteeItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(getFrame, selectFrame, notSelectFrame, stockLabel);
}

void GuaranteeItemCell::Setup(int cellId, const std::string& item, int itemType, ::item_enum::ItemCategory category,
                              ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute, int stock)
{
    id = cellId;
    itemId = item;
    ItemCell::Setup(item, itemType, category, rarity, attribute, {},
                    {.setNativeSize = true, .isAllRarity = false, .thumbnailSize = IconSize::S});
    const bool owned = stock >= 1;
    stockLabel->SetActive(owned);
    getFrame->SetActive(owned);
    if (owned)
        stockLabel->SetText("×" + std::to_string(stock));
    // A new cell starts unchosen even if its item is the current choice, so a rebuilt list needs
    // another UpdateSelect to show it.
    selectFrame->SetActive(false);
    notSelectFrame->SetActive(false);
}

void GuaranteeItemCell::SetDelegate(GuaranteeItemSelect select)
{
    onSelect = std::move(select);
}

// Calls the delegate without checking it, so SetDelegate must come first; GuaranteeItem::Setup
// does that before it activates the cell.
void GuaranteeItemCell::OnSelect()
{
    onSelect(id, itemId);
}

// Compares item ids, not display ids: two cells with the same item are framed together, and an id
// that no cell has removes the frame from all of them.
void GuaranteeItemCell::UpdateSelect(const std::string& chosen)
{
    selectFrame->SetActive(chosen == itemId);
}

// The owned frame doubles as the record of ownership that Setup made from the stock;
// GetCollectStatus counts by it.
bool GuaranteeItemCell::IsDisplayedGet() const
{
    return getFrame->IsActiveSelf();
}

void GuaranteeItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(contentRoot, cellTemplate, titleLabel, titleLabelText);
}

void GuaranteeItem::OnCreate()
{
    UiComponent::OnCreate();
    // The template serves only as a source for clones; Setup activates each clone once it is
    // filled.
    cellTemplate->SetActive(false);
}

void GuaranteeItem::Setup(const DisplayParamList& items, const GuaranteeItemSelect& select, const std::string& title)
{
    // Setup can run again on the same section, so the cells of the previous run go first.
    ClearItems();
    for (const std::vector<DisplayParam>& group : items) {
        if (group.empty())
            continue;
        // The first entry stands for the whole group: a group of three rewards still gives one
        // cell, with the first one's item and stock.
        const DisplayParam& shown = group.front();
        const Ref<GuaranteeItemCell> cell = Instantiate(cellTemplate, contentRoot);
        cell->SetDelegate(select);
        cell->Setup(shown.displayId, shown.itemId, shown.type, shown.category, shown.rarity, shown.attribute,
                    shown.userStock);
        cell->SetActive(true);
        currentItems.push_back(cell);
    }
    titleLabel->SetActive(!title.empty());
    if (!title.empty())
        titleLabelText->SetText(title);
    Insets padding = contentRoot->Get<RectTransform>()->Padding();
    // The title needs room above the grid: 48 with a title, 24 without.
    padding.top = title.empty() ? UntitledTopPadding : TitledTopPadding;
    contentRoot->Get<RectTransform>()->SetPadding(padding);
}

void GuaranteeItem::ClearItems()
{
    for (const Ref<GuaranteeItemCell>& cell : currentItems)
        cell->GetNode().Destroy();
    // Dropping the references along with the nodes keeps UpdateSelect and GetCollectStatus away
    // from destroyed cells.
    currentItems.clear();
}

void GuaranteeItem::UpdateSelect(const std::string& itemId)
{
    for (const Ref<GuaranteeItemCell>& cell : currentItems)
        cell->UpdateSelect(itemId);
}

// Counts cells, not single rewards: five non-empty groups, two of them led by an item with a stock
// of at least 1, give (5, 2).
std::pair<int, int> GuaranteeItem::GetCollectStatus() const
{
    const int owned =
        static_cast<int>(std::ranges::count_if(currentItems, [](const auto& cell) { return cell->IsDisplayedGet(); }));
    return {static_cast<int>(currentItems.size()), owned};
}

void GuaranteeSelectItemListLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollRect, sectionTemplate, bottomSpace);
}

void GuaranteeSelectItemListLayout::OnCreate()
{
    UiComponent::OnCreate();
    sectionTemplate->SetActive(false);
}

// Also empties the list. The offset and the callback take effect with the next SetItem, which
// sizes the bottom space and passes the callback to the sections it adds.
void GuaranteeSelectItemListLayout::Setup(int bottomOffset, GuaranteeItemSelect select)
{
    bottomPaddingOffset = bottomOffset;
    onSelect = std::move(select);
    Clear();
}

void GuaranteeSelectItemListLayout::Clear()
{
    // Each slot is reset to null after its section is destroyed, because UpdateSelect and
    // GetCollectStatus take a non-null slot for a live section.
    for (Ref<GuaranteeItem>* slot : {&guaranteedItem, &potItem, &fashionItem, &pomletItem}) {
        if (*slot) {
            (*slot)->ClearItems();
            (*slot)->GetNode().Destroy();
        }
        *slot = nullptr;
    }
}

Ref<GuaranteeItem> GuaranteeSelectItemListLayout::AddItem(const DisplayParamList& items, const std::string& title)
{
    // A category without candidates gets no section, so no title stands over an empty grid.
    if (items.empty())
        return nullptr;
    scrollRect->SetOffset({0, 0});
    const Ref<GuaranteeItem> section = Instantiate(sectionTemplate, Ref<Node>(&scrollRect->Content()->GetNode()));
    section->Setup(items, onSelect, title);
    section->SetActive(true);
    return section;
}

// Replaces the whole list. When categorizing, groups outside the three categories below are not
// shown; otherwise every non-empty group lands in the one untitled section.
void GuaranteeSelectItemListLayout::SetItem(const DisplayParamList& items, bool categorize)
{
    Clear();
    if (categorize) {
        // Sections stand in the order island, avatar fashion, creature accessories.
        guaranteedItem = AddItem(OfCategory(items, ::item_enum::island), "Island Item");
        fashionItem = AddItem(OfCategory(items, ::item_enum::fashion), "Diz Fashion");
        pomletItem = AddItem(OfCategory(items, ::item_enum::pomlet_fashion), "Pomlet Accessory");
    } else {
        guaranteedItem = AddItem(items, "");
    }
    // The room below the sections comes last.
    bottomSpace->SetAsLastSibling();
    bottomSpace->Get<RectTransform>()->SetHeight(static_cast<float>(bottomPaddingOffset));
}

void GuaranteeSelectItemListLayout::UpdateSelect(const std::string& itemId)
{
    for (const Ref<GuaranteeItem>& section : {guaranteedItem, potItem, fashionItem, pomletItem})
        if (section)
            section->UpdateSelect(itemId);
}

// After a categorized SetItem this covers the island section alone, so a list with only fashion
// items gives (0, 0).
std::pair<int, int> GuaranteeSelectItemListLayout::GetCollectStatus() const
{
    return guaranteedItem ? guaranteedItem->GetCollectStatus() : std::pair{0, 0};
}

void GuaranteeSelectLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(gachaChatDefine, bottomBg, footerBg, balloon, layout, tapBlocker, selectButton);
}

Task<> GuaranteeSelectLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bottomBg);
    SafeAreaExpansionBottom(*footerBg);
    balloon->SetActive(false);
    // Stays off until UpdateSelect reports a choice, so nothing can be submitted before that.
    SetSwitchedOn(*selectButton, false);
    selectButton->OnClick(this, [this] { Submit(); });
    co_await AbstractSubLayer::OnOpen();
}

void GuaranteeSelectLayer::Setup(const ::gacha::DetailInfo& detail, GuaranteeItemSelect onSelectItem, Callback<> submit)
{
    defaultDetail = Share(detail);
    Prepare(std::move(onSelectItem), std::move(submit));
}

void GuaranteeSelectLayer::Setup(GuaranteeItemSelect onSelectItem, Callback<> submit)
{
    isLuckyBag = true;
    Prepare(std::move(onSelectItem), std::move(submit));
}

void GuaranteeSelectLayer::Prepare(GuaranteeItemSelect onSelectItem, Callback<> submit)
{
    layout->Setup(GuaranteeDefine::BottomPaddingOffset, std::move(onSelectItem));
    onSubmit = std::move(submit);
    // Not awaited: Setup returns at once and the greeting follows by itself.
    GreetSoon().Forget();
}

Task<> GuaranteeSelectLayer::GreetSoon()
{
    co_await DelayMilliseconds(500, Lifetime());
    // Lifts the blocker half a second after Setup, whoever raised it.
    tapBlocker->SetActive(false);
    PlayBeforeChat();
}

void GuaranteeSelectLayer::SetupItems(const DisplayParamList& items)
{
    if (isLuckyBag) {
        layout->SetItem(items, true);
        return;
    }
    if (!defaultDetail)
        return;
    // For a type outside the table the list on screen stays as it is, while a known type without
    // matching rewards clears it.
    if (const std::optional<DisplayParamList> offered = FilterRewardsByGachaType(items, defaultDetail->type()))
        layout->SetItem(*offered, false);
}

// Any call switches the button on, even with an id that no cell has, so this is for reporting a
// real choice and not for clearing one.
void GuaranteeSelectLayer::UpdateSelect(const std::string& itemId)
{
    SetSwitchedOn(*selectButton, true);
    layout->UpdateSelect(itemId);
}

void GuaranteeSelectLayer::BlockTap(bool value)
{
    tapBlocker->SetActive(value);
}

void GuaranteeSelectLayer::Say(const std::string& source)
{
    // OnOpen hides the balloon, so the first line spoken has to bring it up.
    balloon->SetActive(true);
    balloon->Setup(LocalizeChatLine(source));
}

void GuaranteeSelectLayer::PlayBeforeChat()
{
    Say(gachaChatDefine->itemSelectMessageBefore);
}

void GuaranteeSelectLayer::PlaySelectChat()
{
    Say(gachaChatDefine->itemSelectMessageSelected);
}

void GuaranteeSelectLayer::PlayAfterChat()
{
    Say(gachaChatDefine->itemSelectMessageAfter);
}

void GuaranteeSelectLayer::PlayReturnChat()
{
    Say(gachaChatDefine->itemSelectMessageTakeYourTime);
}

void GuaranteeSelectLayer::Submit()
{
    // Blocks taps before reporting, so that a second tap cannot submit again. The blocker stays up
    // after onSubmit until BlockTap(false) is called.
    BlockTap(true);
    PlayAfterChat();
    onSubmit();
}

} // namespace Verant::Pomlet
