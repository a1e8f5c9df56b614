/*
 * Runs the food lists of the care screen: a shared base for cells, skin, buttons and the feeding
 * layer, one list for the player's own creature and one for another player's. SetUp stores the
 * callbacks, makes the drag controller, fills the cells and then opens the feeding layer; OnOpen
 * wires the tabs and the remaining buttons. Later updates reuse the cells by index, so the order
 * of foodItemList has to match the order of the foods. Buttons and cells read the stored actions
 * when tapped, and OnClose uses up the closing ones and takes the feeding layer down too.
 */
#include "app/care/FoodListMenuLayer.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/FeedingInputController.h"
#include "app/care/FeedingLayer.h"
#include "app/core/extensions/AnimatorExtension.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

void FoodListMenuBase::Describe(Fields& fields)
{
    DescribeList(fields, "feedImageParent", "feedImagePrefab");
    FIELDS(foodItem);
    OPTIONAL_FIELDS(foodShopButton, colorCheckerButton, sizeCheckerButton, washButton, pottyButton, satiationBalloon,
                    colorCheckerButtonImage, colorCheckerButtonIcon, sizeCheckerButtonImage, sizeCheckerButtonIcon,
                    foodShopButtonImage, foodShopButtonIcon, tabBgImage, tabUnderLineImage);
}

// Both SetUp methods call this before they fill any cell. InitializeCell needs the handlers and
// the controller made here, and new cells copy the template that the skin has coloured.
void FoodListMenuBase::SetUpCommon(const BioRecordPomletData& data, Actions newActions, FoodListHandlers newHandlers,
                                   const PomletSkinSetting* skin)
{
    actions = std::move(newActions);
    handlers = std::move(newHandlers);
    ShowGauges(data);
    if (washButton)
        washButton->SetOnClick(this, [this] { actions.onWashButtonTapped(); });
    if (pottyButton)
        pottyButton->SetOnClick(this, [this] { actions.onPottyButtonTapped(); });
    if (skin)
        SetSkin(*skin);
    // The controller is tied to this creature's uid for as long as it lives. It has no view until
    // the feeding layer is open; a drag before that shows nothing, because its Init returns
    // without one.
    feedingInputController = Make<FeedingInputController>(data.Uid());
}

bool FoodListMenuBase::IsDraggable() const
{
    // A drag needs an island to drop on, so the park scene and a list without an island controller
    // offer only the give button.
    return !handlers.isParkScene && handlers.islandFeedingController.Lock();
}

Ref<FoodItem> FoodListMenuBase::MakeCell(Callback<> onDisable)
{
    const Ref<FoodItem> cell = Instantiate(foodItem, itemParent);
    cell->SetBalloonParent(balloonLayer);
    // The lists hand the tap on at the moment it comes, so that an action set up later is the one called.
    cell->SetAction({this, [this](const std::string& itemId,
                                  const Ref<const ::item::FeedEffectData>& effect) { actions.onFeed(itemId, effect); }},
                    {this, [this](const std::string& itemId) { actions.itemDetailAction(itemId); }},
                    std::move(onDisable));
    // Appending keeps the index of a new cell equal to that of its food, which ReuseCells and the
    // grey-out in UpdateFoodList count on.
    foodItemList.push_back(cell);
    return cell;
}

void FoodListMenuBase::InitializeCell(FoodItem& cell, const std::optional<ClientFoodData>& data)
{
    // A null receiver switches the cell's drag handler off. The choice is made anew at each fill,
    // so a change of scene takes effect with the next update of the list.
    cell.Initialize(data, IsDraggable() ? Weak<IFoodListInputReceiver>(feedingInputController) : nullptr);
    // ReuseCells hides the old cells before it fills them, so showing the cell is part of filling
    // it.
    cell.GetNode().SetActive(true);
}

// Starts from nothing, for the first fill in SetUp. The list is cleared along with the nodes, so
// that no destroyed cell is found or refilled later.
void FoodListMenuBase::RebuildCells(const FoodList& foods, Callback<> onDisable)
{
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->GetNode().Destroy();
    foodItemList.clear();
    for (const auto& [key, data] : foods)
        InitializeCell(*MakeCell(onDisable), data);
}

// Refills the cells there are and makes only those that are lacking. With 3 cells and 5 foods,
// cells 0 to 2 are refilled and two are made; with 3 cells and 2 foods, the third stays hidden and
// waits for a longer list. A reused cell keeps the onDisable it was made with, since its buttons
// are wired only once.
void FoodListMenuBase::ReuseCells(const FoodList& foods, Callback<> onDisable)
{
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->GetNode().SetActive(false);
    for (std::size_t index = 0; index < foods.size(); ++index) {
        const Ref<FoodItem> cell = index < foodItemList.size() ? foodItemList[index] : MakeCell(onDisable);
        InitializeCell(*cell, foods[index].second);
    }
}

