#pragma once

#include "app/core/AbstractHandler.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

struct UserItemData;

/// One event message that came with a tree action's extra rewards, shown as a gift toast.
struct RewardEventInfo {
    /// An item type of the item master.
    int itemType = 0;
    std::string eventMessage;

    void Members(auto&& member)
    {
        member("itemType", itemType);
        member("eventMessage", eventMessage);
    }
};

/// Remembers across scenes how many extra-reward drops of tree actions still wait on the island and which event
/// messages came with them, and tells those messages as gift toasts when a drop is picked up or the next island or
/// shop opens. It keeps nothing itself: the hand-over store holds both.
class ExtraRewardHandler final : public AbstractHandler {
public:
    using AbstractHandler::AbstractHandler;

    /// As a scene that shows the drops loads: the count starts at 0 unless drops are still waiting.
    void Initialize();
    /// One more drop waits when the action brought extra rewards; `isInit` forgets the earlier ones first.
    void CheckDropExtraRewardToast(bool isInit, const std::vector<UserItemData>& extraRewardList);
    /// Keeps the action's messages in place of the earlier ones, when it brought any.
    void CheckRewardEventInfo(bool isInit, const std::vector<RewardEventInfo>& rewardEventInfos);
    /// Tells the kept messages once for a waiting drop; `isAllClear` forgets every waiting drop afterwards.
    void ShowDropRewardToast(bool isAllClear);

    int WaitingDrops() const;
};

} // namespace Verant::Pomlet
