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

namespace {

constexpr float GaugeMax = 100;
constexpr float FlyHeight = 100;
constexpr float FlySeconds = 0.5f;
constexpr float FlyScale = 0.9f;
constexpr float FlyFadeDelay = 0.3f;
constexpr float FlyFadeSeconds = 0.2f;

template<typename T>
void Tint(const Ref<T>& part, Color color)
{
    if (part)
        part->SetColor(color);
}

} // namespace

void ShowCareGauge(GaugeBar& gauge, int value, bool isInstant)
{
    gauge.SetValue(static_cast<float>(value) / GaugeMax, isInstant, 0);
    gauge.SetText(Format("{0}%", value));
}

void FlyFoodPicture(const Ref<Q7Image>& prefab, const Ref<Node>& parent, const Node& from, const std::string& itemId)
{
    const Ref<Q7Image> icon = Instantiate(prefab, parent);
    // Drawn within its rectangle: the picture's own size is larger than a screen wants.
    icon->SetItemThumbnailAsync(IconType::TrimmedFood, IconSize::M, itemId, false);
    icon->GetNode().SetActive(true);
    icon->GetNode().SetWorldPosition(from.WorldPosition());
    const Ref<Node> flying(&icon->GetNode());
    Tweens::NewSequence()
        .Append(Tweens::MoveLocalY(*flying, FlyHeight, FlySeconds, Ease::OutSine).Relative())
        .Join(Tweens::Scale(*flying, Vec3(FlyScale, FlyScale, 1), FlySeconds, Ease::OutBounce))
        .Join(Tweens::Fade(icon, 0, FlyFadeSeconds).Delayed(FlyFadeDelay))
        .OnComplete(flying, [flying] { flying->Destroy(); });
}

void FoodListMenuBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, backButton, foodItem, itemParent, feedImageParent, feedImagePrefab, satiationGauge, smellGauge);
    OPTIONAL_FIELDS(foodShopButton, colorCheckerButton, sizeCheckerButton, washButton, pottyButton, satiationBalloon,
                    balloonLayer, bgImage, titleText, satiationLabel, smellLabel, closeButtonImage, closeButtonIcon,
                    colorCheckerButtonImage, colorCheckerButtonIcon, sizeCheckerButtonImage, sizeCheckerButtonIcon,
                    foodShopButtonImage, foodShopButtonIcon, satiationGaugeImage, satiationGaugeFrameImage,
                    smellGaugeImage, smellGaugeFrameImage, tabBgImage, tabUnderLineImage, satiationMaskImage,
                    smellMaskImage);
}

void FoodListMenuBase::SetUpCommon(const BioRecordPomletData& data, Actions newActions, FoodListHandlers newHandlers,
                                   const PomletSkinSetting* skin)
{
    actions = std::move(newActions);
    handlers = std::move(newHandlers);
    ShowCareGauge(*smellGauge, data.Smell(), true);
    ShowCareGauge(*satiationGauge, data.Satiation(), true);
    if (washButton)
        washButton->SetOnClick(this, [this] { actions.onWashButtonTapped(); });
    if (pottyButton)
        pottyButton->SetOnClick(this, [this] { actions.onPottyButtonTapped(); });
    if (skin)
        SetSkin(*skin);
    feedingInputController = Make<FeedingInputController>(data.Uid());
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
    foodItemList.push_back(cell);
    return cell;
}

void FoodListMenuBase::InitializeCell(FoodItem& cell, const std::optional<ClientFoodData>& data)
{
    const bool draggable = !handlers.isParkScene && handlers.islandFeedingController.Lock();
    cell.Initialize(data, draggable ? Weak<IFoodListInputReceiver>(feedingInputController) : nullptr);
    cell.GetNode().SetActive(true);
}

void FoodListMenuBase::RebuildCells(const FoodList& foods, Callback<> onDisable)
{
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->GetNode().Destroy();
    foodItemList.clear();
    for (const auto& [key, data] : foods)
        InitializeCell(*MakeCell(onDisable), data);
}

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
    if (!handlers.layerHandler || !handlers.islandFeedingController.Lock() || handlers.isParkScene)
        co_return;
    const Ref<FeedingLayer> layer =
        co_await FeedingLayer::Open(*handlers.layerHandler, feedingInputController, handlers.islandFeedingController);
    // The list may have closed while the layer opened; the layer goes with it.
    if (HasBegunClosing()) {
        layer->Close(CloseMode::Force);
        co_return;
    }
    feedingLayer = layer;
}

