/*
 * Shows an offer being put together for a friend and keeps its fees in step with the items. Setup
 * builds the data model first and then hands the model's item list to the offer, so that slots and
 * fees start from the same list. Taps leave through the two sets of actions, and the edits come
 * back through ClearRequestItems, UpdateRequestItems and UpdateItem. Setup has to come before
 * anything that reads the model, since nothing here tests for a missing one.
 */
#include "app/trade/TradeRequestLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "trade/trade.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TradeRequestLayer);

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
    TradeOfferLayer::Describe(fields);
    FIELDS(content, closeButton, tradeButton);
    paper.Describe(fields);
}

Task<> TradeRequestLayer::OnOpen()
{
    paper.Stretch(*this);
    // Both callbacks look up their action at the tap, not here, so a later Setup may still replace
    // the actions.
    tradeButton->SetOnClick(this, [this] { actions.onTapTrade(); });
    closeButton->SetOnClick(this, [this] { OnTapClose(); });
    co_await TradeOfferLayer::OnOpen();
}

void TradeRequestLayer::Setup(const ::trade::SettingReply& setting, const TradeDefine::TradeRequestSetting& initSetting,
                              Ref<ItemInfoList> itemInfoList, Actions given,
                              std::vector<TradeDefine::SendMessage> messages)
{
    // The messages are copied here and moved into the offer further down, so the model has to be
    // made first.
    model = std::make_unique<TradeRequestLayerDataModel>(messages);
    model->InitializeSettingDatas(setting, initSetting, itemInfoList);
    actions = std::move(given);
    SetupOffer({.content = content,
                .maxItemNum = setting.max_item_count(),
                .items = model->RequestItemList,
                .messages = std::move(messages),
                .characterLimit = MessageMaxChar},
               *model);
    UpdateFriend();
    UpdateTotalPrice();
}

void TradeRequestLayer::SetupItemCallback(ItemActions given)
{
    // The add action reads the model's list at the tap, so it passes on the current list even
    // after UpdateRequestItems has replaced it.
    slots.SetActions({
        .onAdd = {this, [this, add = std::move(given.onTapAddItem)] { add(model->RequestItemList); }},
        .onIncrease = std::move(given.onTapIncreaseItem),
        .onItemThumb = std::move(given.onTapItemThumb),
        .onDelete = {},
    });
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
    // The model and the slots must get the same list: the fees are counted from the model's.
    model->RequestItemList = itemInfos;
    slots.ShowList(std::move(itemInfos));
    UpdateTotalPrice();
}

void TradeRequestLayer::UpdateItem(const Ref<ItemInfo>& itemInfo)
{
    // The fees are not recounted here; that takes a call of UpdateTotalPrice.
    slots.UpdateItem(itemInfo);
}

void TradeRequestLayer::UpdateTotalPrice()
{
    // The request screen calls it a sale whenever the total comes under the list total.
    fees.UpdateTotalGpCommission(*model, *model->RequestItemList, FeeSale::ByTotal);
    fees.UpdateTotalVereraCommission(*model, *model->RequestItemList, FeeSale::ByTotal);
}

void TradeRequestLayer::UpdateFriend()
{
    friendView.Show(model->FriendMycode, model->FriendNickName, model->FriendThumb);
}

} // namespace Verant::Pomlet
