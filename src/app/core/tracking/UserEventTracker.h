#pragma once

#include "app/Prelude.h"
#include "app/core/tracking/UserEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Engine {
struct AttributionEvent;
struct AttributionSettings;
} // namespace Engine

namespace Verant::Pomlet {

enum class TutorialStep;

/// Reports the player's progress and use of features to the install-attribution service (a token an event) and to the
/// mobile backend's analytics (events by name, with the player's code). Features call it directly; it keeps its state
/// for the run. Attribution events go out from the start; analytics events only once the backend has started and the
/// player's code is known.
class UserEventTracker {
public:
    /// What a deployment gives: the attribution service's settings and each event's token. An event without a token
    /// goes to analytics alone.
    static void Configure(const Engine::AttributionSettings& settings, std::map<UserEvent, std::string> tokens);
    /// Starts the attribution service, once a run; the title calls it as it opens.
    static void Start();
    /// Lets analytics events through once the mobile backend has started.
    static void SetBackendReady(bool ready);
    static void SetUserID(std::uint64_t mid, std::string mycode);
    static void SetPushToken(const std::string& token);

    static std::optional<Engine::AttributionEvent> CreateAttributionEvent(UserEvent userEvent);
    static void TrackEvent(UserEvent userEvent);

    // A key that the game does not report sends nothing.
    static void LevelUpEvent(int level);
    static void TutorialEvent(TutorialStep step);
    static void AnnouncementEvent(int announcementId);
    static void AnnouncementTapEvent(int announcementId);
    static void GachaEvent(int gachaId);
    static void LoginBonusEvent(int cellNumber);
    static void LoginEvent(int loginCount);
    static void RecipeEvent(int count);

    static bool IsEditor() { return false; }
};

} // namespace Verant::Pomlet
