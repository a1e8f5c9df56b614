/*
 * Shows the player's items as a grid and applies the rules for ticking them in a picker.
 * InventoryListHandler takes the items of the current sub category from the model, and cells fetch
 * theirs by index through the layout's callbacks. A tap travels back the same way: in PRESENT mode
 * it becomes a tick that OnCheckItem allows or refuses, in other modes the item goes to the owner.
 * InventoryLayer frames the grid and moves its edges, counting the top from a value measured in
 * OnOpen. The list must be set up before it is first updated, because Setup gives it the means to
 * create cells.
 */
#include "app/inventory/InventoryLayer.h"

#include "app/core/items/PresentDefine.h"
#include "app/inventory/InventoryHeaders.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet::Inventory {

REGISTER_COMPONENT(InventoryListItem);
REGISTER_COMPONENT(InventoryListLayout);
REGISTER_COMPONENT(InventoryLayer);
REGISTER_COMPONENT(InventoryPresentNotifyPopupLayer);

// One place of the grid

void InventoryListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(cell, selectFrame, targetWishItemMark);
}

// Called once, when Create makes the cell. The cell is later reused for other items by calling
// UpdateData with another index, which needs no new callbacks.
void InventoryListItem::Initilize(GetCellData cellData, Callback<int(const std::string&)> getUseCount,
                                  Callback<std::string(int, int)> getCellLabel, OnSelect onSelect, OnCheck onCheck)
{
    getCellData = std::move(cellData);
    onSelectItem = std::move(onSelect);
    onCheckItem = std::move(onCheck);
    cell->SetDelegate({this, [this](const CellItemData& data) { OnSelectItem(data); }}, std::move(getCellLabel),
                      std::move(getUseCount));
}

bool InventoryListItem::UpdateData(int index)
{
    const CellItemData data = getCellData ? getCellData(index) : CellItemData();
    // Both records are needed: the id comes from the master and the lock from the player's own
    // item. A place without them is hidden, and the false result says that it is empty.
    if (!data.Master || !data.UserItem) {
        Trellis::ShowListCell(GetNode(), nullptr);
        return false;
    }
    // Mode and id are kept because OnSelectItem decides by them when the cell is tapped.
    mode = data.Mode;
    itemId = data.Master->id();
    // Named after its item, so that a cell can be told by what it shows.
    Trellis::ShowListCell(GetNode(), &itemId);
    // Both marks are set on every update, shown or not. A reused cell would otherwise keep the
    // marks of the item it showed before.
    selectFrame->SetActive(mode == Mode::PRESENT && data.PresentSelect);
    targetWishItemMark->SetActive(mode == Mode::PRESENT && data.TargetWishItem);
    cell->Setup(data, data.UserItem->is_locked(), data.ThumbDisable);
    return true;
}

void InventoryListItem::OnSelectItem(const CellItemData& data)
{
    // In the picker a tap ticks or unticks.
    if (mode == Mode::PRESENT) {
        // Asks for the opposite of what the cell shows: a ticked item sends false, which removes
        // it. The frame is not changed here; it follows once the list is refreshed.
        if (onCheckItem)
            onCheckItem(itemId, !data.PresentSelect);
        // Leaves even when no check callback is set, so a tap in the picker does not reach
        // onSelectItem.
        return;
    }
    if (onSelectItem)
        onSelectItem(data);
}

// The grid

void InventoryListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(elementTemplate, noItemIcon);
}

void InventoryListLayout::Setup(InventoryListItem::GetCellData sourceData, Callback<std::string(int, int)> cellLabel,
                                Callback<int(const std::string&)> useCount, InventoryListItem::OnSelect onSelect,
                                InventoryListItem::OnCheck onCheck)
{
    // The callbacks are stored before the list is initialized, since Create reads them whenever
    // the list asks for a cell.
    getSourceData = std::move(sourceData);
    getCellLabel = std::move(cellLabel);
    getUseCount = std::move(useCount);
    onSelectItem = std::move(onSelect);
    onRecycleCancel = std::move(onCheck);
    // The template serves only as the pattern for new cells and as the measure of their size, so
    // it is not shown itself.
    elementTemplate->SetActive(false);
    ScrollView& view = ScrollRect();
    List().Initialize(view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal
                                          : Trellis::LayoutGroup::Scroll::Vertical,
                      Ref<RectTransform>(view.Rectangle()), 0, elementTemplate->Rectangle().Size(),
                      {this, [this] { return Create(); }});
}

RectTransform& InventoryListLayout::ListRect() const
{
    return ScrollRect().Rectangle();
}

