/*
 * Checks what the notification handler puts into the device's pending list and what it passes on
 * from the push service. The scheduling tests set the server clock first, because delivery times
 * are worked out from it, and then read the list back. The push and link tests start the backend,
 * emit device signals by hand and watch what is published or stored.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/backend/BackendInitializer.h"
#include "app/core/notifications/NotificationHandler.h"
#include "app/localization/LocalizeManager.h"
#include "support/RecordingDevice.h"

using namespace Verant::Pomlet;
using Engine::DateTime;

namespace {

class NotificationHandlerTest : public Engine::EngineTest {
protected:
    /// Sets the server clock to a wall-clock time of this device.
    static void SetLocalTime(std::string_view text)
    {
        // The text is read as local time and turned into UTC, so expectations written as local
        // text hold in whatever zone the tests run.
        TimeUtility::UpdateServerTime(Local(text).ToUtc().UnixMilliseconds());
    }

    static DateTime Local(std::string_view text) { return *DateTime::Parse(text, "yyyy-MM-dd HH:mm"); }

    std::vector<std::string> PendingGroups() const
    {
        std::vector<std::string> groups;
        for (const auto& pending : device.notifications.Pending())
            groups.push_back(pending.group);
        return groups;
    }

    void StartBackend()
    {
        // Has to be set before Init, or the push service stays off.
        device.backend.isAvailable = true;
        Await(BackendUtils::BackendInitializer::Instance().Init());
    }

    Ref<NotificationHandler> handler = Make<NotificationHandler>(device.notifications);
};

} // namespace

TEST_F(NotificationHandlerTest, RegistersTheThreeChannels)
{
    // Nothing is called on the handler here: building it in the fixture has already registered the
    // channels.
    const auto& channels = device.notifications.Channels();
    ASSERT_EQ(channels.size(), 3);
    EXPECT_EQ(channels[0].id, "game_channelGeneric");
    EXPECT_EQ(channels[1].id, "game_channelCare");
    EXPECT_EQ(channels[2].id, "game_channelSale");
    EXPECT_EQ(channels[1].name, "お世話");
}

TEST_F(NotificationHandlerTest, SendFillsInTheDefaults)
{
    const DateTime delivery = DateTime::FromUnixMilliseconds(1'800'000'000'000);
    // The empty braces leave the badge number open, and 1 is sent.
    const int id = handler->Send(ChannelType::Care, "title", "body", delivery, {}, true);

    ASSERT_EQ(device.notifications.Pending().size(), 1);
    const auto& sent = device.notifications.Pending()[0];
    EXPECT_EQ(sent.id, id);
    EXPECT_EQ(sent.group, "game_channelCare");
    EXPECT_EQ(sent.badgeNumber, 1);
    EXPECT_EQ(sent.smallIcon, "small_icon");
    EXPECT_EQ(sent.largeIcon, "large_icon");
    EXPECT_EQ(sent.deliveryTime, delivery.ToLocal());
    EXPECT_TRUE(sent.reschedule && sent.autoCancel && sent.showsTimestamp && sent.showsWholeBody);

    handler->Send(ChannelType::Sale, "t", "b", delivery, 4, false, "icon", "picture");
    EXPECT_EQ(device.notifications.Pending()[1].badgeNumber, 4);
    EXPECT_EQ(device.notifications.Pending()[1].largeIcon, "picture");
}

TEST_F(NotificationHandlerTest, RetentionFallsOnTheFirstTimeFarEnoughAway)
{
    LocalizeManager::Instance().Initialize();
    struct Case {
        std::string_view now;
        std::string_view first;
        std::string_view second;
    };
    // The first reminder falls at 12:30, at least five days ahead, the second at 19:00, at least
    // nine. At 12:31 on the 1st, 12:30 on the 6th is a minute short of five days, so the 7th is
    // taken; at 19:01 the second likewise moves from the 10th to the 11th.
    for (const Case& row : {
             Case{"2027-03-01 12:29", "2027-03-06 12:30", "2027-03-10 19:00"},
             Case{"2027-03-01 12:31", "2027-03-07 12:30", "2027-03-10 19:00"},
             Case{"2027-03-01 18:59", "2027-03-07 12:30", "2027-03-10 19:00"},
             Case{"2027-03-01 19:01", "2027-03-07 12:30", "2027-03-11 19:00"},
         }) {
        SetLocalTime(row.now);
        // Removes the previous row's entries, which would otherwise add to the count.
        handler->CancelRetention();
        handler->ScheduleRetention();
        const auto& pending = device.notifications.Pending();
        ASSERT_EQ(pending.size(), 2) << row.now;
        EXPECT_EQ(pending[0].deliveryTime, Local(row.first)) << row.now;
        EXPECT_EQ(pending[1].deliveryTime, Local(row.second)) << row.now;
        EXPECT_EQ(pending[0].group, "game_channelGeneric");
    }
}

TEST_F(NotificationHandlerTest, SaleIsAnnouncedAtItsNextOpening)
{
    LocalizeManager::Instance().Initialize();
    const std::int64_t now = 1'800'000'000'000;
    const std::int64_t hour = 3'600'000;
    TimeUtility::UpdateServerTime(now);
    // 2027-01-01 00:00 in Japan.
    const std::int64_t firstOfMonth =
        TimeUtility::JSTtoUTC(*DateTime::Parse("2027-01-01", "yyyy-MM-dd")).UnixMilliseconds();
    struct Case {
        StepUpSaleTimes sale;
        std::optional<std::int64_t> announced;
    };
    // A start still ahead is announced, or else a reopening still ahead; with both past there is
    // nothing to send. The last row starts on the first of the month in Japan, which is left out
    // even though it lies ahead.
    for (const Case& row : {
             Case{{.startAt = now + hour, .reopenAt = now + 2 * hour}, now + hour},
             Case{{.startAt = now - hour, .reopenAt = now + 2 * hour}, now + 2 * hour},
             Case{{.startAt = now - 2 * hour, .reopenAt = now - hour}, std::nullopt},
             Case{{.startAt = firstOfMonth, .reopenAt = 0}, std::nullopt},
         }) {
        // The first of January is before now, the 15th, so the clock goes back to an hour before
        // it; otherwise the start would be skipped merely for being past. The clock stays there,
        // so this row has to come last.
        if (row.sale.startAt == firstOfMonth)
            TimeUtility::UpdateServerTime(firstOfMonth - hour);
        handler->CancelGPSale();
        handler->ScheduleGPSale({row.sale});
        const auto& pending = device.notifications.Pending();
        if (!row.announced) {
            EXPECT_TRUE(pending.empty()) << row.sale.startAt;
            continue;
        }
        ASSERT_EQ(pending.size(), 1);
        EXPECT_EQ(pending[0].deliveryTime, DateTime::FromUnixMilliseconds(*row.announced).ToLocal());
        EXPECT_EQ(pending[0].title, "🎉ステップアップGPセール開催🎉");
        EXPECT_EQ(pending[0].body, "🌟再販売！🌟連月購入でGP量が増加✨とってもお得なGPセール🎉");
    }
    handler->ScheduleGPSale({});
    EXPECT_TRUE(device.notifications.Pending().empty());
}

TEST_F(NotificationHandlerTest, CancelTakesItsChannelAndStrayGroups)
{
    const DateTime later = DateTime::UtcNow().AddDays(1);
    handler->Send(ChannelType::Generic, "", "", later, {}, true);
    handler->Send(ChannelType::Care, "", "", later, {}, true);
    // Goes to the device directly, since Send takes a ChannelType and cannot name a foreign group.
    device.notifications.Schedule({.group = "old_channel"});
    handler->Send(ChannelType::Sale, "", "", later, {}, true);
    handler->Send(ChannelType::Care, "", "", later, {}, true);

    // Both Care entries go, although others lie between them, and so does the group that belongs
    // to no channel. The rest keep their order.
    handler->CancelCare();
    EXPECT_THAT(PendingGroups(), testing::ElementsAre("game_channelGeneric", "game_channelSale"));
}

TEST_F(NotificationHandlerTest, WithoutTheBackendThereIsNoPushService)
{
    // Init finishes even without a backend. The completion task, however, stays pending instead of
    // failing, so code that awaits it does not continue.
    Await(BackendUtils::BackendInitializer::Instance().Init());
    Await(handler->InitializeRemoteAsync());
    EXPECT_TRUE(handler->Token().empty());
    EXPECT_EQ(device.backend.permissionRequests, 0);
    EXPECT_FALSE(NotificationHandler::BackendCompletionTask().IsDone());
}

TEST_F(NotificationHandlerTest, PushedMessagesArePublishedOnceHoweverOftenItStarts)
{
    StartBackend();
    std::vector<std::string> tokens;
    int messages = 0;
    // Listening begins before the start, so the log also holds the empty token that precedes the
    // real one.
    auto tokenWatch =
        handler->RecvTokenObservable().Listen({this, [&](const std::string& token) { tokens.push_back(token); }});
    auto messageWatch =
        handler->RecvMessageObservable().Listen({this, [&](const Engine::PushMessage&) { ++messages; }});

    Await(handler->RequestAuthorizationAndInitAsync());
    // A second start must not attach a second listener, or the one message emitted below would
    // count twice.
    Await(handler->InitializeRemoteAsync());
    Step();
    EXPECT_TRUE(NotificationHandler::BackendCompletionTask().IsDone());
    EXPECT_EQ(handler->Token(), "test-push-token");
    EXPECT_THAT(tokens, testing::ElementsAre("", "test-push-token"));

    device.backend.pushMessageReceived.Emit({.data = {{"trade", "1"}}, .body = "hello"});
    EXPECT_EQ(messages, 1);
    // The same token again is no change, so it is not published.
    device.backend.pushTokenReceived.Emit("test-push-token");
    EXPECT_EQ(tokens.size(), 2);

    // Both watches are still active, so a count that stays at 1 shows that the handler itself has
    // let go of the device's signals.
    handler->Dispose();
    device.backend.pushMessageReceived.Emit({.data = {{"trade", "1"}}, .body = "again"});
    EXPECT_EQ(messages, 1);
    tokenWatch.Dispose();
    messageWatch.Dispose();
}

TEST_F(NotificationHandlerTest, LinksAreStoredOnceThePreferencesAreHandedOver)
{
    const auto prefs = Make<UserPrefs>("secret");
    // Received links are stored in these preferences, so they are handed over before the backend
    // starts.
    BackendUtils::DynamicLinksEventHandler::Instance().Init(prefs);
    StartBackend();
    EXPECT_TRUE(BackendUtils::BackendInitializer::Instance().IsInitialized());
    Await(BackendUtils::BackendInitializer::Instance().Init());

    device.backend.linkReceived.Emit("https://pomlet.example/invitation?id=ABC&c=1");
    EXPECT_EQ(prefs->GetValue<std::string>(LocalSaveKey::DynamicLinksParameter),
              "https://pomlet.example/invitation?id=ABC&c=1");

    // From here on new links are ignored, yet the stored one is not erased.
    BackendUtils::BackendInitializer::Dispose();
    device.backend.linkReceived.Emit("https://pomlet.example/invitation?id=XYZ");
    EXPECT_EQ(prefs->GetValue<std::string>(LocalSaveKey::DynamicLinksParameter),
              "https://pomlet.example/invitation?id=ABC&c=1");
}
