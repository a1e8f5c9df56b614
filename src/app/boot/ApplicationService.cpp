/*
 * Builds both screen services from the same handlers; clearing unloads the item detail alone and
 * does not touch the quest notices.
 */
#include "app/boot/ApplicationService.h"

#include "app/inventory/ItemDetailViewService.h"
#include "app/quest/QuestNoticeService.h"

namespace Verant::Pomlet {

ApplicationService::ApplicationService(IAppHandlers& appHandlers)
    : itemDetail(Make<ItemDetailViewService>(appHandlers)), questNotice(Make<QuestNoticeService>(appHandlers))
{}

void ApplicationService::Clear()
{
    itemDetail->Unload();
}

} // namespace Verant::Pomlet
