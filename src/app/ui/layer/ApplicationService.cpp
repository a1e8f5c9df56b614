/*
 * Stores the two services and hands them out by reference; each getter dereferences its pointer,
 * so the matching setter must have run first.
 */
#include "app/ui/layer/ApplicationService.h"

#include "app/core/IQuestNoticeService.h"
#include "app/ui/items/IItemDetailViewService.h"

namespace Verant::Pomlet {

IItemDetailViewService& ApplicationService::ItemDetail() const
{
    return *itemDetail;
}

void ApplicationService::SetItemDetail(Ref<IItemDetailViewService> service)
{
    itemDetail = std::move(service);
}

IQuestNoticeService& ApplicationService::QuestNotice() const
{
    return *questNotice;
}

void ApplicationService::SetQuestNotice(Ref<IQuestNoticeService> service)
{
    questNotice = std::move(service);
}

// Unloads the detail service but keeps it registered, and does nothing when none is set.
void ApplicationService::Clear()
{
    if (itemDetail)
        itemDetail->Unload();
}

} // namespace Verant::Pomlet
