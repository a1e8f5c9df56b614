/*
 * Shows the park's places as a list of categories, places and fold-out areas, and moves the player
 * to the one confirmed. OpenFromMap loads the map and filters it into plain data, Open adds the
 * layer, and Setup hands the data to the scroll layout, which makes the rows. A chosen row's item
 * travels by value through the select callback to the confirmation popup, and from its move button
 * back through OnConfirm to the callback given by whoever opened the list. Folding stays between a
 * row and the layout and never reaches the layer.
 */
#include "app/park/select/ParkSelectStreetLayer.h"

#include "app/core/IAppHandlers.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/chat/RoadMapMaster.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkRoadMapTypeSpriteHolder);
REGISTER_COMPONENT(ParkSelectStreetCategoryHeader);
REGISTER_COMPONENT(ParkSelectStreetMainItem);
REGISTER_COMPONENT(ParkSelectStreetSubItem);
REGISTER_COMPONENT(ParkSelectStreetScrollLayout);
REGISTER_COMPONENT(ParkSelectStreetLayer);
REGISTER_COMPONENT(ParkSelectStreetConfirmPopupLayer);

// Icons

void ParkRoadMapTypeSpriteHolder::Entry::Describe(Fields& fields)
{
    FIELDS(key, value);
}

void ParkRoadMapTypeSpriteHolder::Describe(Fields& fields)
{
    FIELDS(items, defaultSprite);
}

Ref<Sprite> ParkRoadMapTypeSpriteHolder::Get(const std::string& key) const
{
    for (const Entry& entry : items) {
        if (entry.key == key)
            return entry.value;
    }
    return defaultSprite;
}

// Rows

void ParkSelectStreetCategoryHeader::Describe(Fields& fields)
{
    FIELDS(category);
}

void ParkSelectStreetCategoryHeader::Setup(const std::string& categoryName)
{
    category->SetText(categoryName);
}

void ParkSelectStreetMainItem::Describe(Fields& fields)
{
    FIELDS(titleText, button, closeIconObject, openIconObject, roadMapTypeIcon, roadMapTypeSpriteHolder, badge);
}

void ParkSelectStreetMainItem::Initialize(ParkStreetLayoutItemData item, SelectStreetItem select,
                                          std::function<void(ParkSelectStreetMainItem&)> accordion)
{
    data = std::move(item);
    onSelect = std::move(select);
    onAccordion = std::move(accordion);
    titleText->SetText(data.Name);
    roadMapTypeIcon->SetSprite(roadMapTypeSpriteHolder->Get(data.IconId));
    // Must be set before OnOpen below, which does nothing for a row without areas. Such a row
    // keeps both icons hidden; one with areas starts folded, with closeIconObject showing and
    // openIconObject hidden.
    hasChild = !data.ChildDataList.empty();
    openIconObject->SetActive(hasChild);
    closeIconObject->SetActive(hasChild);
    OnOpen(false);
    button->SetOnClick(this, &ParkSelectStreetMainItem::OnClick);
    SetVisibleBadge(data.HasBadge);
}

void ParkSelectStreetMainItem::OnOpen(bool open)
{
    if (!hasChild)
        return;
    closeIconObject->SetActive(!open);
    openIconObject->SetActive(open);
}

void ParkSelectStreetMainItem::SetVisibleBadge(bool visible)
{
    badge->SetActive(visible);
}

void ParkSelectStreetMainItem::OnClick()
{
    // The badge goes for this look at the list; the server's mark brings it back the next time.
    SetVisibleBadge(false);
    // A place with areas never reaches the confirmation itself; only its area rows do. Its own
    // press just folds or unfolds them.
    if (!hasChild)
        onSelect(data);
    else if (onAccordion)
        onAccordion(*this);
}

void ParkSelectStreetSubItem::Describe(Fields& fields)
{
    FIELDS(titleText, button);
}

void ParkSelectStreetSubItem::Initialize(ParkStreetLayoutItemData item, const SelectStreetItem& onSelect)
{
    titleText->SetText(item.Name);
    // The handler keeps its own copies of the callback and the item, as both parameters are gone
    // when the button is pressed. The name is read before the item is moved away.
    button->SetOnClick(this, [onSelect, item = std::move(item)] { onSelect(item); });
}

