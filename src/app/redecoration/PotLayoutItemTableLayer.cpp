#include "app/redecoration/PotLayoutItemTableLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RedecoItem);
REGISTER_COMPONENT(RedecoCoordItem);
REGISTER_COMPONENT(PotLayoutItemTableLayer);

namespace {

/// The thumbnail's box is four times the picture shown: it shows at a quarter, and grows by a twentieth and settles
/// whenever the cell shows an item.
constexpr float ThumbnailScale = 0.25f;
constexpr float ThumbnailPopScale = 0.2625f;
constexpr float ThumbnailPopSeconds = 0.1f;

} // namespace

void RedecoItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(stockLabel, selectFrame, newBadge);
}

void RedecoItem::Initilize(Element element, Callback<void(const std::string&)> onSelect,
                           std::function<bool(const std::string&)> equipped, bool showNewBadge)
{
    getElement = std::move(element);
    onSelectItem = std::move(onSelect);
    isEquiped = std::move(equipped);
    showNewItemBadge = showNewBadge;
}

bool RedecoItem::UpdateData(int index)
{
    PotLayout::DisplayItem* item = getElement ? getElement(index) : nullptr;
    currentIndex = item ? index : -1;
    if (!item) {
        GetNode().SetActive(false);
        return false;
    }
    GetNode().SetActive(true);
    GetNode().SetName(item->id);
    Setup(item->id, item->type, item->category, item->rarity, item->attribute, onSelectItem,
          {.setNativeSize = false, .thumbnailSize = IconSize::S});
    if (RectTransform* thumbnail = ThumbRectTransform()) {
        Node& node = thumbnail->GetNode();
        Tweens::Kill(node);
        node.SetLocalScale(Vec3(ThumbnailScale));
        Tweens::NewSequence()
            .Append(Tweens::Scale(node, ThumbnailPopScale, ThumbnailPopSeconds))
            .Append(Tweens::Scale(node, ThumbnailScale, ThumbnailPopSeconds))
            .BoundTo(node);
    }
    UpdateInfo(item->haveCount, item->equipped, item->enableFrame, item->isNew);
    return true;
}

void RedecoItem::UpdateInfo(int haveCount, bool equipped, bool enableFrame, bool isNew)
{
    stockLabel->SetText(Format("×{0}", haveCount));
    selectFrame->SetActive(equipped && enableFrame);
    newBadge->SetActive(isNew && showNewItemBadge);
}

void RedecoItem::UpdateSelect()
{
    PotLayout::DisplayItem* item = getElement && currentIndex >= 0 ? getElement(currentIndex) : nullptr;
    if (!item)
        return;
    item->equipped = isEquiped && isEquiped(item->id);
    UpdateInfo(item->haveCount, item->equipped, item->enableFrame, item->isNew);
}

void RedecoCoordItem::Describe(Fields& fields)
{
    FIELDS(selectButton, coordIcon, deleteButton);
}

void RedecoCoordItem::Show(const PotLayout::DisplayItem& item, Callback<> onSelect, Callback<> onDelete)
{
    GetNode().SetName(item.id);
    coordIcon->SetTextureAsync(item.coordThumbUrl);
    deleteButton->SetActive(item.isDeleteMode);
    selectButton->OnClick(std::move(onSelect));
    deleteButton->OnClick(std::move(onDelete));
}

void PotLayoutItemTableLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(grid, itemTemplate, coordTemplate, itemName, coordCountText, noItemIcon, panel);
}

Task<> PotLayoutItemTableLayer::OnOpen()
{
    const auto rectangle = panel->Get<RectTransform>();
    contentHeight.SetValue(rectangle ? rectangle->ScreenBounds().Max().y : 0);
    co_await AbstractSubLayer::OnOpen();
    if (rectangle)
        contentHeight.SetValue(rectangle->ScreenBounds().Max().y);
}

void PotLayoutItemTableLayer::Setup(bool showNewBadge)
{
    showNewItemBadge = showNewBadge;
    itemTemplate->SetActive(false);
    coordTemplate->SetActive(false);
    UpdateList({}, 0, false);
}

void PotLayoutItemTableLayer::SetDelegate(Delegate given)
{
    delegate = std::move(given);
}

void PotLayoutItemTableLayer::UpdateList(std::vector<PotLayout::DisplayItem> list, int coordLimit, bool isCoordinate)
{
    items = std::move(list);
    itemCells.clear();
    for (const auto& child : std::vector(grid->Children())) {
        if (child.Get() != &itemTemplate->GetNode() && child.Get() != &coordTemplate->GetNode())
            child->Destroy();
    }
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        const PotLayout::DisplayItem& item = items[index];
        if (isCoordinate) {
            const auto cell = Instantiate(coordTemplate, grid);
            cell->SetActive(true);
            const auto info = item.equipItemInfo;
            cell->Show(item,
                       {this,
                        [this, info] {
                            if (info && delegate.onSelectCoord)
                                delegate.onSelectCoord(*info);
                        }},
                       {this, [this, id = item.id, url = item.coordThumbUrl] {
                            if (delegate.onDeleteCoord)
                                delegate.onDeleteCoord(id, url);
                        }});
        } else {
            const auto cell = Instantiate(itemTemplate, grid);
            cell->Initilize(
                [this](int at) { return at >= 0 && at < static_cast<int>(items.size()) ? &items[at] : nullptr; },
                delegate.onSelectItem, delegate.isEquipped, showNewItemBadge);
            cell->UpdateData(index);
            itemCells.push_back(cell);
        }
    }
    noItemIcon->SetActive(items.empty());
    itemName->SetActive(!isCoordinate);
    coordCountText->SetActive(isCoordinate);
    if (isCoordinate)
        coordCountText->SetText(Localize("保存可能数 {0}/{1}", static_cast<int>(items.size()), coordLimit));
}

void PotLayoutItemTableLayer::SetLayerShow(bool show)
{
    const auto rectangle = panel->Get<RectTransform>();
    if (!rectangle)
        return;
    Tweens::Kill(panel);
    if (!defaultAnchoredPosition)
        defaultAnchoredPosition = rectangle->AnchoredPosition();
    const Vec2 shown = *defaultAnchoredPosition;
    const Vec2 target = show ? shown : shown - Vec2(0, rectangle->ScreenBounds().height);
    Tweens::Slide(panel, target, show ? InTransitionDuration() : OutTransitionDuration(), Ease::OutSine);
    Tweens::FadeGroup(panel, show ? 1.0f : 0.0f, show ? InTransitionDuration() : OutTransitionDuration());
}

void PotLayoutItemTableLayer::UpdateItemName(const std::string& name)
{
    itemName->SetText(name);
}

void PotLayoutItemTableLayer::UpdateSelect()
{
    for (auto& item : items)
        item.equipped = delegate.isEquipped && delegate.isEquipped(item.id);
    for (const auto& cell : itemCells) {
        if (cell)
            cell->UpdateSelect();
    }
}

} // namespace Verant::Pomlet
