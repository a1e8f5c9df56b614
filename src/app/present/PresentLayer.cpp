/*
 * Draws the present and passes the player's taps to the handler, keeping what it shows in one
 * model. Setup fills the model first and then builds the slots, the friend and the fees from it.
 * Later changes follow the same path: the model is written, then the view reads it. The fees are
 * no part of a list change, so whoever changes the items calls UpdateTotalPrice afterwards.
 */
#include "app/present/PresentLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "present/present.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PresentLayer);

void PresentLayerDataModel::InitPresentLayerDataModel(const PresentDefine::PresentSetting& setting,
                                                      const ::present::SettingReply& reply,
                                                      std::vector<TradeDefine::SendMessage> messages)
{
    // The fee data has to be in the model before Setup calls UpdateTotalPrice, which reckons with
    // it.
    SetupCommissionDataForPresent(reply);
    Messages = std::move(messages);
    SendItemCntMax = reply.send_item_cnt_max();
    UpdateFriend(setting.FriendMycode, setting.FriendName, setting.FriendThumUrl);
}

void PresentLayerDataModel::UpdateFriend(std::string code, std::string name, std::string thumbUrl)
{
    FriendMycode = std::move(code);
    FriendNickName = std::move(name);
    FriendThumb = std::move(thumbUrl);
}

void PresentLayerDataModel::RemoveItem(const std::string& itemId)
{
    // Erases in place, so all holders of the list see it at once; slots and fees are not touched
    // here.
    std::erase_if(*PresentItemList, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
}

void PresentLayer::Describe(Fields& fields)
{
    TradeOfferLayer::Describe(fields);
    FIELDS(giftContent, backButton, presentButton);
}

Task<> PresentLayer::OnOpen()
{
    // The lambdas look up `actions` at the tap, so they can be wired before Setup has filled it.
    presentButton->SetOnClick(this, [this] { OnTapPresent(); });
    backButton->SetOnClick(this, [this] { OnTapClose(); });
    co_await TradeOfferLayer::OnOpen();
}

void PresentLayer::Setup(const PresentDefine::PresentSetting& setting, const ::present::SettingReply& reply,
                         Ref<ItemInfoList> itemList, Actions given, std::vector<TradeDefine::SendMessage> messages)
{
    // Passes a copy of the messages, because the same vector is moved into SetupOffer below. The
    // slot limit read there also comes from this call.
    model.InitPresentLayerDataModel(setting, reply, messages);
    model.PresentItemList = std::move(itemList);
    actions = std::move(given);
    SetupOffer({.content = giftContent,
                .maxItemNum = model.SendItemCntMax,
                .items = model.PresentItemList,
                .messages = std::move(messages),
                .characterLimit = PresentDefine::MessageMaxChar},
               model);
    UpdateFriend();
    UpdateTotalPrice();
}

void PresentLayer::SetupItemCallback(ItemActions given)
{
    // The plus slot reads the friend's code at the tap, so a friend chosen after this call counts
    // too.
    slots.SetActions({
        .onAdd = {this, [this, add = std::move(given.onTapAddItem)] { add(model.FriendMycode); }},
        .onIncrease = {this,
                       [this, increase = std::move(given.onTapIncreaseItem)](const Ref<ItemInfo>& item) {
                           // The handler raises the count first and the fees are summed after it.
                           // In the other order the total would lag one piece behind.
                           increase(item);
                           UpdateTotalPrice();
                       }},
        .onItemThumb = std::move(given.onTapItemThumb),
        .onDelete = {},
    });
}

void PresentLayer::SelectFriend(std::string code, std::string name, std::string thumbUrl)
{
    model.UpdateFriend(std::move(code), std::move(name), std::move(thumbUrl));
    UpdateFriend();
}

void PresentLayer::ClearItems()
{
    slots.Clear();
}

void PresentLayer::UpdateItem(const Ref<ItemInfo>& itemInfo)
{
    slots.UpdateItem(itemInfo);
}

void PresentLayer::UpdatePresentItemList(Ref<ItemInfoList> list)
{
    // The model takes its reference before the parameter is moved on to the slots; both then hold
    // the same list.
    model.PresentItemList = list;
    slots.SetList(std::move(list));
}

Ref<ItemInfoList> PresentLayer::GetPresentItemList() const
{
    return model.PresentItemList;
}

std::string PresentLayer::GetMessage() const
{
    std::string typed;
    // The text is used only if IsFreeInput says the choice is the player's own words; otherwise
    // the result is empty.
    return message.IsFreeInput(typed) ? typed : std::string();
}

void PresentLayer::OnTapPresent()
{
    // The totals are worked out at the tap from the current list, and an empty code tells the
    // handler that no friend is chosen.
    actions.onTapPresent(model.GetTotalGpCommission(), model.GetTotalOriginalGpCommission(),
                         model.GetTotalVereraCommission(), model.GetTotalOriginalVereraCommission(),
                         model.PresentItemList, model.FriendMycode);
}

void PresentLayer::UpdateTotalPrice()
{
    fees.UpdateTotalGpCommission(model, *model.PresentItemList, FeeSale::ByUnitFee);
    fees.UpdateTotalVereraCommission(model, *model.PresentItemList, FeeSale::ByUnitFee);
}

void PresentLayer::UpdateFriend()
{
    friendView.Show(model.FriendMycode, model.FriendNickName, model.FriendThumb);
}

} // namespace Verant::Pomlet