Ref<UiComponent> InventoryListLayout::Create()
{
    const auto element = Instantiate(elementTemplate, Ref<Node>(List().GetNode()));
    // The data, select and check callbacks go through the layout, which looks up its own members
    // at each call and copes with empty ones. The use count and label callbacks are handed to the
    // cell directly.
    element->Initilize({this, [this](int index) { return getSourceData ? getSourceData(index) : CellItemData(); }},
                       getUseCount, getCellLabel,
                       {this,
                        [this](const CellItemData& data) {
                            if (onSelectItem)
                                onSelectItem(data);
                        }},
                       {this, [this](const std::string& itemId, bool select) {
                            // Every tick comes this way.
                            if (onRecycleCancel && !itemId.empty())
                                onRecycleCancel(itemId, select);
                        }});
    return element;
}

void InventoryListLayout::UpdateList(int count, float position)
{
    ScrollView& view = ScrollRect();
    // Movement is stopped first, or a swipe still running would carry over into the new list. The
    // cells are then built from the top, whatever the old offset was.
    view.StopMovement();
    view.SetOffset({view.Offset().x, 0});
    List().ForceUpdate(count);
    noItemIcon->SetActive(count < 1);
    // Not waited for: the list stands at its top when this returns, and goes to the wanted
    // position a frame later.
    ScrollSoon(position).Forget();
}

Task<> InventoryListLayout::ScrollSoon(float position)
{
    // The content has its new length after a layout.
    co_await NextFrame(Lifetime());
    ScrollView& view = ScrollRect();
    view.SetOffset({view.Offset().x, position});
}

void InventoryListLayout::UpdateListElement(int count)
{
    ScrollView& view = ScrollRect();
    // The place is read before the reset to the top and put back right after the rebuild, with no
    // frame between. A tick therefore refreshes the cells without moving the list, unlike
    // UpdateList, which scrolls later to a position it is given.
    const Vec2 where = view.Offset();
    view.StopMovement();
    view.SetOffset({where.x, 0});
    List().ForceUpdate(count);
    view.SetOffset(where);
}

float InventoryListLayout::GetCurrentScrollPosY() const
{
    return ScrollRect().Offset().y;
}

void InventoryListLayout::ClearList()
{
    // Only the cells go; the icon for an empty list is left as it is.
    List().ForceUpdate(0);
}

// The screen

void InventoryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(listLayout, mainHeader, closeButton, filterButton, filterOnObject, presentFooterObject, presentOkButton,
           selectCount, sortName, ascIcon, descIcon, bg, listBg, footer, headerBg);
}

Task<> InventoryLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionTop(*headerBg);
    SafeAreaExpansionBottom(*listBg);
    SafeAreaExpansionBottom(*footer);
    // The close button takes the same way as the back key, so both end in onTapClose.
    closeButton->SetOnClick(this, [this] { OnBack(BackReason::BackKey); });
    filterButton->SetOnClick(this, [this] {
        if (onTapFilterButton)
            onTapFilterButton();
    });
    presentOkButton->SetOnClick(this, [this] {
        if (onTapPresentButton)
            onTapPresentButton();
    });
    // The top edge of the list as laid out. SetMode and SetListTop count from it, so they rely on
    // OnOpen having run.
    defaultOffsetMaxY = listLayout->Rectangle().OffsetMax().y;
    co_await AbstractSubLayer::OnOpen();
}

void InventoryLayer::OnBack(BackReason /*reason*/)
{
    // The screen does not close itself here. The owner decides, and without a callback nothing
    // happens.
    if (onTapClose)
        onTapClose();
}

Task<> InventoryLayer::OnClose(CloseMode closeMode)
{
    // The flag is cleared as it is read, so the sounds come back once, and only if this screen
    // muted them.
    if (std::exchange(mutedCreatureSounds, false))
        SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(closeMode);
}

void InventoryLayer::Setup(Inventory::Mode newMode, bool isPresentTraget, Callback<> onFilter, Callback<> onPresent,
                           Callback<> onClose, Callback<void(Inventory::Mode, bool)> onChangeMode,
                           Ref<InventoryModel> inventoryModel)
{
    onTapFilterButton = std::move(onFilter);
    onTapPresentButton = std::move(onPresent);
    onTapClose = std::move(onClose);
    onModeChange = std::move(onChangeMode);
    // Stored before SetMode, which reads the number of ticked items from the model when it enters
    // PRESENT mode.
    model = std::move(inventoryModel);
    SetMode(newMode, isPresentTraget);
    // Changes of the count in other modes are skipped, as SetMode reads the present value when the
    // picker comes up.
    badge = model->PresentItemCount().Subscribe(this, [this](int count) {
        if (mode == Mode::PRESENT)
            UpdateButtonBadge(count);
    });
}

