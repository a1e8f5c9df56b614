/*
 * Shows either items or saved layouts in one scrolling grid, on a panel that can slide out of
 * sight. The panel forwards lists and callbacks to the grid, which owns the entries; cells reach
 * them by index through a lookup. Switching between the two kinds rebuilds the cells, while a new
 * list of the same kind only refills them. A change of what is equipped goes through UpdateSelect,
 * which marks the entries and then signals the item cells. The panel also publishes the height of
 * its top edge as it moves.
 */
#include "app/redecoration/PotLayoutItemTableLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RedecoItem);
REGISTER_COMPONENT(RedecoCoordItem);
REGISTER_COMPONENT(RedecorateLayout);
REGISTER_COMPONENT(PotLayoutItemTableLayer);

namespace {

/// The thumbnail's box is four times the picture shown: it shows at a quarter.
constexpr float ThumbnailScale = 0.25f;
/// How long a list that has come to fit takes to slide back to its top.
constexpr float ResetScrollSeconds = 0.3f;

} // namespace

// An item

void RedecoItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(stockLabel, selectFrame, newBadge);
}

void RedecoItem::Initilize(PotLayout::GetElement getElement, PotLayout::SelectItem onSelect,
                           PotLayout::IsEquiped equipped, bool showNewBadge)
{
    element = Trellis::ListElement<PotLayout::DisplayItem>(std::move(getElement));
    onSelectItem = std::move(onSelect);
    isEquiped = std::move(equipped);
    showNewItemBadge = showNewBadge;
}

bool RedecoItem::UpdateData(int index)
{
    PotLayout::DisplayItem* item = element.Show(GetNode(), index);
    if (!item)
        return false;
    Setup(item->id, item->type, item->category, item->rarity, item->attribute, onSelectItem,
          {.setNativeSize = false, .thumbnailSize = IconSize::S});
    PopThumbnail(ThumbnailScale);
    UpdateInfo(item->haveCount, item->equipped, item->enableFrame, item->isNew);
    return true;
}

void RedecoItem::UpdateInfo(int haveCount, bool equipped, bool enableFrame, bool isNew)
{
    stockLabel->SetText(Format("×{0}", haveCount));
    // Both marks need two conditions: an equipped item shows its frame only if its entry allows
    // frames, and a new one its badge only if the grid was set up with badges.
    selectFrame->SetActive(equipped && enableFrame);
    newBadge->SetActive(isNew && showNewItemBadge);
}

void RedecoItem::UpdateSelect()
{
    PotLayout::DisplayItem* item = element.Current();
    if (!item)
        return;
    // The answer is written back into the grid's entry, and only count, frame and badge are
    // redrawn; the picture is not set up again. With no isEquiped function the item counts as not
    // equipped.
    item->equipped = isEquiped && isEquiped(item->id);
    UpdateInfo(item->haveCount, item->equipped, item->enableFrame, item->isNew);
}

// A saved layout

void RedecoCoordItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectButton, coordIcon, deleteButton, frameObject, coordErrorTexture);
}

void RedecoCoordItem::Initilize(PotLayout::GetElement getElement, PotLayout::SelectCoord onSelect,
                                PotLayout::DeleteCoord onDelete)
{
    element = Trellis::ListElement<PotLayout::DisplayItem>(std::move(getElement));
    onSelectCoord = std::move(onSelect);
    onDeleteCoord = std::move(onDelete);
    // The entry is looked up at the tap, so a reused cell acts on the layout it shows at that
    // moment. An entry without equipItemInfo cannot be selected, though it can still be deleted.
    selectButton->SetOnClick(this, [this] {
        const PotLayout::DisplayItem* item = element.Current();
        if (item && item->equipItemInfo && onSelectCoord)
            onSelectCoord(*item->equipItemInfo);
    });
    deleteButton->SetOnClick(this, [this] {
        const PotLayout::DisplayItem* item = element.Current();
        if (item && onDeleteCoord)
            onDeleteCoord(item->id, item->coordThumbUrl);
    });
}

bool RedecoCoordItem::UpdateData(int index)
{
    const PotLayout::DisplayItem* item = element.Show(GetNode(), index);
    if (!item)
        return false;
    coordIcon->SetActive(true);
    coordIcon->SetErrorTexture(coordErrorTexture);
    coordIcon->SetTextureAsync(item->coordThumbUrl, 0, true, {this, [this] { FillCell(); }});
    // Until the picture comes, or when it cannot, the error picture fills the cell the same way.
    FillCell();
    deleteButton->SetActive(item->isDeleteMode);
    frameObject->SetActive(item->isDeleteMode);
    return true;
}