Task<> FoodListMenuBase::OpenFeedingLayer()
{
    // The same conditions as in IsDraggable, plus a handler to add the layer with: where no cell
    // can be dragged, no layer is opened.
    if (!handlers.layerHandler || !handlers.islandFeedingController.Lock() || handlers.isParkScene)
        co_return;
    const Ref<FeedingLayer> layer =
        co_await FeedingLayer::Open(*handlers.layerHandler, feedingInputController, handlers.islandFeedingController);
    // The list may have closed while the layer opened; the layer goes with it.
    if (HasBegunClosing()) {
        layer->Close(CloseMode::Force);
        co_return;
    }
    // Kept so that OnClose can close the layer. A close that comes before this line is dealt with
    // by the check above.
    feedingLayer = layer;
}

Task<> FoodListMenuBase::OnOpen()
{
    backButton->SetOnClick(this, [this] { Close(); });
    // The tab is read at the tap, so the shop opens for the tab selected then.
    if (foodShopButton)
        foodShopButton->SetOnClick(this, [this] { actions.onFoodShopOpen(selectedTabType); });
    if (colorCheckerButton)
        colorCheckerButton->SetOnClick(this, [this] { actions.onColorCheckerOpen(); });
    if (sizeCheckerButton)
        sizeCheckerButton->SetOnClick(this, [this] { actions.onSizeCheckerOpen(); });
    co_await CareListMenuBase::OnOpen();
}

Task<> FoodListMenuBase::OnClose(CloseMode mode)
{
    // Each report runs once, however the list closes; a report may reopen the record.
    std::exchange(actions.onCloseButtonTapped, {})();
    // The exchange empties the member before the old callback runs, so a close that starts from
    // inside the report cannot run it a second time.
    std::exchange(actions.onClose, {})();
    std::exchange(actions.closeHeader, {})();
    // The feeding layer is separate from this one and would stay open above the screen. Once it
    // begins closing, the controller no longer finds a view, and a drop still under way finishes
    // without the picture.
    if (const Ref<FeedingLayer> layer = feedingLayer.Lock())
        layer->Close(CloseMode::Force);
    co_await AbstractSubLayer::OnClose(mode);
}

void FoodListMenuBase::SetFeedButtonInteractable(bool interactable)
{
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->SetFeedButtonInteractable(interactable);
}

// Gives null when no cell holds the item, for example because another tab's foods are shown.
// Callers have to test for that.
Ref<FoodItem> FoodListMenuBase::FindCell(const std::string& itemId) const
{
    for (const Ref<FoodItem>& cell : foodItemList)
        if (cell->ItemId() == itemId)
            return cell;
    return nullptr;
}

void FoodListMenuBase::PlayFeedAnimation(const std::string& itemId)
{
    if (const Ref<FoodItem> cell = FindCell(itemId))
        FlyFrom(cell->GetNode(), itemId);
}

void FoodListMenuBase::PlaySatiationBalloon()
{
    if (!satiationBalloon)
        return;
    Node& balloon = satiationBalloon->GetNode();
    // A balloon still playing is left alone, so repeated calls do not restart it. One that is
    // active but has reached its end may play again.
    if (balloon.IsActiveSelf() && !AnimatorExtension::IsEnd(satiationBalloon))
        return;
    balloon.SetActive(true);
    // The balloon may be gone by the time the animation ends, hence the second test.
    AnimatorExtension::Play(satiationBalloon, "Open", 0, {}, {this, [this] {
                                                                  if (satiationBalloon)
                                                                      satiationBalloon->GetNode().SetActive(false);
                                                              }});
}

void FoodListMenuBase::SetSkin(const PomletSkinSetting& skin)
{
    CareListMenuBase::SetSkin(skin);
    // The first pair is spelled out because the element type of the list is deduced from it; the
    // bare braces after it take on that type. The pairs hold addresses of the members, so no
    // reference is copied.
    for (const auto& [part, color] : {std::pair{&colorCheckerButtonImage, skin.bioButtonBaseColor},
                                      {&sizeCheckerButtonImage, skin.bioButtonBaseColor},
                                      {&foodShopButtonImage, skin.bioButtonBaseColor},
                                      {&colorCheckerButtonIcon, skin.bioButtonIconColor},
                                      {&sizeCheckerButtonIcon, skin.bioButtonIconColor},
                                      {&foodShopButtonIcon, skin.bioButtonIconColor},
                                      {&tabBgImage, skin.bioOtherTabBaseColor},
                                      {&tabUnderLineImage, skin.bioOtherTabColor}})
        Tint(*part, color);
    // Cells made from here on take the season's colours; those already made are recoloured.
    foodItem->SetSkin(skin);
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->SetSkin(skin);
}