// The list

void ParkSelectStreetScrollLayout::Describe(Fields& fields)
{
    FIELDS(content, headerTemplate, mainItemTemplate, subItemTemplate);
}

void ParkSelectStreetScrollLayout::Setup(const std::vector<ParkStreetLayoutCategoryData>& categories,
                                         const SelectStreetItem& onSelect)
{
    // All rows are siblings under this one node, areas included, so the order of creation is their
    // order: a heading, a place, that place's areas, then the next place. Folding therefore has to
    // switch each area row by itself.
    const Ref<Node> parent(content->GetNode());
    for (const ParkStreetLayoutCategoryData& category : categories) {
        const Ref<ParkSelectStreetCategoryHeader> header = Instantiate(headerTemplate, parent);
        header->Setup(category.GroupName);
        header->GetNode().SetActive(true);
        for (const ParkStreetLayoutItemData& item : category.MapDataList) {
            const Ref<ParkSelectStreetMainItem> row = Instantiate(mainItemTemplate, parent);
            row->Initialize(item, onSelect, [this](ParkSelectStreetMainItem& opened) { OnAccordion(opened); });
            row->GetNode().SetActive(true);
            // Made for a place without areas too, where it stays empty; OnAccordion returns early
            // on that. The reference stays valid while later rows are added, because a std::map
            // does not move its entries.
            std::vector<Ref<ParkSelectStreetSubItem>>& subRows = itemObjs[row.Get()];
            for (const ParkStreetLayoutItemData& area : item.ChildDataList) {
                const Ref<ParkSelectStreetSubItem> subRow = Instantiate(subItemTemplate, parent);
                subRow->Initialize(area, onSelect);
                subRow->GetNode().SetActive(false);
                subRows.push_back(subRow);
            }
        }
    }
    // Each copy had its own active state set above, so hiding the templates here leaves the rows
    // as they are.
    headerTemplate->GetNode().SetActive(false);
    mainItemTemplate->GetNode().SetActive(false);
    subItemTemplate->GetNode().SetActive(false);
}

void ParkSelectStreetScrollLayout::OnAccordion(ParkSelectStreetMainItem& row)
{
    const auto found = itemObjs.find(&row);
    if (found == itemObjs.end() || found->second.empty())
        return;
    // The area rows are switched only together, so the first one tells the state of them all. With
    // three folded areas the first is inactive, open becomes true, all three are shown, and the
    // row swaps its icon to match.
    const bool open = !found->second.front()->GetNode().IsActiveSelf();
    for (const Ref<ParkSelectStreetSubItem>& subRow : found->second)
        subRow->GetNode().SetActive(open);
    row.OnOpen(open);
}

// The screen

void ParkSelectStreetLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, currentLocationText, parkSelectStreetScrollLayout);
}

Task<Ref<ParkSelectStreetLayer>> ParkSelectStreetLayer::Open(Ref<ILayerHandler> layers,
                                                             std::vector<ParkStreetLayoutCategoryData> categories,
                                                             MoveStreetBySelectStreet moveStreet, std::string placeName)
{
    // The parameters are taken by value because the coroutine goes on after this wait, when the
    // caller's own arguments may be gone.
    const auto layer =
        co_await layers->AddLayerAsync<ParkSelectStreetLayer>(LayerType::Middle, SubLayerType::ParkSelectStreetLayer);
    layer->Setup(layers, std::move(moveStreet), placeName, categories);
    co_return layer;
}

