#include "app/giftcatalog/FruitMultiSelectionConfirmPopupLayer.h"

#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FruitMultiSelectionConfirmLayoutItem);
REGISTER_COMPONENT(FruitMultiSelectionConfirmLayout);
REGISTER_COMPONENT(FruitMultiSelectionConfirmPopupLayer);

namespace {

constexpr float SlideBackSeconds = 0.3F;

} // namespace

// A row.

void FruitMultiSelectionConfirmLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(bgButton, itemName, rewardItem);
}

void FruitMultiSelectionConfirmLayoutItem::Initialize(std::function<const FruitConfirmLayoutItemData*(int)> element,
                                                      Callback<void(const FruitConfirmLayoutItemData&)> tap)
{
    getElement = std::move(element);
    onTap = std::move(tap);
    bgButton->SetOnClick(this, [this] {
        const FruitConfirmLayoutItemData* row = getElement ? getElement(currentIndex) : nullptr;
        if (row && onTap)
            onTap(*row);
    });
}

bool FruitMultiSelectionConfirmLayoutItem::UpdateData(int index)
{
    currentIndex = index;
    const FruitConfirmLayoutItemData* row = getElement ? getElement(index) : nullptr;
    if (!row)
        return true;
    itemName->SetText(Format("{0} x{1}", row->itemMst ? row->itemMst->name() : std::string("?"), row->qty));
    rewardItem->Setup(row->itemMst.Get(), IconSize::S);
    rewardItem->SetAmount(row->orderUnit);
    return true;
}

// The list.

void FruitMultiSelectionConfirmLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void FruitMultiSelectionConfirmLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void FruitMultiSelectionConfirmLayout::Setup(FruitConfirmList rows,
                                             Callback<void(const FruitConfirmLayoutItemData&)> tap)
{
    onTap = std::move(tap);
    List().Bind(cellTemplate, this, [this](FruitMultiSelectionConfirmLayoutItem& cell, int index) {
        cell.Initialize(
            [this](int at) {
                return at >= 0 && at < static_cast<int>(source.size()) ? &source[static_cast<std::size_t>(at)]
                                                                       : nullptr;
            },
            onTap);
        cell.UpdateData(index);
    });
    UpdateSource(std::move(rows));
}

void FruitMultiSelectionConfirmLayout::UpdateSource(FruitConfirmList rows)
{
    source = std::move(rows);
    List().ForceUpdate(static_cast<int>(source.size()));
}

void FruitMultiSelectionConfirmLayout::OnChangeEffectiveScroll(bool effective)
{
    Trellis::LayoutGroupScrollRect::OnChangeEffectiveScroll(effective);
    if (effective)
        return;
    // Everything fits: the list goes back to its top.
    const float x = ScrollRect().Offset().x;
    Tweens::Value(
        this, ScrollRect().Offset().y, 0.0F, SlideBackSeconds, [this, x](float y) { ScrollRect().SetOffset({x, y}); },
        Ease::OutQuart);
}

// The popup.

void FruitMultiSelectionConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(listLayout, cancelButton, okButton);
}

void FruitMultiSelectionConfirmPopupLayer::Setup(Callback<void(const FruitConfirmLayoutItemData&)> tapItem,
                                                 Callback<> ok, Callback<> cancel)
{
    onTapItem = std::move(tapItem);
    onOk = std::move(ok);
    onCancel = std::move(cancel);
    listLayout->Setup({}, {this, [this](const FruitConfirmLayoutItemData& row) {
                               if (onTapItem)
                                   onTapItem(row);
                           }});
}

Task<> FruitMultiSelectionConfirmPopupLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    cancelButton->SetOnClick(this, [this] { OnClickCancel(); });
    okButton->SetOnClick(this, [this] { OnClickOk(); });
}

void FruitMultiSelectionConfirmPopupLayer::OnBack(BackReason)
{
    // At once, also while the popup still opens.
    OnClickCancel();
}

void FruitMultiSelectionConfirmPopupLayer::OnClickOk()
{
    if (std::exchange(answered, true))
        return;
    if (onOk)
        onOk();
    Close();
}

void FruitMultiSelectionConfirmPopupLayer::OnClickCancel()
{
    if (std::exchange(answered, true))
        return;
    if (onCancel)
        onCancel();
    Close();
}

} // namespace Verant::Pomlet
