/*
 * Holds the switches for local notifications and tracks whether they differ from what was stored.
 * Update loads them and Set changes one quietly; subscribers hear of a change only at the next
 * Flush, which also clears the dirty mark.
 */
#include "app/model/notices/UserNotificationSettingModel.h"

namespace Verant::Pomlet {

namespace {

const PushSwitches& DefaultPushTypeSetting()
{
    static const PushSwitches defaults{{PushType::HomPowerFull, false}};
    return defaults;
}

} // namespace

bool UserNotificationSettingModel::IsEnabled(PushType type) const
{
    if (const bool* enabled = pushTypeSetting.Find(type))
        return *enabled;
    const bool* fallback = DefaultPushTypeSetting().Find(type);
    return fallback && *fallback;
}

void UserNotificationSettingModel::Update(PushSwitches stored)
{
    // Stored values win; defaults only fill the gaps.
    for (const auto& [type, enabled] : DefaultPushTypeSetting()) {
        if (!stored.Contains(type))
            stored.Set(type, enabled);
    }
    pushTypeSetting = std::move(stored);
    Flush();
}

void UserNotificationSettingModel::Set(PushType type, bool enabled)
{
    // Setting the value already held does not make the switches dirty.
    if (const bool* held = pushTypeSetting.Find(type); held && *held == enabled)
        return;
    pushTypeSetting.Set(type, enabled);
    isDirty = true;
}

void UserNotificationSettingModel::Flush()
{
    // Lowered first, so a subscriber already sees clean switches.
    isDirty = false;
    settingUpdateSubject.OnNext(pushTypeSetting);
}

void UserNotificationSettingModel::Reset()
{
    // Until the next Update, IsEnabled answers from the defaults.
    pushTypeSetting.Clear();
    isDirty = true;
}

} // namespace Verant::Pomlet