void InventoryLayer::SetMode(Inventory::Mode newMode, bool isPresentTraget)
{
    // A repeated mode ends here, so isPresentTraget counts only together with a change of mode.
    // OnChangeCategory sets the top at other times.
    if (newMode == mode)
        return;
    mode = newMode;
    presentFooterObject->SetActive(mode == Mode::PRESENT);
    RectTransform& list = listLayout->Rectangle();
    // Room for the wish header is taken from the top: with a default of -200 and a
    // wishHeaderHeight of 60 the offset becomes -260.
    list.SetOffsetMax({list.OffsetMax().x, defaultOffsetMaxY - (isPresentTraget ? wishHeaderHeight : 0)});
    if (mode == Mode::PRESENT) {
        // Raises the list's lower edge by the footer's height, so the last row does not end up
        // behind it. Other modes set the edge back to 0.
        list.SetOffsetMin({list.OffsetMin().x, presentFooterObject->Height()});
        if (model)
            UpdateButtonBadge(model->PresentItemCount().Value());
        return;
    }
    list.SetOffsetMin({list.OffsetMin().x, 0});
    // The island's creatures keep quiet while the player looks through the belongings.
    if (mode == Mode::NORMAL && !mutedCreatureSounds) {
        SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
        // Remembered for OnClose, which undoes the muting. A later change of mode does not, and
        // the flag also keeps a return to NORMAL from muting twice.
        mutedCreatureSounds = true;
    }
}

void InventoryLayer::UpdateButtonBadge(int count)
{
    // The first number is what is ticked, the second the limit at which OnCheckItem refuses more.
    selectCount->SetText(Localize("選択中:<color=#684B09>{0}/{1}</color>", count, PresentDefine::MAX_ITEMNUM));
}

void InventoryLayer::OnChangeCategory(bool isPresentTraget, bool headerSpace)
{
    // A positive result moves the list's top up, a negative one moves it down. With a headerHeight
    // of 80 and a wishHeaderHeight of 60, both flags give 20, the wish header alone gives -60, and
    // neither gives 0.
    SetListTop((headerSpace ? headerHeight : 0) - (isPresentTraget ? wishHeaderHeight : 0));
}

void InventoryLayer::SetListTop(float delta)
{
    RectTransform& list = listLayout->Rectangle();
    // Counted from the measured default and not from the present edge, so repeated calls do not
    // add up.
    list.SetOffsetMax({list.OffsetMax().x, defaultOffsetMaxY + delta});
}

void InventoryLayer::SetSortName(Filter::SortType sortType)
{
    Filter::ShowSortOrder(
        sortType,
        LocalizeManager::Instance().GetFromPath(Filter::Define::SortTypeName(sortType), Filter::Define::FileName),
        *sortName, *ascIcon, *descIcon);
}

void InventoryLayer::UpdateFilterButton(bool on)
{
    filterOnObject->SetActive(on);
}

// The first notice of a picker

void InventoryPresentNotifyPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(bodyPresentText, notePresentTargetText, bodyTradeText, noteTradeTargetText, bodyMyShopText, noteMyShopText,
           noteFruitPresent, noteFruitTrade, okButton);
}

