/*
 * Turns progress in the game into events and offers each to two services under separate
 * conditions. The feature methods map a level, step, id or count to a UserEvent, either by its
 * place in a run of enumerators or through a small table, and leave the sending to TrackEvent. The
 * settings, tokens and player's code that sending depends on sit in one shared Tracker. An
 * analytics event that comes before the backend and the code are ready is dropped, not kept for
 * later.
 */
#include "app/core/tracking/UserEventTracker.h"

#include "app/core/TutorialStep.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Global.h"
#include "engine/device/Attribution.h"
#include "engine/device/MobileBackend.h"

namespace Verant::Pomlet {

namespace {

using namespace Engine;

/// The tracker's state for the run.
struct Tracker {
    std::optional<AttributionSettings> settings;
    std::map<UserEvent, std::string> tokens;
    // Set by the first Start, with or without settings, so a later Start does nothing.
    bool initialize = false;
    bool backendReady = false;
    std::uint64_t mid = 0;
    std::string mycode;
};

Tracker& State()
{
    return Global<Tracker>();
}

/// The event of a key in one of the trigger tables, which run in steps from the first event on.
std::optional<UserEvent> Triggered(int key, int firstKey, int lastKey, int step, UserEvent first)
{
    if (key < firstKey || key > lastKey || (key - firstKey) % step != 0)
        return std::nullopt;
    // For levels, key 15 gives (15 - 5) / 5 = 2, the event two places after the first, while key
    // 12 is off the step and gives none. The enumerators of a run must stay consecutive and in
    // order.
    return static_cast<UserEvent>(static_cast<int>(first) + (key - firstKey) / step);
}

void TrackIf(std::optional<UserEvent> userEvent)
{
    if (userEvent)
        UserEventTracker::TrackEvent(*userEvent);
}

// The limits must fit the runs in UserEvent: levels 5 to 100 in steps of 5 need 20 enumerators in
// a row from AchieveLv5.
constexpr int FirstLevel = 5;
constexpr int LastLevel = 100;
constexpr int LevelStep = 5;
constexpr int LoginDays = 7;
constexpr int RecipeCounts = 10;

} // namespace

// Has to come before Start, which acts only once and would otherwise leave the attribution service
// off for the run.
void UserEventTracker::Configure(const AttributionSettings& settings, std::map<UserEvent, std::string> tokens)
{
    State().settings = settings;
    State().tokens = std::move(tokens);
}

void UserEventTracker::Start()
{
    Tracker& tracker = State();
    if (std::exchange(tracker.initialize, true))
        return;
    // Without settings the service is not started for the run; events are still handed to it.
    if (tracker.settings)
        Attribution::Get().Start(*tracker.settings);
}

void UserEventTracker::SetBackendReady(bool ready)
{
    State().backendReady = ready;
}

void UserEventTracker::SetUserID(std::uint64_t mid, std::string mycode)
{
    State().mid = mid;
    State().mycode = std::move(mycode);
}

void UserEventTracker::SetPushToken(const std::string& token)
{
    Attribution::Get().SetPushToken(token);
}

std::optional<AttributionEvent> UserEventTracker::CreateAttributionEvent(UserEvent userEvent)
{
    const auto token = State().tokens.find(userEvent);
    // A missing token and an empty one count the same: there is no attribution event.
    if (token == State().tokens.end() || token->second.empty())
        return std::nullopt;
    AttributionEvent attributionEvent{token->second};
    // Attribution events may go out before the player's code is known; they then lack this
    // parameter.
    if (!State().mycode.empty())
        attributionEvent.callbackParameters["mycode"] = State().mycode;
    return attributionEvent;
}

void UserEventTracker::TrackEvent(UserEvent userEvent)
{
    if (userEvent == UserEvent::Unknown)
        return;
    if (const auto attributionEvent = CreateAttributionEvent(userEvent))
        Attribution::Get().Track(*attributionEvent);
    if (!State().backendReady || State().mycode.empty())
        return;
    MobileBackend::Get().LogEvent(std::string(EnumName(userEvent)), {{"mycode", State().mycode}});
}

void UserEventTracker::LevelUpEvent(int level)
{
    TrackIf(Triggered(level, FirstLevel, LastLevel, LevelStep, UserEvent::AchieveLv5));
}

// The step's distance from Introduction picks the event, so each step up to Complete needs its own
// event in the same order.
void UserEventTracker::TutorialEvent(TutorialStep step)
{
    TrackIf(Triggered(static_cast<int>(step), static_cast<int>(TutorialStep::Introduction),
                      static_cast<int>(TutorialStep::Complete), 1, UserEvent::Tutorial01Introduction));
}

void UserEventTracker::AnnouncementEvent(int announcementId)
{
    // The keys are announcement ids, while the numbers in the event names match the gacha ids in
    // GachaEvent.
    static const std::map<int, UserEvent> triggers{{938, UserEvent::AnnouncementOpenGacha1019},
                                                   {960, UserEvent::AnnouncementOpenGacha1014}};
    if (const auto found = triggers.find(announcementId); found != triggers.end())
        TrackEvent(found->second);
}

void UserEventTracker::AnnouncementTapEvent(int announcementId)
{
    // 961 is not in the table of AnnouncementEvent, so that announcement is reported only through
    // this method.
    static const std::map<int, UserEvent> triggers{{938, UserEvent::AnnouncementOpenGacha1019Tap},
                                                   {960, UserEvent::AnnouncementOpenGacha1014Tap},
                                                   {961, UserEvent::AnnouncementOpenGacha1017Tap}};
    if (const auto found = triggers.find(announcementId); found != triggers.end())
        TrackEvent(found->second);
}

void UserEventTracker::GachaEvent(int gachaId)
{
    static const std::map<int, UserEvent> triggers{
        {1019, UserEvent::Gacha1019Open}, {1014, UserEvent::Gacha1014Open}, {1017, UserEvent::Gacha1017Open}};
    if (const auto found = triggers.find(gachaId); found != triggers.end())
        TrackEvent(found->second);
}

// Shares its events with the login days: cell 3 and a third login day both send the event two
// places after LoginD1.
void UserEventTracker::LoginBonusEvent(int cellNumber)
{
    LoginEvent(cellNumber);
}

void UserEventTracker::LoginEvent(int loginCount)
{
    TrackIf(Triggered(loginCount, 1, LoginDays, 1, UserEvent::LoginD1));
}

// Counts from 1 to 10 each send their own event; a count of 11 or more sends none.
void UserEventTracker::RecipeEvent(int count)
{
    TrackIf(Triggered(count, 1, RecipeCounts, 1, UserEvent::Create_potion1));
}

} // namespace Verant::Pomlet
