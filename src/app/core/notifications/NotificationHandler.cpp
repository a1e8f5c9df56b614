/*
 * Registers the notice channels with the local scheduler, hands it the game's own notices, and
 * links the mobile backend's push events to the handler's observables. Construction does the local
 * part; the push part starts with `InitializeRemoteAsync` and needs the backend to be initialized
 * first. A pushed message ends up in `messages`, and a token in `token`, whether it was fetched or
 * announced by the backend. The group name ties sending to cancelling: `Send` writes it into the
 * notice and `Cancel` compares it later.
 */
#include "app/core/notifications/NotificationHandler.h"

#include "app/core/TimeUtility.h"
#include "app/core/backend/BackendInitializer.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/localization/LocalizeManager.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr std::array ChannelTypes{ChannelType::Generic, ChannelType::Care, ChannelType::Sale};
constexpr int FirstRetentionDays = 5;
constexpr int SecondRetentionDays = 9;
constexpr TimeSpan FirstRetentionTime = TimeSpan::FromMinutes(12 * 60 + 30);
constexpr TimeSpan SecondRetentionTime = TimeSpan::FromHours(19);

/// Class-wide: the push service starts at most once a run.
struct BackendStart {
    TaskCompletionSource<> started;
};

std::string_view ChannelName(ChannelType type)
{
    switch (type) {
    case ChannelType::Generic:
        return "Generic";
    case ChannelType::Care:
        return "Care";
    case ChannelType::Sale:
        return "Sale";
    }
    // Reached only by a value outside the enum; the group name is then the bare prefix.
    return {};
}

/// The first moment at `timeOfDay` that is at least `days` days after `now`, all in local time.
DateTime FirstAfterDays(DateTime now, TimeSpan timeOfDay, int days)
{
    // With 5 days and 12:30, a call on the 10th at 10:00 gives the 15th at 12:30. At 15:00 that
    // moment is only 4 days and 21.5 hours away, so it moves to the 16th.
    DateTime moment = (now.Date() + timeOfDay).AddDays(days);
    if (moment - now < TimeSpan::FromDays(days))
        moment = moment.AddDays(1);
    return moment;
}

} // namespace

NotificationHandler::NotificationHandler(LocalNotifications& localScheduler) : scheduler(&localScheduler)
{
    InitializeLocal();
}

NotificationHandler::~NotificationHandler() = default;

const std::array<NotificationChannel, 3>& NotificationHandler::Channels()
{
    // Built on the first call and kept for the run, so the texts stay as they were at that moment.
    static const std::array<NotificationChannel, 3> channels{
        NotificationChannel{.id = GetGroupName(ChannelType::Generic),
                            .name = std::string(T::_("お知らせ")),
                            .description = std::string(T::_("ポムレットアイランドからのお知らせを通知します"))},
        NotificationChannel{.id = GetGroupName(ChannelType::Care),
                            .name = std::string(T::_("お世話")),
                            .description = std::string(T::_("Diz Powerに関して通知します"))},
        NotificationChannel{.id = GetGroupName(ChannelType::Sale),
                            .name = std::string(T::_("お得な情報")),
                            .description = std::string(T::_("お得なお買い物情報などを通知します"))},
    };
    return channels;
}

Task<> NotificationHandler::BackendCompletionTask()
{
    return Global<BackendStart>().started.GetTask();
}

std::string NotificationHandler::GetGroupName(ChannelType type)
{
    return std::string(ChannelIdPrefix) + std::string(ChannelName(type));
}

void NotificationHandler::InitializeLocal()
{
    // `Cancel` takes a group missing from this list for a channel that is gone, so a new channel
    // type must be added to `ChannelTypes` too, or its notices are dropped with any other
    // channel's.
    for (std::size_t index = 0; index < ChannelTypes.size(); ++index)
        validChannelGroupNames[index] = GetGroupName(ChannelTypes[index]);
    scheduler->Initialize({Channels().begin(), Channels().end()});
}

Task<> NotificationHandler::RequestAuthorizationAsync()
{
    co_await Yield();
}

Task<> NotificationHandler::RequestAuthorizationAndInitAsync()
{
    co_await RequestAuthorizationAsync();
    co_await InitializeRemoteAsync();
}

Task<> NotificationHandler::InitializeRemoteAsync()
{
    // Leaves before `started` is set, so whoever awaits `BackendCompletionTask` goes on waiting
    // until a later call finds the backend up.
    if (!BackendUtils::BackendInitializer::Instance().IsInitialized())
        co_return;

    // Each reload starts the remote part again; the events are followed only once, or every message would come twice.
    MobileBackend& backend = MobileBackend::Get();
    // The flag is set before the first wait below, so a second call that comes while the
    // permission is still being asked for does not connect again.
    if (!std::exchange(subscribedToPush, true)) {
        pushEvents.Add(backend.pushMessageReceived.Connect(
            this, [this](const PushMessage& message) { OnMessageReceived(message); }));
        pushEvents.Add(backend.pushTokenReceived.Connect(
            this, [this](const std::string& received) { OnTokenReceived(received); }));
    }

    try {
        co_await backend.RequestPushPermission();
    } catch (const std::exception& error) {
        // Without the permission the token is still worth having: the player may grant it later.
        Log::Warning("The push permission could not be asked for: {0}", error.what());
    }
    // Not awaited: the start counts as done without the token, which reaches `token` whenever it
    // arrives.
    FetchToken().Forget();
    // The source outlives this handler, so a reload finds it already completed; the ready mark
    // goes out only when `SetResult` answers true.
    if (Global<BackendStart>().started.SetResult())
        UserEventTracker::SetBackendReady(true);
}

