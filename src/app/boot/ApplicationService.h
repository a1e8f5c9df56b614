#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class IAppHandlers;
class ItemDetailViewService;
class QuestNoticeService;

/// The application's screen services that outlive scenes: the item detail popup and the quest progress notices.
class ApplicationService final : public Object {
public:
    explicit ApplicationService(IAppHandlers& appHandlers);

    /// Opens the detail of any item the player taps.
    ItemDetailViewService& ItemDetail() const { return *itemDetail; }
    /// Announces the quests that the player's acts have moved.
    QuestNoticeService& QuestNotice() const { return *questNotice; }

    /// Lets go of what the item detail popup keeps.
    void Clear();

private:
    Ref<ItemDetailViewService> itemDetail;
    Ref<QuestNoticeService> questNotice;
};

} // namespace Verant::Pomlet
