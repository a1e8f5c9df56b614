/*
 * Keeps scheduled notices in a list in memory, from which Update takes the due ones and Show
 * passes them to notify-send.
 */
#include "engine/device/LocalNotifications.h"

#include "engine/core/Global.h"
#include "engine/device/DesktopProgram.h"

namespace Engine {

namespace {

class DesktopLocalNotifications final : public LocalNotifications {
    void Show(const LocalNotification& notification) override
    {
        // The "--" ends the options, so a title that starts with a dash is still read as text.
        StartDesktopProgram({"notify-send", "--", notification.title, notification.body});
    }
};

} // namespace

LocalNotifications& LocalNotifications::Desktop()
{
    return Global<DesktopLocalNotifications>();
}

int LocalNotifications::Schedule(LocalNotification notification)
{
    notification.id = ++lastId;
    pending.push_back(std::move(notification));
    return lastId;
}

void LocalNotifications::Cancel(int id)
{
    std::erase_if(pending, [id](const LocalNotification& notification) { return notification.id == id; });
}

void LocalNotifications::Update()
{
    if (pending.empty())
        return;
    // The time is taken once for both passes. With two readings, a notice that fell due in between
    // would be erased without being shown.
    const auto isDue = [now = DateTime::LocalNow()](const auto& notification) {
        return notification.deliveryTime <= now;
    };
    for (const LocalNotification& notification : pending) {
        if (!hasFocus && isDue(notification))
            Show(notification);
    }
    std::erase_if(pending, isDue);
}

void LocalNotifications::SetFocus(bool focused)
{
    // Only a change from unfocused to focused drops notices; a repeated true leaves them alone.
    if (focused && !hasFocus)
        std::erase_if(pending, [](const LocalNotification& notification) { return !notification.reschedule; });
    hasFocus = focused;
}

} // namespace Engine
