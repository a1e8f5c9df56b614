#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "engine/core/OrderedMap.h"
#include "engine/reactive/Observable.h"

namespace Verant::Pomlet {

/// What a local notification can be about.
enum class PushType { HomPowerFull };

using PushSwitches = OrderedMap<PushType, bool>;

/// The player's switches for local notifications, which live on this device only.
class IUserNotificationSettingModel {
public:
    virtual ~IUserNotificationSettingModel() = default;

    virtual const PushSwitches& PushTypeSetting() const = 0;
    /// All the switches, after each load and each save.
    virtual const Observable<PushSwitches>& SettingUpdatedObservable() const = 0;
    /// A switch that the player has not set is off.
    virtual bool IsEnabled(PushType type) const = 0;
};

} // namespace Verant::Pomlet
