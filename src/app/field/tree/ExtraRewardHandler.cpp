/*
 * Two entries in TemporaryData carry the whole state: a count of waiting drops and the latest
 * event messages. CheckDropExtraRewardToast and CheckRewardEventInfo write them after an action,
 * and ShowDropRewardToast later reads both and lowers the count. The messages stay stored after
 * they are told, so the count alone decides whether they are told again.
 */
#include "app/field/tree/ExtraRewardHandler.h"

#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"

namespace Verant::Pomlet {

void ExtraRewardHandler::Initialize()
{
    if (WaitingDrops() < 1)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 0);
}

int ExtraRewardHandler::WaitingDrops() const
{
    return TemporaryData().Get<int>(TemporaryKey::DropExtraRewardToastQuantity, 0);
}

void ExtraRewardHandler::CheckDropExtraRewardToast(bool isInit, const std::vector<UserItemData>& extraRewardList)
{
    // The reset comes before WaitingDrops is read again below: with 3 waiting, an initial action
    // that brought rewards ends at 1, not 4.
    if (isInit)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 0);
    // One drop an action, however many extra rewards it brought.
    if (!extraRewardList.empty())
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, WaitingDrops() + 1);
}

void ExtraRewardHandler::CheckRewardEventInfo(bool isInit, const std::vector<RewardEventInfo>& rewardEventInfos)
{
    if (isInit)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastInfo, std::vector<RewardEventInfo>{});
    if (!rewardEventInfos.empty())
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastInfo, rewardEventInfos);
}

void ExtraRewardHandler::ShowDropRewardToast(bool isAllClear)
{
    const int waiting = WaitingDrops();
    const auto infos = TemporaryData().Get<std::vector<RewardEventInfo>>(TemporaryKey::DropExtraRewardToastInfo, {});
    // A drop with no messages kept uses nothing up: 2 waiting stay 2 unless isAllClear is set.
    if (waiting > 0 && !infos.empty()) {
        for (const RewardEventInfo& info : infos)
            LayerHandler().AddNewsToast(ToastType::Gift, info.eventMessage);
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, waiting - 1);
    }
    if (isAllClear)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 0);
}

} // namespace Verant::Pomlet
