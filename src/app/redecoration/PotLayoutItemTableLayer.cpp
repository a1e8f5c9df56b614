#include "app/redecoration/PotLayoutItemTableLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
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

using enum ::item_type_enum::ItemType;

namespace {

/// A picture for each kind of island item, shown on its cell.
std::string_view IconOf(::item_type_enum::ItemType type)
{
    switch (type) {
    case TREE:
        return "🌳";
    case SKY:
        return "☁️";
    case BASE:
        return "🪨";
    case GROUND:
        return "🌱";
    case RUG:
        return "🧺";
    case FENCE:
        return "🪵";
    case ISLAND_BACK_L:
    case ISLAND_BACK_R:
        return "🌿";
    case ISLAND_FRONT_L:
    case ISLAND_FRONT_R:
        return "🌼";
    case FRONT_L:
    case FRONT_R:
        return "🍃";
    case ORNAMENT:
        return "🪑";
    case FRAME:
        return "🖼️";
    case FILTER:
        return "🎞️";
    case ISLAND_BGM:
    case ISLAND_SOUND_BGM:
        return "🎵";
    case ISLAND_SOUND_ENVIRONMENT:
        return "🔔";
    case BACKGROUND_COLOR:
        return "🎨";
    case ISLAND_RAMBLE:
        return "🐾";
    default:
        return "✨";
    }
}

} // namespace

void RedecoItem::Describe(Fields& fields)
{
    FIELDS(button, icon, nameLabel, stockLabel, selectFrame, newBadge);
}

void RedecoItem::Show(const PotLayout::DisplayItem& item, const std::string& name, bool showNewBadge,
                      Callback<void(const std::string&)> onSelect)
{
    itemId = item.id;
    enableFrame = item.enableFrame;
    GetNode().SetName(item.id);
    icon->SetText(std::string(IconOf(item.type)));
    nameLabel->SetText(name);
    stockLabel->SetText(Format("×{0}", item.haveCount));
    newBadge->SetActive(showNewBadge && item.isNew);
    UpdateSelect(item.equipped);
    button->OnClick(this, [this, onSelect = std::move(onSelect)] {
        if (onSelect)
            onSelect(itemId);
    });
}

void RedecoItem::UpdateSelect(bool equipped)
{
    selectFrame->SetActive(equipped && enableFrame);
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
    for (const auto& item : items) {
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
            cell->SetActive(true);
            cell->Show(item, delegate.nameOf ? delegate.nameOf(item.id) : item.id, showNewItemBadge,
                       delegate.onSelectItem);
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
            cell->UpdateSelect(delegate.isEquipped && delegate.isEquipped(cell->ItemId()));
    }
}

} // namespace Verant::Pomlet
