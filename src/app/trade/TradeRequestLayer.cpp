#include "app/trade/TradeRequestLayer.h"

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
    FIELDS(content, itemPrefab, friendSelectButton, toggleRoot, toggle, msgInputField, closeButton, tradeButton);
    friendView.Describe(fields);
    fees.Describe(fields);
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
    // The request screen calls it a sale whenever the total comes under the list total.
    const std::int64_t gp = model->GetTotalGpCommission();
    const std::int64_t gpList = model->GetTotalOriginalGpCommission();
    fees.gp.Show(gp, gpList, gp < gpList);
    const std::int64_t verera = model->GetTotalVereraCommission();
    const std::int64_t vereraList = model->GetTotalOriginalVereraCommission();
    fees.verera.Show(verera, vereraList, verera < vereraList);
}

void TradeRequestLayer::SetupPrice()
{
    fees.ShowCampaign(*model);
}

void TradeRequestLayer::UpdateFriend()
{
    friendView.Show(model->FriendMycode, model->FriendNickName, model->FriendThumb);
}

} // namespace Verant::Pomlet
