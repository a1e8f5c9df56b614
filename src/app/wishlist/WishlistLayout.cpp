#include "app/wishlist/WishlistLayout.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "framework/list/LayoutGroupGrid.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(WishListItemCell);
REGISTER_COMPONENT(WishlistLayoutItemBundle);
REGISTER_COMPONENT(WishlistLayoutItem);
REGISTER_COMPONENT(WishlistLayout);

namespace {

bool Has(WishlistShowFlag flags, WishlistShowFlag flag)
{
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

} // namespace

// A cell

void WishListItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(stockLabel, wishlistButton, privateButton, wishGraphic, privateGraphic, doubleIcon, disableObject);
}

void WishListItemCell::OnCreate()
{
    ItemCell::OnCreate();
    // The pictures flip at once; from then on they follow the model, which snaps them back after a refusal.
    wishlistButton->OnClick(this, [this] {
        wishGraphic->Toggle();
        if (actions.onCheckWish)
            actions.onCheckWish(currentItem.IdForWish, wishGraphic->Flag());
    });
    privateButton->OnClick(this, [this] {
        privateGraphic->Toggle();
        if (actions.onCheckPrivate)
            actions.onCheckPrivate(currentItem.IdForWish, privateGraphic->Flag());
    });
}

void WishListItemCell::OnSelect()
{
    if (actions.onSelectItem && currentItem.Master)
        actions.onSelectItem(currentItem);
}

void WishListItemCell::Setup(const WishlistItemData& item, const WishlistCellActions& given, bool isLocked)
{
    currentItem = item;
    actions = given;
    const ::master::ClientItemMst& master = *item.Master;
    // Named by the item shown, which for a hair part is not the id that the viewer holds it under.
    GetNode().SetName(master.id());
    ItemCell::Setup(
        master, {},
        {.setNativeSize = true, .isAllRarity = false, .thumbnailSize = IconSize::S, .isLockIconOn = isLocked});
    if (Has(item.ShowFlag, WishlistShowFlag::HavingCount) && actions.getCellLabel) {
        const int used = actions.getUseCount ? actions.getUseCount(item.Item->id()) : 0;
        stockLabel->SetText(
            actions.getCellLabel(used, item.Item->stock(), master.category() == ::item_enum::pomlet_fashion));
    } else {
        stockLabel->SetText("");
    }
    wishlistButton->GetNode().SetActive(Has(item.ShowFlag, WishlistShowFlag::WishButton));
    privateButton->GetNode().SetActive(Has(item.ShowFlag, WishlistShowFlag::PrivateButton));
    wishObserver = item.Wished->Subscribe(this, [this](bool wished) { wishGraphic->SetFlag(wished); });
    wishGraphic->SetFlag(item.Wished->Value());
    // The private button shows "public": on while the item is not on the private list.
    privateObserver = item.Privated->Subscribe(this, [this](bool hidden) { privateGraphic->SetFlag(!hidden); });
    privateGraphic->SetFlag(!item.Privated->Value());
    doubleIcon->SetActive(Has(item.ShowFlag, WishlistShowFlag::DoubleIcon) && master.is_present() &&
                          item.Item->stock() > 1);
    disableObject->SetActive(item.Item->stock() == 0);
}

// A bundle

void WishlistLayoutItemBundle::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
    OPTIONAL_FIELDS(nameLabel);
}

void WishlistLayoutItemBundle::Setup(const WishlistLayoutItemInfo& row, const WishlistCellActions& actions)
{
    if (nameLabel)
        nameLabel->SetActive(false);
    cellTemplate->GetNode().SetActive(false);
    const Ref<Node> parent = cellTemplate->GetNode().Parent();
    // The cells of the previous fill go; the template stays.
    for (const Ref<Node>& child : std::vector<Ref<Node>>(parent->Children()))
        if (child != &cellTemplate->GetNode() && child->Get<WishListItemCell>())
            child->Destroy();
    for (const WishlistItemData& item : row.Items) {
        const Ref<WishListItemCell> cell = Instantiate(cellTemplate, parent);
        cell->GetNode().SetActive(true);
        cell->Setup(item, actions, item.Item->is_locked());
    }
}

// A row

void WishlistLayoutItem::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(bundle, cell);
}

void WishlistLayoutItem::Initilize(GetCellData cellData, WishlistCellActions given)
{
    getCellData = std::move(cellData);
    actions = std::move(given);
}

bool WishlistLayoutItem::UpdateData(int index)
{
    const WishlistLayoutItemInfo* row = getCellData ? getCellData(index) : nullptr;
    if (!row)
        return true;
    if (row->IsBundle) {
        if (bundle)
            bundle->Setup(*row, actions);
    } else if (cell && !row->Items.empty()) {
        cell->Setup(row->Items.front(), actions, row->Items.front().Item->is_locked());
    }
    return true;
}

// The list

void WishlistLayout::Describe(Fields& fields)
{
    FIELDS(singleTemplate, bundleTemplate, noItemIcon);
}

void WishlistLayout::Setup(WishlistCellActions given)
{
    actions = std::move(given);
    singleTemplate->GetNode().SetActive(false);
    bundleTemplate->GetNode().SetActive(false);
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

Ref<UiComponent> WishlistLayout::Create()
{
    const Ref<WishlistLayoutItem> row = Instantiate(CurrentTemplate(), Ref<Node>(List().GetNode()));
    row->Initilize({this, [this](int index) { return GetData(index); }}, actions);
    return row;
}

const WishlistLayoutItemInfo* WishlistLayout::GetData(int index) const
{
    return index >= 0 && index < std::ssize(source) ? &source[static_cast<std::size_t>(index)] : nullptr;
}

void WishlistLayout::UpdateSource(bool bundled, std::vector<WishlistLayoutItemInfo> rows, bool isKeepScroll)
{
    source = std::move(rows);
    const int count = static_cast<int>(source.size());
    if (bundled != isBundle) {
        // Bundle rows are of another size: the list is laid out anew with the other template.
        isBundle = bundled;
        ScrollView& view = ScrollRect();
        const auto direction =
            view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal : Trellis::LayoutGroup::Scroll::Vertical;
        List().InitializeToClear(direction, Ref<RectTransform>(view.Rectangle()), count,
                                 CurrentTemplate()->Rectangle().Size(), {this, [this] { return Create(); }});
    } else {
        List().ForceUpdate(count);
    }
    noItemIcon->SetActive(source.empty());
    if (!isKeepScroll)
        ScrollToTopSoon().Forget();
}

Task<> WishlistLayout::ScrollToTopSoon()
{
    co_await NextFrame(Lifetime());
    ScrollRect().ScrollToTop();
}

void WishlistLayout::Refresh()
{
    List().ForceUpdate(static_cast<int>(source.size()));
}

} // namespace Verant::Pomlet