Task<> FoodListMenuBase::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    backButton->SetOnClick(this, [this] { Close(); });
    if (foodShopButton)
        foodShopButton->SetOnClick(this, [this] { actions.onFoodShopOpen(selectedTabType); });
    if (colorCheckerButton)
        colorCheckerButton->SetOnClick(this, [this] { actions.onColorCheckerOpen(); });
    if (sizeCheckerButton)
        sizeCheckerButton->SetOnClick(this, [this] { actions.onSizeCheckerOpen(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> FoodListMenuBase::OnClose(CloseMode mode)
{
    // Each report runs once, however the list closes; a report may reopen the record.
    std::exchange(actions.onCloseButtonTapped, {})();
    std::exchange(actions.onClose, {})();
    std::exchange(actions.closeHeader, {})();
    if (const Ref<FeedingLayer> layer = feedingLayer.Lock())
        layer->Close(CloseMode::Force);
    co_await AbstractSubLayer::OnClose(mode);
}

void FoodListMenuBase::SetFeedButtonInteractable(bool interactable)
{
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->SetFeedButtonInteractable(interactable);
}

void FoodListMenuBase::UpdateSatiationGauge(int satiation)
{
    ShowCareGauge(*satiationGauge, satiation, false);
}

void FoodListMenuBase::UpdateSmellGauge(int smell)
{
    ShowCareGauge(*smellGauge, smell, false);
}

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
        FlyFrom(*cell);
}

void FoodListMenuBase::FlyFrom(const FoodItem& cell)
{
    FlyFoodPicture(feedImagePrefab, feedImageParent, cell.GetNode(), cell.ItemId());
}

void FoodListMenuBase::PlaySatiationBalloon()
{
    if (!satiationBalloon)
        return;
    Node& balloon = satiationBalloon->GetNode();
    if (balloon.IsActiveSelf() && !AnimatorExtension::IsEnd(satiationBalloon))
        return;
    balloon.SetActive(true);
    AnimatorExtension::Play(satiationBalloon, "Open", 0, {}, {this, [this] {
                                                                  if (satiationBalloon)
                                                                      satiationBalloon->GetNode().SetActive(false);
                                                              }});
}

void FoodListMenuBase::SetSkin(const PomletSkinSetting& skin)
{
    Tint(bgImage, skin.bgColor);
    for (const auto& [part, color] : {std::pair{&closeButtonIcon, skin.bgColor},
                                      {&closeButtonImage, skin.baseColor},
                                      {&colorCheckerButtonImage, skin.bioButtonBaseColor},
                                      {&sizeCheckerButtonImage, skin.bioButtonBaseColor},
                                      {&foodShopButtonImage, skin.bioButtonBaseColor},
                                      {&colorCheckerButtonIcon, skin.bioButtonIconColor},
                                      {&sizeCheckerButtonIcon, skin.bioButtonIconColor},
                                      {&foodShopButtonIcon, skin.bioButtonIconColor},
                                      {&satiationGaugeImage, skin.bioGaugeColor},
                                      {&smellGaugeImage, skin.bioGaugeColor},
                                      {&satiationGaugeFrameImage, skin.bioGaugeFrameColor},
                                      {&smellGaugeFrameImage, skin.bioGaugeFrameColor},
                                      {&tabBgImage, skin.bioOtherTabBaseColor},
                                      {&tabUnderLineImage, skin.bioOtherTabColor},
                                      {&satiationMaskImage, skin.bgColor},
                                      {&smellMaskImage, skin.bgColor}})
        Tint(*part, color);
    Tint(titleText, skin.baseColor);
    Tint(satiationLabel, skin.captionColor);
    Tint(smellLabel, skin.captionColor);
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
    selectedTabType = tab;
    (tab == FoodTabType::Special ? specialFoodTab : normalFoodTab)->SetIsOnWithoutNotify(true);
    SetUpCommon(data, std::move(newActions), std::move(newHandlers), skin);
    RebuildCells(foodItemIds, {});
    return OpenFeedingLayer();
}

Task<> FoodListMenuLayer::OnOpen()
{
    // A tab that turns off reports itself too; the one that turns on reports last.
    normalFoodTab->OnValueChanged(this, [this](bool) {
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
    handlers.isParkScene = isParkScene;
    ReuseCells(foodItemIds, {});
    for (std::size_t index = 0; index < foodItemIds.size() && index < foodItemList.size(); ++index)
        foodItemList[index]->ActivateGrayOut(isParkScene && foodItemList[index]->IsMysteryFeed());
}

void FoodListMenuLayer::UpdateFeedItemStock(const std::string& itemId, int stock)
{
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
    itemId = laboFood.second.itemMst ? laboFood.second.itemMst->id() : laboFood.first;
    SetUpCommon(data, std::move(newActions), std::move(newHandlers), skin);
    item->SetBalloonParent(balloonLayer);
    InitializeCell(*item, laboFood.second);
    item->SetAction({this, [this](const std::string& id,
                                  const Ref<const ::item::FeedEffectData>& effect) { actions.onFeed(id, effect); }},
                    {this, [this](const std::string& id) { actions.itemDetailAction(id); }},
                    {this, [this] { showDisabledToaster(); }});
    RebuildCells(foodItemIds, {this, [this] { showDisabledToaster(); }});
    return OpenFeedingLayer();
}

Task<> OthersPomletFoodListMenuLayer::OnOpen()
{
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
    for (const Ref<FoodItem>& cell : foodItemList)
        cell->ActivateGrayOut(false);
}

void OthersPomletFoodListMenuLayer::UpdateFeedItemStock(const std::string& id, int stock, bool isLaboFood)
{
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
    FlyFrom(cell ? *cell : *item);
}

} // namespace Verant::Pomlet