Task<Ref<ParkSelectStreetLayer>> ParkSelectStreetLayer::OpenFromMap(Ref<IAppHandlers> services, std::string gateId,
                                                                    std::string placeName,
                                                                    MoveStreetBySelectStreet moveStreet)
{
    std::optional<MasterRows<::roadmap::LoadMapGroupInfo>> groups;
    {
        // The block limits the loading hold to the request: it is released before the list is put
        // together and opened, and also when the load fails.
        const auto loading = co_await services->LayerHandler().HoldLoading();
        groups = co_await RoadMapMaster::LoadMaster(Ref<ChatNetworkHandler>(&services->ChatNetwork()));
    }
    // Callers must expect a null layer here. A load that succeeds with no groups is not a failure:
    // the list then opens without rows.
    if (!groups)
        co_return nullptr;
    std::vector<ParkStreetLayoutCategoryData> categories = GetStreetList(*groups, services->LocalData(), gateId);
    co_return co_await Open(Ref<ILayerHandler>(&services->LayerHandler()), std::move(categories), std::move(moveStreet),
                            std::move(placeName));
}

void ParkSelectStreetLayer::Setup(Ref<ILayerHandler> layers, MoveStreetBySelectStreet move,
                                  const std::string& placeName,
                                  const std::vector<ParkStreetLayoutCategoryData>& categories)
{
    layerHandler = layers;
    moveStreet = std::move(move);
    closeButton->SetOnClick(this, [this] { Close(); });
    currentLocationText->SetText(placeName);
    parkSelectStreetScrollLayout->Setup(categories, {this, &ParkSelectStreetLayer::OpenSelectStreetConfirmPopup});
}

Task<> ParkSelectStreetLayer::OnOpen()
{
    // Both nodes are looked up by name and are optional: a layout without one just skips its
    // adjustment. Renaming "header" or "bg" in the layout would silently drop it.
    if (const Ref<Node> header = GetNode().Find("header"))
        SafeAreaExpansionTop(*RectTransform::Of(*header));
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*RectTransform::Of(*background));
    co_await AbstractSubLayer::OnOpen();
}

void ParkSelectStreetLayer::OpenSelectStreetConfirmPopup(ParkStreetLayoutItemData item)
{
    // The select callback returns nothing, so the task is started and let go. The item is moved
    // into the coroutine, which keeps it alive while the popup loads.
    OpenSelectStreetConfirmPopupAsync(std::move(item)).Forget();
}

Task<> ParkSelectStreetLayer::OpenSelectStreetConfirmPopupAsync(ParkStreetLayoutItemData item)
{
    // The strong reference holds the layer handler for as long as the popup is being added. If the
    // handler is already gone, the press has no effect.
    const Ref<ILayerHandler> layers = layerHandler.Lock();
    if (!layers)
        co_return;
    const auto popup = co_await layers->AddLayerAsync<ParkSelectStreetConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::ParkSelectStreetConfirmPopupLayer);
    popup->Setup(std::move(item), {this, &ParkSelectStreetLayer::OnConfirm});
}

void ParkSelectStreetLayer::OnConfirm(ParkStreetLayoutItemData item)
{
    // Neither this method nor the popup's move button closes a layer; they only pass the item on.
    moveStreet(std::move(item));
}

// The confirmation

void ParkSelectStreetConfirmPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, moveButton, thumbnail, nameText, descriptionText, bbsIconObject, roadMapTypeIcon,
           roadMapTypeSpriteHolder);
}

void ParkSelectStreetConfirmPopupLayer::Setup(ParkStreetLayoutItemData item,
                                              Callback<void(ParkStreetLayoutItemData)> onMove)
{
    nameText->SetText(item.Name);
    descriptionText->SetText(item.Description);
    bbsIconObject->SetActive(item.HasBbs);
    // A place without a picture hides the image and starts no load.
    thumbnail->GetNode().SetActive(!item.Thumbnail.empty());
    if (!item.Thumbnail.empty())
        thumbnail->SetTextureAsync(item.Thumbnail, 0, false);
    roadMapTypeIcon->SetSprite(roadMapTypeSpriteHolder->Get(item.IconId));
    // Comes last because it moves the item away, and everything above still reads it. The handler
    // calls onMove with a copy, so a second press passes the same complete item.
    moveButton->SetOnClick(this, [onMove, item = std::move(item)] { onMove(item); });
}

Task<> ParkSelectStreetConfirmPopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
}

} // namespace Verant::Pomlet::Park