void FoodListMenuBase::SetTabSkin(PomletToggle& tab, const PomletSkinSetting& skin)
{
    tab.SetColor(skin.bioOtherTabColor, skin.bioOtherTabTextColor, skin.bioOtherTabTextColor, skin.bioOtherTabTextColor,
                 skin.bioOtherTabTextColor);
}

// The own creature's list

REGISTER_COMPONENT(FoodListMenuLayer);

void FoodListMenuLayer::Describe(Fields& fields)
{
    FoodListMenuBase::Describe(fields);
    FIELDS(normalFoodTab, specialFoodTab);
}

void FoodListMenuLayer::SetSkin(const PomletSkinSetting& skin)
{
    FoodListMenuBase::SetSkin(skin);
    SetTabSkin(*normalFoodTab, skin);
    SetTabSkin(*specialFoodTab, skin);
}

Task<> FoodListMenuLayer::SetUp(const BioRecordPomletData& data, const FoodList& foodItemIds, Actions newActions,
                                FoodTabType tab, FoodListHandlers newHandlers, const PomletSkinSetting* skin)
{
    // The tab is marked without a notification: the caller passes the foods of this tab along, so
    // there is no change to report.
    selectedTabType = tab;
    (tab == FoodTabType::Special ? specialFoodTab : normalFoodTab)->SetIsOnWithoutNotify(true);
    SetUpCommon(data, std::move(newActions), std::move(newHandlers), skin);
    RebuildCells(foodItemIds, {});
    // This method is no coroutine, so the cells are filled by the time it returns. The task it
    // gives back stands only for the opening of the feeding layer.
    return OpenFeedingLayer();
}

Task<> FoodListMenuLayer::OnOpen()
{
    // A tab that turns off reports itself too; the one that turns on reports last.
    normalFoodTab->OnValueChanged(this, [this](bool) {
        // With the order above, a change from normal to special sets Normal first and Special
        // last, so the field ends on the tab that is on. The callback runs for both.
        selectedTabType = FoodTabType::Normal;
        actions.onTabChanged(FoodTabType::Normal);
    });
    specialFoodTab->OnValueChanged(this, [this](bool) {
        selectedTabType = FoodTabType::Special;
        actions.onTabChanged(FoodTabType::Special);
    });
    co_await FoodListMenuBase::OnOpen();
}

void FoodListMenuLayer::UpdateFoodList(const FoodList& foodItemIds, bool isParkScene)
{
    // Set before the cells are refilled, because InitializeCell asks IsDraggable, which reads it.
    handlers.isParkScene = isParkScene;
    ReuseCells(foodItemIds, {});
    // Each cell in use gets a definite true or false, so a cell greyed out for an earlier food is
    // restored when it now holds another. In the park only mystery feeds are greyed out.
    for (std::size_t index = 0; index < foodItemIds.size() && index < foodItemList.size(); ++index)
        foodItemList[index]->ActivateGrayOut(isParkScene && foodItemList[index]->IsMysteryFeed());
}

void FoodListMenuLayer::UpdateFeedItemStock(const std::string& itemId, int stock)
{
    // A food without a cell is skipped; its stock comes with the next fill of the list.
    if (const Ref<FoodItem> cell = FindCell(itemId))
        cell->UpdateStock(stock);
}

// Another player's creature's list

REGISTER_COMPONENT(OthersPomletFoodListMenuLayer);

void OthersPomletFoodListMenuLayer::Describe(Fields& fields)
{
    FoodListMenuBase::Describe(fields);
    FIELDS(item, laboFoodTab, ownFoodTab, specialFoodTab, laboContent, ownContent);
    OPTIONAL_FIELDS(noteText);
}

void OthersPomletFoodListMenuLayer::SetSkin(const PomletSkinSetting& skin)
{
    // The base class runs first because it tints the same button parts with the own creature's
    // colours. In the other order those would win.
    FoodListMenuBase::SetSkin(skin);
    // Another player's creature has buttons of its own colours.
    for (const auto& [part, color] : {std::pair{&colorCheckerButtonImage, skin.bioOtherButtonBaseColor},
                                      {&sizeCheckerButtonImage, skin.bioOtherButtonBaseColor},
                                      {&foodShopButtonImage, skin.bioOtherButtonBaseColor},
                                      {&colorCheckerButtonIcon, skin.bioOtherButtonIconColor},
                                      {&sizeCheckerButtonIcon, skin.bioOtherButtonIconColor},
                                      {&foodShopButtonIcon, skin.bioOtherButtonIconColor}})
        Tint(*part, color);
    Tint(noteText, skin.captionColor);
    item->SetSkin(skin);
    for (const Ref<PomletToggle>& tab : {laboFoodTab, ownFoodTab, specialFoodTab})
        SetTabSkin(*tab, skin);
}

