/*
 * Passes requests about mystery food on to the effect controller and the caught layer. The
 * controller gets its master rows through a function that this handler supplies. Applying an
 * effect and opening the layer are tasks started here and left to run, so callers do not learn
 * when they end.
 */
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"

#include "app/creatures/IslandPomlet.h"
#include "app/creatures/mysteryfeed/MysteryFeedCaughtLayer.h"
#include "app/creatures/mysteryfeed/MysteryFeedEffectController.h"
#include "app/master/items/MysteryFeedMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"

#include "master/mysteryfeed_master.pb.h"

namespace Verant::Pomlet {

MysteryFeedHandler::MysteryFeedHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler)
    : AbstractHandler(appHandlers), soundHandler(soundHandler)
{
    // The handler owns the controller, so a strong reference in here would keep both alive for
    // good. Once the handler is gone, a lookup finds no row.
    controller = Make<MysteryFeedEffectController>([weak = Weak<MysteryFeedHandler>(this)](const std::string& id) {
        const Ref<MysteryFeedHandler> live = weak.Lock();
        return live ? live->Master().MysteryFeed().GetOrDefault(id) : nullptr;
    });
}

// Defined here, where the controller's type is complete; the header only declares it.
MysteryFeedHandler::~MysteryFeedHandler() = default;

void MysteryFeedHandler::Activate(const std::string& itemId, const Ref<IslandPomlet>& pomlet)
{
    controller->Activate(itemId, pomlet).Forget();
}

std::optional<std::string> MysteryFeedHandler::GetPoopEffectPath(const std::string& itemId)
{
    return controller->GetPoopEffectPath(itemId);
}

bool MysteryFeedHandler::IsFirstTime(const std::string& itemId) const
{
    return UserModel().Own().HavingCount(itemId) < 1;
}

void MysteryFeedHandler::OpenCaughtLayer(const std::string& itemId, Callback<> onGetFeed)
{
    OpenCaughtLayerAsync(itemId, std::move(onGetFeed)).Forget();
}

// Takes its arguments by value, since the coroutine can outlive the caller's own strings.
Task<> MysteryFeedHandler::OpenCaughtLayerAsync(std::string itemId, Callback<> onGetFeed)
{
    // If the count already includes the new catch, it is at least 1 and the layer is skipped.
    if (!IsFirstTime(itemId)) {
        if (onGetFeed)
            onGetFeed();
        co_return;
    }
    co_await MysteryFeedCaughtLayer::Open(Ref<MysteryFeedHandler>(this), std::move(onGetFeed), std::move(itemId));
}

ILayerHandler& MysteryFeedHandler::GetLayerHandler() const
{
    return LayerHandler();
}

MasterHandler& MysteryFeedHandler::GetMasterHandler() const
{
    return Master();
}

} // namespace Verant::Pomlet
