#include "app/care/ShowerListMenuLayer.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/FoodItem.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShowerItem);
REGISTER_COMPONENT(ShowerListMenuLayer);

// A cell

void ShowerItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnailIcon, noObject, stockText, iconButton, showerButton, showerButtonText, disabledObject);
    OPTIONAL_FIELDS(thumbnailFrame, stockFrame, detailButton, balloonAnimator, balloonParent, balloonAnchor);
}

void ShowerItem::Initialize(const std::optional<ClientShowerData>& data)
{
    const bool held = data && data->itemMst;
    itemId = held ? data->itemMst->id() : std::string();
    infiniteStoke = held && data->itemMst->infinite_stock();
    if (detailButton) {
        detailButton->SetInteractable(held);
        detailButton->GetNode().SetActive(held);
    }
    if (stockFrame)
        stockFrame->SetActive(held);
    if (thumbnailFrame)
        thumbnailFrame->SetActive(held);
    iconButton->SetInteractable(held);
    showerButtonText->SetText(held ? Localize("あげる") : Localize("生成"));
    noObject->SetActive(!held);
    thumbnailIcon->GetNode().SetActive(held);
    if (held)
        thumbnailIcon->SetItemThumbnailAsync(::item_enum::food, IconSize::S, itemId);
    else
        thumbnailIcon->CancelLoad();
    if (infiniteStoke) {
        itemStock = 0;
        stockText->SetText(Localize("∞"));
        stockText->SetColor(FoodItem::StockColor);
        ShowDisabled(interactable);
        return;
    }
    UpdateStock(held ? data->stock : 0);
}

void ShowerItem::UpdateStock(int stock)
{
    if (infiniteStoke)
        return;
    itemStock = stock;
    FoodItem::ShowStockCount(*stockText, stock);
    ShowDisabled(interactable);
}

void ShowerItem::SetAction(ItemAction shower, ItemAction detail)
{
    onShower = std::move(shower);
    iconButton->OnClick(this, [this] { Shower(); });
    showerButton->OnClick(this, [this] { Shower(); });
    if (detail && detailButton)
        detailButton->OnClick(this, [this, detail] { detail(itemId); });
}

void ShowerItem::Shower()
{
    if (!itemId.empty() && !infiniteStoke && itemStock < 1) {
        FoodItem::PlayCellBalloon(balloonAnimator, balloonAnchor, balloonParent);
        return;
    }
    onShower(itemId);
}

void ShowerItem::SetShowerButtonInteractable(bool value)
{
    interactable = value;
    iconButton->SetInteractable(value && !itemId.empty());
    showerButton->SetInteractable(value);
    ShowDisabled(value);
}

void ShowerItem::ShowDisabled(bool value)
{
    disabledObject->SetActive(!itemId.empty() && (!value || (!infiniteStoke && itemStock <= 0)));
}

// The list

void ShowerListMenuLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, backButton, showerItem, itemParent, showerImageParent, showerImagePrefab, satiationGauge,
           smellGauge);
    OPTIONAL_FIELDS(feedButton, pottyButton, balloonLayer, bgImage, titleText);
}

void ShowerListMenuLayer::SetUp(const BioRecordPomletData& data, const ShowerList& showerItemIds, Actions newActions,
                                const PomletSkinSetting* skin)
{
    actions = std::move(newActions);
    ShowCareGauge(*smellGauge, data.Smell(), true);
    ShowCareGauge(*satiationGauge, data.Satiation(), true);
    if (feedButton)
        feedButton->SetOnClick(this, [this] { actions.onFeedButtonTapped(); });
    if (pottyButton)
        pottyButton->SetOnClick(this, [this] { actions.onPottyButtonTapped(); });
    for (const Ref<ShowerItem>& cell : showerItemList)
        cell->GetNode().Destroy();
    showerItemList.clear();
    if (skin) {
        if (bgImage)
            bgImage->SetColor(skin->bgColor);
        if (titleText)
            titleText->SetColor(skin->baseColor);
    }
    for (const auto& [key, entry] : showerItemIds) {
        const Ref<ShowerItem> cell = MakeCell();
        cell->Initialize(entry);
        cell->GetNode().SetActive(true);
    }
}

Ref<ShowerItem> ShowerListMenuLayer::MakeCell()
{
    const Ref<ShowerItem> cell = Instantiate(showerItem, itemParent);
    cell->SetBalloonParent(balloonLayer);
    cell->SetAction({this, [this](const std::string& id) { actions.onShower(id); }},
                    {this, [this](const std::string& id) { actions.itemDetailAction(id); }});
    showerItemList.push_back(cell);
    return cell;
}

void ShowerListMenuLayer::UpdateShowerList(const ShowerList& showerItemIds)
{
    for (const Ref<ShowerItem>& cell : showerItemList)
        cell->GetNode().SetActive(false);
    for (std::size_t index = 0; index < showerItemIds.size(); ++index) {
        const Ref<ShowerItem> cell = index < showerItemList.size() ? showerItemList[index] : MakeCell();
        cell->Initialize(showerItemIds[index].second);
        cell->GetNode().SetActive(true);
    }
}

void ShowerListMenuLayer::UpdateShowerItemStock(const std::string& itemId, int stock)
{
    for (const Ref<ShowerItem>& cell : showerItemList) {
        if (cell->ItemId() == itemId) {
            cell->UpdateStock(stock);
            return;
        }
    }
}

void ShowerListMenuLayer::SetShowerButtonInteractable(bool interactable)
{
    for (const Ref<ShowerItem>& cell : showerItemList)
        cell->SetShowerButtonInteractable(interactable);
}

void ShowerListMenuLayer::UpdateSatiationGauge(int satiation)
{
    ShowCareGauge(*satiationGauge, satiation, false);
}

void ShowerListMenuLayer::UpdateSmellGauge(int smell)
{
    ShowCareGauge(*smellGauge, smell, false);
}

void ShowerListMenuLayer::PlayShowerAnimation(const std::string& itemId)
{
    for (const Ref<ShowerItem>& cell : showerItemList) {
        if (cell->ItemId() == itemId) {
            FlyFoodPicture(showerImagePrefab, showerImageParent, cell->GetNode(), itemId);
            return;
        }
    }
}

Task<> ShowerListMenuLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    backButton->SetOnClick(this, [this] {
        actions.onCloseButtonTapped();
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

Task<> ShowerListMenuLayer::OnClose(CloseMode mode)
{
    std::exchange(actions.onClose, {})();
    std::exchange(actions.closeHeader, {})();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
