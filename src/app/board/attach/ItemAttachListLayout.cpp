#include "app/board/attach/ItemAttachListLayout.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "bbs/bbs.pb.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "framework/list/LayoutGroupGrid.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemAttachCell);
REGISTER_COMPONENT(ItemAttachLayoutItem);
REGISTER_COMPONENT(ItemAttachListLayout);

namespace {

bool Has(ItemListShowFlag flags, ItemListShowFlag flag)
{
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

} // namespace

// A cell

void ItemAttachCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(stockLabel, wishlistButton, privateButton, wishGraphic, privateGraphic, disableObject, flameImage);
}

void ItemAttachCell::OnCreate()
{
    ItemCell::OnCreate();
    wishlistButton->OnClick(this, [this] {
        wishGraphic->Toggle();
        if (actions.onCheckWish)
            actions.onCheckWish(currentItem.IdForWish, wishGraphic->Flag());
    });
    // The picture shows "public": on after a tap means the item was on the private list before it.
    privateButton->OnClick(this, [this] {
        privateGraphic->Toggle();
        if (actions.onCheckPrivate)
            actions.onCheckPrivate(currentItem.IdForWish, privateGraphic->Flag());
    });
}

void ItemAttachCell::OnSelect()
{
    if (actions.onSelectItem && currentItem.Item)
        actions.onSelectItem(currentItem);
    OnFrame();
}

void ItemAttachCell::OnFrame()
{
    // The pick runs first, so the frame follows the selection: refused at the limit, it stays hidden.
    if (actions.getSelectItem && !actions.getSelectItem()) {
        flameImage->SetActive(false);
        return;
    }
    flameImage->SetActive(!flameImage->IsActiveSelf());
}

void ItemAttachCell::Setup(const AttachlistItemData& item, const ItemAttachCellActions& given)
{
    currentItem = item;
    actions = given;
    const ::master::ClientItemMst& master = *item.Master;
    const std::string& id = item.Item->id();
    GetNode().SetName(id);

    bool picked = false;
    if (actions.getAttachItem) {
        const std::vector<::bbs::BbsItemInfo> chosen = actions.getAttachItem();
        picked = std::ranges::any_of(chosen, [&](const ::bbs::BbsItemInfo& info) { return info.item_id() == id; });
    }
    flameImage->SetActive(picked);

    ItemCell::Setup(master, {}, {.setNativeSize = true, .isAllRarity = false, .thumbnailSize = IconSize::S});
    if (Has(item.ShowFlag, ItemListShowFlag::HavingCount) && actions.getCellLabel) {
        const int used = actions.getUseCount ? actions.getUseCount(id) : 0;
        stockLabel->SetText(
            actions.getCellLabel(used, item.Item->stock(), master.category() == ::item_enum::pomlet_fashion));
    } else {
        stockLabel->SetText("");
    }

    // The marks that the list offers: wishes on another player's items and on the wish list, the private mark on
    // the player's own duplicates.
    wishlistButton->GetNode().SetActive(Has(item.ShowFlag, ItemListShowFlag::WishButton));
    privateButton->GetNode().SetActive(Has(item.ShowFlag, ItemListShowFlag::PrivateButton));
    wishObserver = item.Wished->Subscribe(this, [this](bool wished) { wishGraphic->SetFlag(wished); });
    wishGraphic->SetFlag(item.Wished->Value());
    privateObserver = item.Privated->Subscribe(this, [this](bool hidden) { privateGraphic->SetFlag(!hidden); });
    privateGraphic->SetFlag(!item.Privated->Value());
    disableObject->SetActive(item.Item->stock() == 0);
}

// A row

void ItemAttachLayoutItem::Describe(Fields& fields)
{
    FIELDS(cell);
}

void ItemAttachLayoutItem::Initilize(GetCellData cellData, ItemAttachCellActions given)
{
    getCellData = std::move(cellData);
    actions = std::move(given);
}

bool ItemAttachLayoutItem::UpdateData(int index)
{
    const ItemAttachListLayoutItemInfo* row = getCellData ? getCellData(index) : nullptr;
    if (!row || row->Items.empty())
        return false;
    cell->Setup(row->Items.front(), actions);
    return true;
}

// The grid

void ItemAttachListLayout::Describe(Fields& fields)
{
    FIELDS(singleTemplate, noItemIcon);
}

void ItemAttachListLayout::Setup(ItemAttachCellActions given)
{
    actions = std::move(given);
    singleTemplate->GetNode().SetActive(false);
    noItemIcon->SetActive(false);
    ScrollView& view = ScrollRect();
    const Ref<RectTransform> window(view.Rectangle());
    const Vec2 size = singleTemplate->Rectangle().Size();
    const auto direction =
        view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal : Trellis::LayoutGroup::Scroll::Vertical;
    if (auto* grid = dynamic_cast<Trellis::LayoutGroupGrid*>(&List()))
        grid->ApplyPaddingForScreenSize(direction, window, size);
    List().Initialize(direction, window, 0, size, {this, [this] { return Create(); }});
}

Ref<UiComponent> ItemAttachListLayout::Create()
{
    const Ref<ItemAttachLayoutItem> row = Instantiate(singleTemplate, Ref<Node>(List().GetNode()));
    row->Initilize({this, [this](int index) { return GetData(index); }}, actions);
    return row;
}

const ItemAttachListLayoutItemInfo* ItemAttachListLayout::GetData(int index) const
{
    return index >= 0 && index < std::ssize(source) ? &source[static_cast<std::size_t>(index)] : nullptr;
}

void ItemAttachListLayout::UpdateSource(bool, std::vector<ItemAttachListLayoutItemInfo> rows)
{
    // The picker lists single items only, so the one row template serves every list.
    source = std::move(rows);
    List().ForceUpdate(static_cast<int>(source.size()));
    noItemIcon->SetActive(source.empty());
    ScrollToTopSoon().Forget();
}

Task<> ItemAttachListLayout::ScrollToTopSoon()
{
    co_await NextFrame(Lifetime());
    ScrollRect().ScrollToTop();
}

void ItemAttachListLayout::Refresh()
{
    List().ForceUpdate(static_cast<int>(source.size()));
}

void ItemAttachListLayout::ClearList()
{
    List().ForceUpdate(0);
}

} // namespace Verant::Pomlet
