#include "app/creatures/CreatureDdDrop.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "engine/async/Wait.h"
#include "engine/core/Subscription.h"

#include <memory>
#include <utility>

namespace Verant::Pomlet {

Task<> PlayCreatureDdDrop(CreatureDdDrop drop)
{
    const Ref<Pomlet> entity = drop.entity;
    const bool hasEvent = entity && entity->Animation() && co_await entity->Animation()->HasExcreteDdEvent();
    if (drop.isGone() || !entity)
        co_return;
    // The dd falls once: at the clip's event, or half a second in, or at once when the clip is cut short before its
    // moment came, since the server has given the dd already.
    const auto fallen = std::make_shared<bool>(false);
    const auto fall = [fallen, onExcreteDd = drop.onExcreteDd] {
        if (std::exchange(*fallen, true) || !onExcreteDd)
            return;
        onExcreteDd();
    };
    const auto heard = std::make_shared<ScopedSubscription>();
    if (const Ref<AvatarActionEvent> events = entity->ActionEvent(); hasEvent && events && drop.onExcreteDd)
        *heard = events->OnExcreteDd.Connect(entity, fall);
    // However the clip ends, its event is no longer listened to.
    drop.operate({entity,
                  [heard, onFinish = drop.onFinish] {
                      *heard = {};
                      onFinish();
                  }},
                 {entity, [heard, fall, onCancel = drop.onCancel] {
                      *heard = {};
                      fall();
                      onCancel();
                  }});
    if (hasEvent || !drop.onExcreteDd)
        co_return;
    co_await Delay(CreatureDdDrop::NoExcreteEventSeconds, drop.lifetime);
    if (!drop.lifetime.IsCancelled())
        fall();
}

} // namespace Verant::Pomlet
