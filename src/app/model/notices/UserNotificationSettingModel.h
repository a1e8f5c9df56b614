#pragma once

#include "app/model/notices/IUserNotificationSettingModel.h"
#include "engine/reactive/Subject.h"

namespace Verant::Pomlet {

/// The notification switches as the model operator writes them.
class UserNotificationSettingModel final : public Object, public IUserNotificationSettingModel {
public:
    const PushSwitches& PushTypeSetting() const override { return pushTypeSetting; }
    const Observable<PushSwitches>& SettingUpdatedObservable() const override { return settingUpdateSubject; }
    bool IsEnabled(PushType type) const override;

    /// Whether the switches have changed since they were loaded or saved.
    bool IsDirty() const { return isDirty; }

    /// Takes the stored switches, completed with the defaults, and flushes.
    void Update(PushSwitches stored);
    void Set(PushType type, bool enabled);
    /// Marks the switches as saved and announces them.
    void Flush();
    void Reset();

private:
    PushSwitches pushTypeSetting;
    Subject<PushSwitches> settingUpdateSubject;
    bool isDirty = false;
};

} // namespace Verant::Pomlet
