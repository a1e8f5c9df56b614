#include "app/trade/TradeRequestLayer.h"

#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "trade/trade.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TradeRequestLayer);

namespace {

const std::vector<Volume::Type> MutedSounds{Volume::Type::CharacterSe, Volume::Type::Voice};

} // namespace

void TradeRequestLayerDataModel::InitializeSettingDatas(const ::trade::SettingReply& setting,
                                                        const TradeDefine::TradeRequestSetting& initSetting,
                                                        Ref<ItemInfoList> itemList)
{
    SetupCommissionDataForTrade(setting);
    RequestItemList = std::move(itemList);
    UpdateFriend(initSetting.FriendMycode, initSetting.FriendName, initSetting.VizirivThumUrl);
}

void TradeRequestLayerDataModel::UpdateFriend(std::string friendMycode, std::string friendHomName,
                                              std::string friendHomThumbUrl)
{
    FriendMycode = std::move(friendMycode);
    FriendNickName = std::move(friendHomName);
    FriendThumb = std::move(friendHomThumbUrl);
}

void TradeRequestLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(content, itemPrefab, friendObject, friendThumb, selectFriendText, noFriendObject, friendSelectButton,
           toggleRoot, toggle, msgInputField, normalGpCommissionContent, totalGpCommissionText, freeGpLine,
           discountGpCommissionContent, totalGpOriginalCommissionText, discountGpCommissionText,
           normalVereraCommissionContent, totalVereraCommissionText, freeVereraLine, discountVereraCommissionContent,
           totalVereraOriginalCommissionText, discountVereraCommissionText, bonusContent, discountGPPObject,
           discountLimitedObject, closeButton, tradeButton);
}

Task<> TradeRequestLayer::OnOpen()
{
    itemPrefab->SetActive(false);
    toggle->SetActive(false);
    friendSelectButton->SetOnClick(this, [this] {
        if (actions.onTapSelectFriend)
            actions.onTapSelectFriend();
    });
    tradeButton->SetOnClick(this, [this] {
        if (actions.onTapTrade)
            actions.onTapTrade();
    });
    closeButton->SetOnClick(this, [this] {
        if (actions.onTapClose)
            actions.onTapClose();
    });
    SetMute(true, MutedSounds);
    co_await AbstractSubLayer::OnOpen();
}

Task<> TradeRequestLayer::OnClose(CloseMode mode)
{
    SetMute(false, MutedSounds);
    co_await AbstractSubLayer::OnClose(mode);
}

void TradeRequestLayer::OnBack(BackReason)
{
    // The handler decides whether the edits may go.
    if (IsTransitionFinished() && actions.onTapClose)
        actions.onTapClose();
}

void TradeRequestLayer::Setup(const ::trade::SettingReply& setting, const TradeDefine::TradeRequestSetting& initSetting,
                              Ref<ItemInfoList> itemInfoList, Actions given,
                              std::vector<TradeDefine::SendMessage> messages)
{
    model = std::make_unique<TradeRequestLayerDataModel>(messages);
    model->InitializeSettingDatas(setting, initSetting, itemInfoList);
    actions = std::move(given);
    slots.Init(
        {
            .owner = this,
            .content = content,
            .prefab = itemPrefab,
            .maxItemNum = setting.max_item_count(),
            .onAdd = {this,
                      [this] {
                          if (itemActions.onTapAddItem)
                              itemActions.onTapAddItem(model->RequestItemList);
                      }},
            .onIncrease = {this,
                           [this](const Ref<ItemInfo>& item) {
                               if (itemActions.onTapIncreaseItem)
                                   itemActions.onTapIncreaseItem(item);
                           }},
            .onItemThumb = {this,
                            [this](const std::string& id) {
                                if (itemActions.onTapItemThumb)
                                    itemActions.onTapItemThumb(id);
                            }},
            .onDelete = {},
            .onChanged = {this, [this] { UpdateTotalPrice(); }},
        },
        model->RequestItemList);
    for (const Ref<ItemInfo>& item : *model->RequestItemList)
        slots.UpdateItem(item);
    message.Setup({.owner = this,
                   .toggleRoot = toggleRoot,
                   .toggle = toggle,
                   .msgInputField = msgInputField,
                   .characterLimit = MessageMaxChar},
                  std::move(messages));
    SetupPrice();
    UpdateFriend();
    UpdateTotalPrice();
}

void TradeRequestLayer::SetupItemCallback(ItemActions given)
{
    itemActions = std::move(given);
}

void TradeRequestLayer::SelectFriend(std::string friendMycode, std::string friendName, std::string friendThumbUrl)
{
    model->UpdateFriend(std::move(friendMycode), std::move(friendName), std::move(friendThumbUrl));
    UpdateFriend();
}

void TradeRequestLayer::ClearRequestItems()
{
    slots.Clear();
    UpdateTotalPrice();
}

void TradeRequestLayer::UpdateRequestItems(Ref<ItemInfoList> itemInfos)
{
    model->RequestItemList = itemInfos;
    slots.SetList(itemInfos);
    for (const Ref<ItemInfo>& item : *itemInfos)
        slots.UpdateItem(item);
    UpdateTotalPrice();
}

void TradeRequestLayer::UpdateItem(const Ref<ItemInfo>& itemInfo)
{
    slots.UpdateItem(itemInfo);
}

void TradeRequestLayer::UpdateTotalPrice()
{
    UpdateGpTotalPrice();
    UpdateVereraTotalPrice();
}

void TradeRequestLayer::SetupPrice()
{
    normalGpCommissionContent->SetActive(!model->IsGpSale());
    discountGpCommissionContent->SetActive(model->IsGpSale());
    normalVereraCommissionContent->SetActive(!model->IsVereraSale());
    discountVereraCommissionContent->SetActive(model->IsVereraSale());
    bonusContent->SetActive(model->IsGppBonus() || model->IsDiscountCampaign());
    discountGPPObject->SetActive(model->IsGppBonus());
    discountLimitedObject->SetActive(model->IsDiscountCampaign());
}

void TradeRequestLayer::UpdateFriend()
{
    const bool chosen = !model->FriendMycode.empty();
    friendObject->SetActive(chosen);
    noFriendObject->SetActive(!chosen);
    selectFriendText->SetText(chosen ? OthersText(model->FriendNickName) : std::string());
    if (chosen && !model->FriendThumb.empty())
        friendThumb->SetTextureAsync(model->FriendThumb, false, {}, false);
}

void TradeRequestLayer::UpdateGpTotalPrice()
{
    const std::int64_t total = model->GetTotalGpCommission();
    const std::int64_t list = model->GetTotalOriginalGpCommission();
    TradeFeeView{normalGpCommissionContent,   totalGpCommissionText,         freeGpLine,
                 discountGpCommissionContent, totalGpOriginalCommissionText, discountGpCommissionText}
        .Show(total, list, total < list);
}

void TradeRequestLayer::UpdateVereraTotalPrice()
{
    const std::int64_t total = model->GetTotalVereraCommission();
    const std::int64_t list = model->GetTotalOriginalVereraCommission();
    TradeFeeView{normalVereraCommissionContent,   totalVereraCommissionText,         freeVereraLine,
                 discountVereraCommissionContent, totalVereraOriginalCommissionText, discountVereraCommissionText}
        .Show(total, list, total < list);
}

} // namespace Verant::Pomlet
