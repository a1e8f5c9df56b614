#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/MobileBackend.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The kinds of notice that the player can switch off one by one in the system's settings.
enum class ChannelType { Generic, Care, Sale };

/// When a step-up GP sale opens, and opens again, in server time.
struct StepUpSaleTimes {
    std::int64_t startAt = 0;
    std::int64_t reopenAt = 0;
};

/// The game's one bridge to notifications: it registers the three channels, schedules and cancels the game's own
/// notices, starts the push service once the mobile backend is up, and passes on the push token and every pushed
/// message. The composition root makes one after the player's first load and keeps it for the run.
class NotificationHandler final : public Object {
public:
    static constexpr std::string_view ChannelIdPrefix = "game_channel";
    static constexpr std::string_view DefaultSmallIcon = "small_icon";
    static constexpr std::string_view DefaultLargeIcon = "large_icon";
    static constexpr int DefaultBadgeNumber = 1;

    explicit NotificationHandler(LocalNotifications& scheduler);
    ~NotificationHandler() override;

    /// Completes once the push service has started; never while the mobile backend is unavailable.
    static Task<> BackendCompletionTask();

    static std::string GetGroupName(ChannelType type);

    /// This platform keeps no permission of its own for notices.
    bool Authorized() const { return true; }
    bool IsAlreadyAskAuthorization() const { return true; }
    Task<> RequestAuthorizationAsync();
    Task<> RequestAuthorizationAndInitAsync();
    /// Starts the push service, if the mobile backend is there. Safe to call on every reload.
    Task<> InitializeRemoteAsync();

    void UpdateProcess();
    void ApplicationFocus(bool focus);

    /// Schedules one notice; gives its id, or 0 when nothing could be scheduled.
    int Send(ChannelType type, std::string title, std::string body, DateTime deliveryUtc,
             std::optional<int> badgeNumber, bool reschedule, std::optional<std::string> smallIcon = {},
             std::optional<std::string> largeIcon = {});

    /// The two reminders to come back: the first 12:30 at least 5 days away and the first 19:00 at least 9.
    void ScheduleRetention();
    /// Announces the first step-up sale at its start or its reopening, whichever is still ahead.
    void ScheduleGPSale(const std::vector<StepUpSaleTimes>& sales);

    /// Drops the pending notices of a channel, and those of channels that no longer exist.
    void Cancel(ChannelType type);
    void CancelRetention() { Cancel(ChannelType::Generic); }
    void CancelCare() { Cancel(ChannelType::Care); }
    void CancelGPSale() { Cancel(ChannelType::Sale); }

    const Observable<PushMessage>& RecvMessageObservable() const { return messages; }
    /// The current token at once, then each change.
    const ReactiveProperty<std::string>& RecvTokenObservable() const { return token; }
    const std::string& Token() const { return token.Value(); }

    /// Names the player in crash reports.
    void SetupCrashReport(const std::string& userId);

    void OnTokenReceived(const std::string& received) { token.SetValue(received); }
    void OnMessageReceived(const PushMessage& message) { messages.OnNext(message); }

    void Dispose();

    static const std::array<NotificationChannel, 3>& Channels();

private:
    void InitializeLocal();
    Task<> FetchToken();

    LocalNotifications* scheduler;
    std::array<std::string, 3> validChannelGroupNames;
    Subject<PushMessage> messages;
    ReactiveProperty<std::string> token{std::string()};
    /// The push service's events, which are followed once however often the remote part is started.
    SubscriptionGroup pushEvents;
    bool subscribedToPush = false;
};

} // namespace Verant::Pomlet