void RedecoCoordItem::FillCell()
{
    // The picture keeps its own size and is scaled to cover the cell's picture area, whatever size it came in.
    const Texture* texture = coordIcon->GetTexture().Get();
    const Ref<Node> parent = coordIcon->GetNode().Parent();
    RectTransform* area = parent ? parent->Get<RectTransform>().Get() : nullptr;
    // Leaves size and scale alone until there is a picture and an area to fit it to; the size
    // check also keeps the divisions below from dividing by zero.
    if (!texture || !area || texture->Width() <= 0 || texture->Height() <= 0)
        return;
    coordIcon->Rectangle().SetSizeDelta(texture->Size());
    const Vec2 cell = area->Size();
    // Each axis has its own scale, so the picture fills the area exactly and may change its
    // proportions: 400 by 400 in an area of 200 by 100 gets 0.5 and 0.25.
    coordIcon->GetNode().SetLocalScale(Vec3(cell.x / texture->Width(), cell.y / texture->Height(), 1));
}

// The grid

void RedecorateLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(noItemIcon, itemTemplate, coordTemplate, itemNameText, coordCountText);
    OPTIONAL_FIELDS(emptyForItems, emptyForCoords);
}

void RedecorateLayout::Setup(std::vector<PotLayout::DisplayItem> list, bool showNewBadge)
{
    source = std::move(list);
    showNewItemBadge = showNewBadge;
    itemTemplate->SetActive(false);
    coordTemplate->SetActive(false);
    ShowLabels(0);
    Relayout();
}

void RedecorateLayout::SetDelegate(PotLayout::SelectItem selectItem, PotLayout::IsEquiped equiped,
                                   PotLayout::SelectCoord selectCoord, PotLayout::DeleteCoord deleteCoord)
{
    // Cells copy these functions in Create, so a delegate set later reaches only cells created
    // after it.
    onSelectItem = std::move(selectItem);
    isEquiped = std::move(equiped);
    onSelectCoord = std::move(selectCoord);
    onDeleteCoord = std::move(deleteCoord);
}

void RedecorateLayout::UpdateSource(std::vector<PotLayout::DisplayItem> list, int coordLimit, bool coordinate)
{
    source = std::move(list);
    if (coordinate != isCoordinate) {
        // Item and layout cells come from different templates, so the cells are rebuilt. The old
        // item cells' connections are dropped first, and isCoordinate has to change before
        // Relayout because Create picks the template by it.
        updateSelect.Clear();
        isCoordinate = coordinate;
        Relayout();
    } else {
        List().ForceUpdate(static_cast<int>(source.size()));
    }
    ShowLabels(coordLimit);
}

void RedecorateLayout::Relayout()
{
    ScrollView& view = ScrollRect();
    const auto direction =
        view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal : Trellis::LayoutGroup::Scroll::Vertical;
    // Both kinds of cell have the item cell's size, so the columns stand the same in either.
    const Vec2 size = itemTemplate->Rectangle().Size();
    List().InitializeToClear(direction, Ref<RectTransform>(view.Rectangle()), static_cast<int>(source.size()), size,
                             {this, [this] { return Create(); }});
}

void RedecorateLayout::ShowLabels(int coordLimit)
{
    noItemIcon->SetActive(source.empty());
    for (const auto& node : emptyForItems)
        node->SetActive(!isCoordinate);
    for (const auto& node : emptyForCoords)
        node->SetActive(isCoordinate);
    itemNameText->SetActive(!isCoordinate);
    coordCountText->SetActive(isCoordinate);
    // With 3 saved layouts and a limit of 10 the text shows 3/10.
    if (isCoordinate)
        coordCountText->SetText(Localize("保存可能数 {0}/{1}", static_cast<int>(source.size()), coordLimit));
}

void RedecorateLayout::UpdateSelect()
{
    // Entries without a cell at the moment are marked too, so a cell filled later by scrolling
    // shows the right frame. The signal comes after, for the cells in place to redraw.
    for (PotLayout::DisplayItem& item : source)
        item.equipped = isEquiped && isEquiped(item.id);
    updateSelect.Emit();
}

void RedecorateLayout::OnChangeEffectiveScroll(bool effective)
{
    // Scrolling only while the list is longer than its window, as the framework has it; but a list that has come to
    // fit glides back to its top rather than jumping there.
    const Ref<ScrollView> view(&ScrollRect());
    view->SetEnabled(effective);
    if (effective)
        return;
    Tweens::Property(
        view, [view] { return view->Offset().y; }, [view](float y) { view->SetOffset({view->Offset().x, y}); }, 0.0f,
        ResetScrollSeconds, Ease::OutQuart);
}

