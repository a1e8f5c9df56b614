#pragma once

#include "engine/core/DateTime.h"
#include "engine/device/DeviceService.h"

#include <string>
#include <vector>

namespace Engine {

/// A kind of notification, which the player can switch off by itself.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool headsUp = true;
    bool showsBadge = true;
    bool showsLight = false;
    bool vibrates = true;
    bool highPriority = false;
    bool publicOnLockScreen = true;
};

struct LocalNotification {
    std::string title;
    std::string body;
    /// In the wall-clock time of the device.
    DateTime deliveryTime;
    /// The id of its channel.
    std::string group;
    int badgeNumber = 0;
    std::string smallIcon = {};
    std::string largeIcon = {};
    bool showsTimestamp = false;
    bool showsWholeBody = false;
    bool autoCancel = false;
    /// Whether it stays pending when the player comes back to the game.
    bool reschedule = false;
    /// Given by Schedule.
    int id = 0;
};

/// Notices that the game shows at a set time while the player is elsewhere. On the desktop they last only as long as
/// the game runs.
class LocalNotifications : public DeviceService<LocalNotifications> {
public:
    static LocalNotifications& Desktop();

    void Initialize(std::vector<NotificationChannel> gameChannels) { channels = std::move(gameChannels); }
    const std::vector<NotificationChannel>& Channels() const { return channels; }

    /// Returns its id, which is above 0.
    int Schedule(LocalNotification notification);
    void Cancel(int id);
    const std::vector<LocalNotification>& Pending() const { return pending; }

    /// Call it every frame. What is due is shown if the game is in the background, and dropped if it is not.
    void Update();

    /// Coming back drops what is not marked for rescheduling.
    void SetFocus(bool focused);

protected:
    virtual void Show(const LocalNotification& notification) = 0;

private:
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending;
    int lastId = 0;
    bool hasFocus = true;
};

} // namespace Engine