Task<> NotificationHandler::FetchToken()
{
    // Errors are caught here because the caller forgets the task. A failed or empty fetch leaves
    // the token as it was.
    try {
        const std::optional<std::string> fetched = co_await MobileBackend::Get().FetchPushToken();
        if (fetched)
            OnTokenReceived(*fetched);
    } catch (const std::exception& error) {
        Log::Warning("The push token could not be fetched: {0}", error.what());
    }
}

void NotificationHandler::UpdateProcess()
{
    scheduler->Update();
}

void NotificationHandler::ApplicationFocus(bool focus)
{
    scheduler->SetFocus(focus);
}

int NotificationHandler::Send(ChannelType type, std::string title, std::string body, DateTime deliveryUtc,
                              std::optional<int> badgeNumber, bool reschedule, std::optional<std::string> smallIcon,
                              std::optional<std::string> largeIcon)
{
    // Callers pass UTC and the scheduler gets local time. Defaults replace only missing values: a
    // badge number of 0 is kept.
    return scheduler->Schedule({
        .title = std::move(title),
        .body = std::move(body),
        .deliveryTime = deliveryUtc.ToLocal(),
        .group = GetGroupName(type),
        .badgeNumber = badgeNumber.value_or(DefaultBadgeNumber),
        .smallIcon = std::move(smallIcon).value_or(std::string(DefaultSmallIcon)),
        .largeIcon = std::move(largeIcon).value_or(std::string(DefaultLargeIcon)),
        .showsTimestamp = true,
        .showsWholeBody = true,
        .autoCancel = true,
        .reschedule = reschedule,
    });
}

void NotificationHandler::ScheduleRetention()
{
    // Worked out in local time, so that the hours are those of the player's clock. Earlier
    // reminders are not dropped here; `CancelRetention` does that, with all other Generic notices.
    const DateTime now = TimeUtility::CurrentUtc().ToLocal();
    const std::string title = Localize("ポムレットアイランド");
    const std::string body = Localize("あなたのポムレットに会いに行きませんか？");
    for (const DateTime moment : {FirstAfterDays(now, FirstRetentionTime, FirstRetentionDays),
                                  FirstAfterDays(now, SecondRetentionTime, SecondRetentionDays)})
        Send(ChannelType::Generic, title, body, moment.ToUtc(), {}, true);
}

void NotificationHandler::ScheduleGPSale(const std::vector<StepUpSaleTimes>& sales)
{
    if (sales.empty())
        return;
    // Only the first sale counts. If it starts at 1000 and reopens at 5000, a call at 400 picks
    // 1000, a call at 1000 picks 5000, and from 5000 on nothing is sent.
    const StepUpSaleTimes& sale = sales.front();
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    std::int64_t delivery = 0;
    if (now < sale.startAt)
        delivery = sale.startAt;
    else if (now < sale.reopenAt)
        delivery = sale.reopenAt;
    else
        return;

    // The day is read in Japan time: 15:00 UTC on 31 March is already 1 April there, so that
    // notice is skipped.
    const DateTime deliveryUtc = TimeUtility::ServerTimeToUtcDateTime(delivery);
    // The sale's first day of a month has a notice of its own from the shop.
    if (TimeUtility::UTCtoJST(deliveryUtc).Day() == 1)
        return;

    const std::string title = "🎉" + Localize("ステップアップGPセール開催") + "🎉";
    const std::string body = "🌟" + Localize("再販売！") + "🌟" + Localize("連月購入でGP量が増加") + "✨" +
                             Localize("とってもお得なGPセール") + "🎉";
    Send(ChannelType::Sale, title, body, deliveryUtc, {}, true);
}

void NotificationHandler::Cancel(ChannelType type)
{
    const std::string group = GetGroupName(type);
    const auto isValid = [this](const std::string& name) {
        return std::ranges::find(validChannelGroupNames, name) != validChannelGroupNames.end();
    };
    // Walks a copy from the newest: cancelling changes the list.
    const std::vector<LocalNotification> pending = scheduler->Pending();
    for (auto entry = pending.rbegin(); entry != pending.rend(); ++entry) {
        // Cancelling Care thus also removes a notice of an unknown group, but leaves Generic and
        // Sale alone.
        if (entry->group == group || !isValid(entry->group))
            scheduler->Cancel(entry->id);
    }
}

void NotificationHandler::SetupCrashReport(const std::string& userId)
{
    // An empty id leaves the name that was set before.
    if (!userId.empty())
        MobileBackend::Get().SetCrashReportUser(userId);
}

void NotificationHandler::Dispose()
{
    // Ends the stream for its subscribers. Notices already scheduled and the class-wide `started`
    // stay untouched.
    messages.OnCompleted();
    pushEvents.Clear();
    subscribedToPush = false;
}

} // namespace Verant::Pomlet
