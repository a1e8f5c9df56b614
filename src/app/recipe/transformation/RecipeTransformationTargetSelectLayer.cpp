/*
 * Shows the player's creatures in a grid of reused cells and passes taps, paging and closing on to
 * callbacks given by the caller. Setup hands the layer its list and actions; the layout keeps its
 * own copy of the list, and cells read entries from it by index when they are filled. Which
 * creature is chosen is not stored here: a cell asks isSelected as it is filled, so a change of
 * choice needs UpdateSelection to redraw.
 */
#include "app/recipe/transformation/RecipeTransformationTargetSelectLayer.h"

#include "app/recipe/RecipeDefines.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

REGISTER_COMPONENT(RecipeTransformationTargetListLayoutItem);
REGISTER_COMPONENT(RecipeTransformationTargetListLayout);
REGISTER_COMPONENT(RecipeTransformationTargetSelectLayer);

void RecipeTransformationTargetListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectedFrame, thumbnail, defaultThumbnail, nameLabel, button, mainBackgroundObject, subBackgroundObject,
           yamiBackgroundObject, stayingIcon);
}

void RecipeTransformationTargetListLayoutItem::Initialize(
    std::function<const RecipeTransformationTargetListData*(int)> element, Callback<void(int)> select,
    std::function<bool(int)> selected)
{
    getElement = std::move(element);
    onSelect = std::move(select);
    isSelected = std::move(selected);
    // The tap reads dataIndex when it happens rather than capturing an index, so a cell refilled
    // for another row reports the row it shows now.
    button->SetOnClick(this, [this] {
        if (onSelect)
            onSelect(dataIndex);
    });
}

bool RecipeTransformationTargetListLayoutItem::UpdateData(int index)
{
    dataIndex = index;
    selectedFrame->SetActive(isSelected && isSelected(index));
    const RecipeTransformationTargetListData* entry = getElement ? getElement(index) : nullptr;
    // An index without an entry still counts as handled: the frame has been set by then, and
    // picture, name and backgrounds stay as they were.
    if (!entry)
        return true;
    // The species icon goes on first and only the load's callback turns it off, so the cell has a
    // picture while the load runs. An empty ThumbUrl starts no load.
    defaultThumbnail->GetNode().SetActive(true);
    defaultThumbnail->SetPomletThumbnailAsync(entry->PomletId, false, IconSize::S);
    if (!entry->ThumbUrl.empty())
        thumbnail->SetTextureAsync(entry->ThumbUrl, false,
                                   Callback<>{this,
                                              [this] {
                                                  thumbnail->GetNode().SetActive(true);
                                                  defaultThumbnail->GetNode().SetActive(false);
                                              }},
                                   false);
    // The creature's own name, as its owner typed it.
    nameLabel->SetText(OthersText(entry->Name));
    // Exactly one background is on. A YAMI creature that is not IN_STORAGE gets the main one,
    // since its category counts only in storage.
    const bool stored = entry->MemberStatus == ::pomlet_enum::IN_STORAGE;
    const bool yami = entry->PomletCategory == ::pomlet_enum::YAMI;
    mainBackgroundObject->SetActive(!stored);
    subBackgroundObject->SetActive(stored && !yami);
    yamiBackgroundObject->SetActive(stored && yami);
    stayingIcon->SetActive(entry->IsStayingHotel);
    return true;
}

void RecipeTransformationTargetListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void RecipeTransformationTargetListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void RecipeTransformationTargetListLayout::Setup(TargetList list, Callback<void(int)> select,
                                                 std::function<bool(int)> selected)
{
    source = std::move(list);
    onSelect = std::move(select);
    isSelected = std::move(selected);
    // Binding sets the callbacks before UpdateData, which needs them to find the entry and the
    // frame. The lookup gives null outside the list, so with 20 entries index 20 gives null; its
    // pointer holds only until source is replaced.
    List().Bind(cellTemplate, this, [this](RecipeTransformationTargetListLayoutItem& cell, int index) {
        cell.Initialize([this](int at) { return at >= 0 && at < Count() ? &source[at] : nullptr; }, onSelect,
                        isSelected);
        cell.UpdateData(index);
    });
    List().ForceUpdate(Count());
}

void RecipeTransformationTargetListLayout::UpdateList(TargetList list)
{
    // Positions may now mean other creatures, so whatever answers isSelected must already go by
    // the new order when this runs.
    source = std::move(list);
    List().ForceUpdate(Count());
}

void RecipeTransformationTargetListLayout::UpdateSelection()
{
    List().ForceUpdate(Count());
}

void RecipeTransformationTargetSelectLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, listLayout, closeButton, transformationRadidivivButton, transformationDozodozazButton,
           transformationRidaduveduzButton, scrollRefresh);
}

void RecipeTransformationTargetSelectLayer::Setup(int medicineType, TargetList list, Actions newActions)
{
    actions = std::move(newActions);
    listLayout->Setup(std::move(list), actions.onSelect, actions.isSelected);
    // A medicineType equal to none of the three constants leaves no button showing.
    transformationRadidivivButton->GetNode().SetActive(medicineType == Radidiviv);
    transformationDozodozazButton->GetNode().SetActive(medicineType == Dozodozaz);
    transformationRidaduveduzButton->GetNode().SetActive(medicineType == Ridaduveduz);
}

void RecipeTransformationTargetSelectLayer::UpdateList(TargetList list)
{
    listLayout->UpdateList(std::move(list));
    scrollRefresh->Reset();
}

void RecipeTransformationTargetSelectLayer::UpdateSelection()
{
    listLayout->UpdateSelection();
}

void RecipeTransformationTargetSelectLayer::SetInteractableTransformationButton(bool interactable)
{
    // All three are switched, shown or not, so this needs no medicine type and can run before or
    // after Setup.
    for (const Ref<Q7Button>& button :
         {transformationRadidivivButton, transformationDozodozazButton, transformationRidaduveduzButton}) {
        // A dimmed button would dim its label too; the veil mutes the colour and leaves the label white.
        const Ref<Node> veil = button->GetNode().FindDescendant("disabledVeil");
        SetSwitchedOn(*button, interactable, OffTap::Refused, veil.Get());
    }
}

Task<> RecipeTransformationTargetSelectLayer::OnOpen()
{
    SafeAreaExpansion(*background);
    if (const Ref<Node> footer = GetNode().FindDescendant("footer"))
        SafeAreaExpansionBottom(*footer->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] { Close(); });
    // These handlers look actions up when they fire, so callbacks from a later Setup are used and
    // an unset one is skipped.
    scrollRefresh->onMore.Connect(this, [this] {
        if (actions.onMore)
            actions.onMore();
    });
    scrollRefresh->onRefresh.Connect(this, [this] {
        if (actions.onReload)
            actions.onReload();
    });
    for (const Ref<Q7Button>& button :
         {transformationRadidivivButton, transformationDozodozazButton, transformationRidaduveduzButton})
        button->SetOnClick(this, [this] {
            if (actions.onTransformation)
                actions.onTransformation();
        });
    co_await AbstractSubLayer::OnOpen();
}

Task<> RecipeTransformationTargetSelectLayer::OnClose(CloseMode mode)
{
    // The callback is taken out before it is called, so it runs at most once per Setup even if
    // closing is entered again from inside it. It runs before the base class's closing.
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
