/*
 * Follows game events to two recorded receivers, analytics and attribution. Attribution gets those
 * events that have a token, at once; analytics needs both a ready backend and the player's code,
 * and then takes events without a token too. The last test drives the login-day capture, which
 * keeps its progress in the preferences and sends its events through the same tracker.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/TutorialStep.h"
#include "app/core/UserPrefs.h"
#include "app/core/tracking/BackendLoginDataCapture.h"
#include "app/core/tracking/UserEventTracker.h"
#include "support/RecordingDevice.h"

using namespace Verant::Pomlet;

namespace {

class UserEventTrackerTest : public Engine::EngineTest {
protected:
    UserEventTrackerTest()
    {
        // Three events have a token; any other event that is sent reaches analytics alone.
        UserEventTracker::Configure({.appToken = "app"}, {{UserEvent::AchieveLv15, "lv15ab"},
                                                          {UserEvent::LoginD1, "login1"},
                                                          {UserEvent::Tutorial13Complete, "tutend"}});
    }

    /// The analytics events logged so far, by name.
    std::vector<std::string> Logged() const
    {
        std::vector<std::string> names;
        names.reserve(device.backend.events.size());
        for (const auto& [name, parameters] : device.backend.events)
            names.push_back(name);
        return names;
    }

    /// Japan time, as the server clock gives it.
    void SetJapanTime(std::string_view text)
    {
        // The parsed result is used unchecked, so the text must match the pattern exactly.
        TimeUtility::UpdateServerTime(
            TimeUtility::JSTtoUTC(*Engine::DateTime::Parse(text, "yyyy-MM-ddTHH:mm:ss")).UnixMilliseconds());
    }

    Ref<UserPrefs> prefs = Make<UserPrefs>("secret");
};

} // namespace

TEST_F(UserEventTrackerTest, TriggersSendOnlyTheirOwnKeys)
{
    UserEventTracker::SetBackendReady(true);
    UserEventTracker::SetUserID(7, "POM123");
    UserEventTracker::LevelUpEvent(12);
    UserEventTracker::LevelUpEvent(15);
    UserEventTracker::AnnouncementEvent(961);
    UserEventTracker::AnnouncementTapEvent(961);
    UserEventTracker::TutorialEvent(TutorialStep::Complete);
    UserEventTracker::TutorialEvent(TutorialStep::None);
    UserEventTracker::RecipeEvent(11);
    UserEventTracker::TrackEvent(UserEvent::Unknown);

    // Level 12, opening the announcement, the step None, recipe 11 and Unknown send nothing. The
    // tap has no token, so analytics has three events and attribution two.
    EXPECT_THAT(Logged(), testing::ElementsAre("AchieveLv15", "AnnouncementOpenGacha1017Tap", "Tutorial13Complete"));
    // Asserted, since the lines below index into the list.
    ASSERT_EQ(device.attribution.events.size(), 2);
    EXPECT_EQ(device.attribution.events[0].token, "lv15ab");
    EXPECT_EQ(device.attribution.events[0].callbackParameters.at("mycode"), "POM123");
    EXPECT_EQ(device.backend.events[0].second.at("mycode"), "POM123");
}

TEST_F(UserEventTrackerTest, AnalyticsWaitForTheBackendAndThePlayersCode)
{
    UserEventTracker::Start();
    UserEventTracker::Start();
    // A second start has no effect.
    EXPECT_EQ(device.attribution.starts.size(), 1);

    UserEventTracker::LevelUpEvent(15);
    EXPECT_TRUE(device.backend.events.empty());
    ASSERT_EQ(device.attribution.events.size(), 1);
    // Without a code the event still goes out, just without that parameter.
    EXPECT_FALSE(device.attribution.events[0].callbackParameters.contains("mycode"));

    UserEventTracker::SetUserID(7, "POM123");
    UserEventTracker::LevelUpEvent(15);
    EXPECT_TRUE(device.backend.events.empty());
    UserEventTracker::SetBackendReady(true);
    UserEventTracker::LevelUpEvent(15);
    // Three level events were raised and one arrived: those from before both conditions held are
    // dropped, not kept for later.
    EXPECT_THAT(Logged(), testing::ElementsAre("AchieveLv15"));
}

TEST_F(UserEventTrackerTest, EachNewJapanDayAfterSignUpSendsTheNextLoginDayUpToTheSeventh)
{
    UserEventTracker::SetBackendReady(true);
    UserEventTracker::SetUserID(7, "POM123");
    SetJapanTime("2026-12-28T23:50:00");
    // The creation day is taken from the server clock, so the time must be set first.
    BackendLoginDataCapture::SaveAccountCreateTime(*prefs);

    // Twenty minutes after sign-up is already a new day in Japan and counts as the first; the
    // second check that day adds nothing.
    SetJapanTime("2026-12-29T00:10:00");
    BackendLoginDataCapture::CheckLogin(*prefs);
    SetJapanTime("2026-12-29T20:00:00");
    BackendLoginDataCapture::CheckLogin(*prefs);
    EXPECT_THAT(Logged(), testing::ElementsAre("LoginD1"));

    // Days on which the player logs in are counted, not days since sign-up: 31 December is the
    // second although the 30th was missed, and 9 January becomes the seventh.
    for (const char* day : {"2026-12-31", "2027-01-01", "2027-01-05", "2027-01-06", "2027-01-07", "2027-01-09"}) {
        SetJapanTime(std::string(day) + "T09:00:00");
        BackendLoginDataCapture::CheckLogin(*prefs);
    }
    EXPECT_THAT(Logged(),
                testing::ElementsAre("LoginD1", "LoginD2", "LoginD3", "LoginD4", "LoginD5", "LoginD6", "LoginD7"));
    EXPECT_FALSE(BackendLoginDataCapture::IsNecessarySendData(*prefs));
    // After the seventh day the stored counter is removed.
    EXPECT_FALSE(prefs->HasKey(LocalSaveKey::LoginCaptureTotalLoginCount));
}