PotLayout::DisplayItem* RedecorateLayout::Element(int index)
{
    // The pointer leads into source and is valid only until the list is replaced.
    return index >= 0 && index < static_cast<int>(source.size()) ? &source[index] : nullptr;
}

Ref<UiComponent> RedecorateLayout::Create()
{
    // The lookup holds the grid weakly, so a cell that outlives it finds no entry instead of
    // reaching into a destroyed grid.
    auto element = [grid = Weak(this)](int index) { return grid ? grid->Element(index) : nullptr; };
    const Ref<Node> parent(List().GetNode());
    if (isCoordinate) {
        const auto cell = Instantiate(coordTemplate, parent);
        cell->Initilize(element, onSelectCoord, onDeleteCoord);
        return cell;
    }
    const auto cell = Instantiate(itemTemplate, parent);
    cell->Initilize(element, onSelectItem, isEquiped, showNewItemBadge);
    // Only item cells listen, since saved layouts have no equipped mark to redraw. Cells made by a
    // switch back to items connect anew here, after UpdateSource has cleared the old connections.
    updateSelect.Connect(cell.Get(), [cell = Weak(cell)] {
        if (cell)
            cell->UpdateSelect();
    });
    return cell;
}

// The panel

void PotLayoutItemTableLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(listLayout, itemName, contentRectTransform, rectTransform);
}

Task<> PotLayoutItemTableLayer::OnOpen()
{
    SafeAreaExpansionBottom(*rectTransform);
    // Read after the safe-area expansion, so any shift that makes is part of the place
    // SetLayerShow returns to.
    defaultAnchoredPosition = rectTransform->AnchoredPosition();
    const auto top = [panel = Weak(rectTransform)] { return panel ? panel->ScreenBounds().Max().y : 0.0f; };
    // The anchored position serves only as the trigger; the value published is the panel's top on
    // screen, read again at each change. Anything following contentHeightProperty thus moves along
    // with the panel.
    anchoredWatch = Streams::Watch([panel = Weak(rectTransform)] {
                        return panel ? panel->AnchoredPosition().y : 0.0f;
                    }).Subscribe(this, [this, top](float) { contentHeightProperty.SetValue(top()); });
    contentHeightProperty.SetValue(top());
    co_await AbstractSubLayer::OnOpen();
}

void PotLayoutItemTableLayer::Setup(bool showNewItemBadge)
{
    UpdateContentTop(false);
    listLayout->Setup({}, showNewItemBadge);
}

void PotLayoutItemTableLayer::SetDelegate(Delegate delegate)
{
    listLayout->SetDelegate(std::move(delegate.onSelectItem), std::move(delegate.isEquipped),
                            std::move(delegate.onSelectCoord), std::move(delegate.onDeleteCoord));
}

void PotLayoutItemTableLayer::UpdateList(std::vector<PotLayout::DisplayItem> list, int coordLimit, bool isCoordinate)
{
    listLayout->UpdateSource(std::move(list), coordLimit, isCoordinate);
}

void PotLayoutItemTableLayer::UpdateItemName(const std::string& name)
{
    itemName->SetText(name);
}

void PotLayoutItemTableLayer::UpdateSelect()
{
    listLayout->UpdateSelect();
}

void PotLayoutItemTableLayer::UpdateContentTop(bool showSubCategory)
{
    contentRectTransform->SetOffsetMax(
        Vec2(0, showSubCategory ? ContentTopWithSubCategory : ContentTopWithoutSubCategory));
}

// Slides and fades the panel without closing the layer, so the grid and its entries stay as they
// are for the next show.
void PotLayoutItemTableLayer::SetLayerShow(bool show)
{
    // Stops a slide or fade still running, so that showing and hiding in quick succession do not
    // drive the panel at the same time.
    Tweens::Kill(rectTransform->GetNode());
    if (show) {
        Tweens::Slide(rectTransform->GetNode(), defaultAnchoredPosition, InTransitionDuration(), Ease::OutSine);
        Tweens::FadeGroup(rectTransform->GetNode(), 1.0f, InTransitionDuration());
        return;
    }
    defaultAnchoredPosition = rectTransform->AnchoredPosition();
    // The panel goes down by its own height: from y 0 with a height of 600 it ends at y -600.
    const Vec2 hidden = defaultAnchoredPosition - Vec2(0, rectTransform->Size().y);
    Tweens::Slide(rectTransform->GetNode(), hidden, OutTransitionDuration(), Ease::OutSine);
    Tweens::FadeGroup(rectTransform->GetNode(), 0.0f, OutTransitionDuration());
}

} // namespace Verant::Pomlet