Task<> InventoryPresentNotifyPopupLayer::OnOpen()
{
    okButton->SetOnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

void InventoryPresentNotifyPopupLayer::SetupNotify(PopupType kind, bool isTarget)
{
    // Each text is switched on or off on every call, so nothing stays from an earlier kind.
    // isTarget matters for presents and trades only.
    bodyPresentText->SetActive(kind == PopupType::Present);
    noteFruitPresent->SetActive(kind == PopupType::Present);
    notePresentTargetText->SetActive(kind == PopupType::Present && isTarget);
    bodyTradeText->SetActive(kind == PopupType::Trade);
    noteFruitTrade->SetActive(kind == PopupType::Trade);
    noteTradeTargetText->SetActive(kind == PopupType::Trade && isTarget);
    bodyMyShopText->SetActive(kind == PopupType::MyShop);
    noteMyShopText->SetActive(kind == PopupType::MyShop);
}

void InventoryPresentNotifyPopupLayer::SetupTexts(PopupType kind, const std::string& body, const std::string& note)
{
    if (kind != PopupType::MyShop)
        return;
    // An empty text keeps the wording the popup already has. Showing the two texts is left to
    // SetupNotify.
    if (!body.empty())
        bodyMyShopText->SetText(body);
    if (!note.empty())
        noteMyShopText->SetText(note);
}

// The list's rules

InventoryListHandler::InventoryListHandler(Ref<InventoryModel> inventoryModel, Ref<InventoryListLayout> layout)
    : model(std::move(inventoryModel)), listLayout(layout)
{}

void InventoryListHandler::Setup(Actions given)
{
    // Stored first, because the layout is given two of these callbacks below. Taps on items go
    // straight to the owner's callback, while ticks pass through OnCheckItem.
    actions = std::move(given);
    if (const Ref<InventoryListLayout> layout = listLayout.Lock())
        layout->Setup({this, [this](int index) { return GetCellData(index); }},
                      {this, [this](int useCount, int stock) { return GetCellLabel(useCount, stock); }},
                      actions.getUseCount, actions.onSelectItem,
                      {this, [this](const std::string& itemId, bool select) { OnCheckItem(itemId, select); }});
}

void InventoryListHandler::ShowCategoryList(SubCategory category)
{
    // Choosing the shown category again keeps the list and its scroll position. UpdateCategoryList
    // is the way to reload it.
    if (category == SubCategory::None || category == currentSubCategory)
        return;
    // The position belongs to the category being left, so it is saved before currentSubCategory
    // changes. While that is None there is no list to remember.
    if (const Ref<InventoryListLayout> layout = listLayout.Lock(); layout && currentSubCategory != SubCategory::None)
        model->SaveScrollPos(currentSubCategory, layout->GetCurrentScrollPosY());
    currentSubCategory = category;
    UpdateList(model->GetScrollPos(category));
}

void InventoryListHandler::UpdateList(float position)
{
    // Replaced before the layout is updated: the cells ask GetCellData by index during the update,
    // so the count and the items must come from the same list.
    source = model->GetOwnUserItem(currentSubCategory);
    if (const Ref<InventoryListLayout> layout = listLayout.Lock())
        layout->UpdateList(static_cast<int>(source.size()), position);
}

void InventoryListHandler::UpdateListElement()
{
    // Fetched anew, since the cells take their marks from these items.
    source = model->GetOwnUserItem(currentSubCategory);
    if (const Ref<InventoryListLayout> layout = listLayout.Lock())
        layout->UpdateListElement(static_cast<int>(source.size()));
}

void InventoryListHandler::UpdateCategoryList(bool clear)
{
    const Ref<InventoryListLayout> layout = listLayout.Lock();
    if (!layout)
        return;
    float position = layout->GetCurrentScrollPosY();
    // Clearing resets the stored position as well as the one used now. Otherwise the list is
    // reloaded where it stands.
    if (clear) {
        model->SaveScrollPos(currentSubCategory, 0);
        position = 0;
    }
    UpdateList(position);
}

CellItemData InventoryListHandler::GetCellData(int index) const
{
    // With 5 items the indexes 0 to 4 are answered. Others get empty data, which makes UpdateData
    // hide the cell.
    if (index >= 0 && index < static_cast<int>(source.size()))
        return source[index];
    return {};
}

std::string InventoryListHandler::GetCellLabel(int useCount, int stock) const
{
    // Creatures' clothes tell how many are free of the ones held.
    if (currentSubCategory == SubCategory::POMLET_ALL)
        return Format("{0}/{1}", stock - useCount, stock);
    return Format("x{0}", stock);
}

void InventoryListHandler::OnCheckItem(const std::string& itemId, bool select)
{
    if (model->Mode() != Mode::PRESENT)
        return;
    // A missing callback counts as nothing in use, nothing held and not locked.
    const int useCount = actions.getUseCount ? actions.getUseCount(itemId) : 0;
    const int stock = actions.getOwnCount ? actions.getOwnCount(itemId) : 0;
    const bool locked = actions.getOwnIsLock && actions.getOwnIsLock(itemId);
    if (select) {
        // The refusals have an order, and the first that applies is the only one told: a full
        // selection, then a locked item, then clothes that are all worn. Each returns before the
        // model is touched.
        if (model->PresentItemCount().Value() >= PresentDefine::MAX_ITEMNUM) {
            if (actions.onPresentMaxWarning)
                actions.onPresentMaxWarning();
            return;
        }
        if (locked) {
            if (actions.onCheckItemUnlock)
                actions.onCheckItemUnlock(itemId);
            return;
        }
        // With 2 held and 2 in use no piece is free and the tick is refused; with 1 in use it goes
        // through. Outside POMLET_ALL the use count does not matter.
        if (useCount >= stock && model->SubCategory() == SubCategory::POMLET_ALL) {
            if (actions.onPomletWearingAllWarning)
                actions.onPomletWearingAllWarning(itemId, false);
            return;
        }
        model->AddPresentItem(itemId);
    } else {
        // Taking a tick away has no conditions, so it also works when the selection is full or the
        // item is locked.
        model->RemovePresentItem(itemId);
    }
    // Reached only after an item was added or removed. The cells do not change their own frames,
    // so this refresh makes the tick visible.
    UpdateListElement();
}

} // namespace Verant::Pomlet::Inventory