Task<> OthersPomletFoodListMenuLayer::SetUp(const BioRecordPomletData& data,
                                            const std::pair<std::string, ClientFoodData>& laboFood,
                                            const FoodList& foodItemIds, Actions newActions,
                                            Callback<> showDisableFoodToaster, FoodListHandlers newHandlers,
                                            const PomletSkinSetting* skin)
{
    showDisabledToaster = std::move(showDisableFoodToaster);
    // Without a master row the key of the pair serves as the id.
    itemId = laboFood.second.itemMst ? laboFood.second.itemMst->id() : laboFood.first;
    SetUpCommon(data, std::move(newActions), std::move(newHandlers), skin);
    item->SetBalloonParent(balloonLayer);
    // This one cell belongs to the layout and is not in foodItemList. The loops and FindCell of
    // the base class do not reach it, so skin, stock and button state are passed to it separately
    // in this class.
    InitializeCell(*item, laboFood.second);
    item->SetAction({this, [this](const std::string& id,
                                  const Ref<const ::item::FeedEffectData>& effect) { actions.onFeed(id, effect); }},
                    {this, [this](const std::string& id) { actions.itemDetailAction(id); }},
                    {this, [this] { showDisabledToaster(); }});
    // The callback goes through the member, so the covers call whatever toaster is stored when
    // they are tapped.
    RebuildCells(foodItemIds, {this, [this] { showDisabledToaster(); }});
    return OpenFeedingLayer();
}

Task<> OthersPomletFoodListMenuLayer::OnOpen()
{
    // This tab sends no onTabChanged, unlike the two others: its single food was fixed in SetUp.
    // Going from here to the own foods, this tab reports false and changes only selectedTabType,
    // then the other reports true, swaps the content and sets Normal.
    laboFoodTab->OnValueChanged(this, [this](bool on) {
        SelectLaboFood(on);
        selectedTabType = FoodTabType::Labo;
    });
    ownFoodTab->OnValueChanged(this, [this](bool on) {
        SelectOwnFood(on);
        selectedTabType = FoodTabType::Normal;
        actions.onTabChanged(FoodTabType::Normal);
    });
    specialFoodTab->OnValueChanged(this, [this](bool on) {
        SelectOwnFood(on);
        selectedTabType = FoodTabType::Special;
        actions.onTabChanged(FoodTabType::Special);
    });
    // The labo food is the content shown first, whatever the tabs report later.
    laboContent->SetActive(true);
    ownContent->SetActive(false);
    co_await FoodListMenuBase::OnOpen();
}

void OthersPomletFoodListMenuLayer::SelectLaboFood(bool isOn)
{
    if (!isOn)
        return;
    laboContent->SetActive(true);
    ownContent->SetActive(false);
}

// Serves both the own and the special tab, which share one content node; the foods in it are
// exchanged through UpdateFoodList. A tab turning off is ignored, or it would bring back the
// content being left.
void OthersPomletFoodListMenuLayer::SelectOwnFood(bool isOn)
{
    if (!isOn)
        return;
    ownContent->SetActive(true);
    laboContent->SetActive(false);
}

void OthersPomletFoodListMenuLayer::UpdateFoodList(const FoodList& foodItemIds)
{
    ReuseCells(foodItemIds, {this, [this] { showDisabledToaster(); }});
    // Nothing is greyed out in this list, so the state is cleared on all cells, hidden ones
    // included.
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->ActivateGrayOut(false);
}

void OthersPomletFoodListMenuLayer::UpdateFeedItemStock(const std::string& id, int stock, bool isLaboFood)
{
    // The flag decides and not the id, because the labo cell is kept apart from the list that
    // FindCell searches.
    if (isLaboFood) {
        item->UpdateStock(stock);
        return;
    }
    if (const Ref<FoodItem> cell = FindCell(id))
        cell->UpdateStock(stock);
}

void OthersPomletFoodListMenuLayer::SetFeedButtonInteractable(bool interactable)
{
    item->SetFeedButtonInteractable(interactable);
    FoodListMenuBase::SetFeedButtonInteractable(interactable);
}

void OthersPomletFoodListMenuLayer::PlayFeedAnimation(const std::string& id)
{
    const Ref<FoodItem> cell = FindCell(id);
    // An id that is not in the list falls back to the labo cell. The picture that flies is then
    // that cell's own item, since the id is taken from the chosen cell and not from the argument.
    const Ref<FoodItem>& from = cell ? cell : item;
    FlyFrom(from->GetNode(), from->ItemId());
}

} // namespace Verant::Pomlet
