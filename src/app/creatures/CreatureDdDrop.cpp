#include "app/creatures/CreatureDdDrop.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "engine/async/Wait.h"
#include "engine/core/Subscription.h"

#include <memory>

namespace Verant::Pomlet {

Task<> PlayCreatureDdDrop(CreatureDdDrop drop)
{
    const Ref<Pomlet> entity = drop.entity;
    const bool hasEvent = entity && entity->Animation() && co_await entity->Animation()->HasExcreteDdEvent();
    if (drop.isGone() || !entity)
        co_return;
    const auto heard = std::make_shared<ScopedSubscription>();
    if (const Ref<AvatarActionEvent> events = entity->ActionEvent(); hasEvent && events && drop.onExcreteDd)
        *heard = events->OnExcreteDd.Connect(entity, [onExcreteDd = drop.onExcreteDd] { onExcreteDd(); });
    // However the clip ends, its event is no longer listened to.
    drop.operate({entity,
                  [heard, onFinish = drop.onFinish] {
                      *heard = {};
                      onFinish();
                  }},
                 {entity, [heard, onCancel = drop.onCancel] {
                      *heard = {};
                      onCancel();
                  }});
    if (hasEvent || !drop.onExcreteDd)
        co_return;
    co_await Delay(CreatureDdDrop::NoExcreteEventSeconds, drop.lifetime);
    if (!drop.lifetime.IsCancelled())
        drop.onExcreteDd();
}

} // namespace Verant::Pomlet
