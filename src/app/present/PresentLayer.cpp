#include "app/present/PresentLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "present/present.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PresentLayer);

namespace {

const std::vector<Volume::Type> MutedSounds{Volume::Type::CharacterSe, Volume::Type::Voice};

} // namespace

void PresentLayerDataModel::InitPresentLayerDataModel(const PresentDefine::PresentSetting& setting,
                                                      const ::present::SettingReply& reply,
                                                      std::vector<TradeDefine::SendMessage> messages)
{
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
    std::erase_if(*PresentItemList, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
}

void PresentLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(giftContent, itemPrefab, friendSelectButton, toggleRoot, toggle, msgInputField, backButton, presentButton);
    friendView.Describe(fields);
    fees.Describe(fields);
}

Task<> PresentLayer::OnOpen()
{
    itemPrefab->SetActive(false);
    toggle->SetActive(false);
    friendSelectButton->SetOnClick(this, [this] {
        if (actions.onTapSelectFriend)
            actions.onTapSelectFriend();
    });
    presentButton->SetOnClick(this, [this] { OnTapPresent(); });
    backButton->SetOnClick(this, [this] {
        if (actions.onTapClose)
            actions.onTapClose();
    });
    SetMute(true, MutedSounds);
    co_await AbstractSubLayer::OnOpen();
}

Task<> PresentLayer::OnClose(CloseMode mode)
{
    SetMute(false, MutedSounds);
    co_await AbstractSubLayer::OnClose(mode);
}

void PresentLayer::OnBack(BackReason)
{
    // The handler decides whether the edits may go.
    if (IsTransitionFinished() && actions.onTapClose)
        actions.onTapClose();
}

void PresentLayer::Setup(const PresentDefine::PresentSetting& setting, const ::present::SettingReply& reply,
                         Ref<ItemInfoList> itemList, Actions given, std::vector<TradeDefine::SendMessage> messages)
{
    model.InitPresentLayerDataModel(setting, reply, messages);
    model.PresentItemList = std::move(itemList);
    actions = std::move(given);
    slots.Init(
        {
            .owner = this,
            .content = giftContent,
            .prefab = itemPrefab,
            .maxItemNum = model.SendItemCntMax,
            .onAdd = {this,
                      [this] {
                          if (itemActions.onTapAddItem)
                              itemActions.onTapAddItem(model.FriendMycode);
                      }},
            .onIncrease = {this,
                           [this](const Ref<ItemInfo>& item) {
                               if (itemActions.onTapIncreaseItem)
                                   itemActions.onTapIncreaseItem(item);
                               UpdateTotalPrice();
                           }},
            .onItemThumb = {this,
                            [this](const std::string& id) {
                                if (itemActions.onTapItemThumb)
                                    itemActions.onTapItemThumb(id);
                            }},
            .onDelete = {},
            .onChanged = {this, [this] { UpdateTotalPrice(); }},
        },
        model.PresentItemList);
    for (const Ref<ItemInfo>& item : *model.PresentItemList)
        slots.UpdateItem(item);
    message.Setup({.owner = this,
                   .toggleRoot = toggleRoot,
                   .toggle = toggle,
                   .msgInputField = msgInputField,
                   .characterLimit = PresentDefine::MessageMaxChar},
                  std::move(messages));
    SetupPrice();
    UpdateFriend();
    UpdateTotalPrice();
}

void PresentLayer::SetupItemCallback(ItemActions given)
{
    itemActions = std::move(given);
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
    return message.IsFreeInput(typed) ? typed : std::string();
}

void PresentLayer::OnTapPresent()
{
    if (actions.onTapPresent)
        actions.onTapPresent(model.GetTotalGpCommission(), model.GetTotalOriginalGpCommission(),
                             model.GetTotalVereraCommission(), model.GetTotalOriginalVereraCommission(),
                             model.PresentItemList, model.FriendMycode);
}

void PresentLayer::SetupPrice()
{
    fees.ShowCampaign(model);
}

void PresentLayer::UpdateTotalPrice()
{
    fees.gp.Show(model.GetTotalGpCommission(), model.GetTotalOriginalGpCommission(), model.IsGpSale());
    fees.verera.Show(model.GetTotalVereraCommission(), model.GetTotalOriginalVereraCommission(), model.IsVereraSale());
}

void PresentLayer::UpdateFriend()
{
    friendView.Show(model.FriendMycode, model.FriendNickName, model.FriendThumb);
}

} // namespace Verant::Pomlet
