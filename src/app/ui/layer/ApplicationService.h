#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class IItemDetailViewService;
class IQuestNoticeService;

/// The application's screen services that outlive scenes: the item detail popup and the quest progress notices. The
/// composition root gives it the services that the inventory and the quests implement, so that every other feature
/// reaches them through their interfaces and includes neither.
class ApplicationService final : public Object {
public:
    /// Opens the detail of any item the player taps.
    IItemDetailViewService& ItemDetail() const;
    void SetItemDetail(Ref<IItemDetailViewService> service);

    /// Announces the quests that the player's acts have moved.
    IQuestNoticeService& QuestNotice() const;
    void SetQuestNotice(Ref<IQuestNoticeService> service);

    /// Lets go of what the item detail popup keeps.
    void Clear();

private:
    Ref<IItemDetailViewService> itemDetail;
    Ref<IQuestNoticeService> questNotice;
};

} // namespace Verant::Pomlet
