#include "app/boot/ApplicationService.h"

#include "app/inventory/ItemDetailViewService.h"

namespace Verant::Pomlet {

ApplicationService::ApplicationService(IAppHandlers& appHandlers) : itemDetail(Make<ItemDetailViewService>(appHandlers))
{
    // TODO(quests): create the quest progress notices.
}

void ApplicationService::Clear()
{
    itemDetail->Unload();
}

} // namespace Verant::Pomlet
