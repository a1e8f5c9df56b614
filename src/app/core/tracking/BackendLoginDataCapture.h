#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

namespace Verant::Pomlet {

class UserPrefs;

/// Turns the first seven Japan calendar days on which a new player comes back to the island into the login-day events.
/// It runs from sign-up until the seventh has gone out; a player who signed up elsewhere never sends them.
class BackendLoginDataCapture {
public:
    static constexpr int MaxDataCount = 7;

    explicit BackendLoginDataCapture(UserPrefs& localData);

    /// Whether a new Japan day has begun since the sign-up or the last event.
    bool IsPassedDay() const;
    /// Sends the next login-day event and remembers it; the seventh ends the capture.
    void TrackLoginEvent();

    static DateTime GetCurrentJst();
    /// At sign-up.
    static void SaveAccountCreateTime(UserPrefs& localData);
    static bool IsNecessarySendData(const UserPrefs& localData);
    static void ClearLocalData(UserPrefs& localData);
    /// As the home island opens outside the tutorial: sends the day's event if one is due. A failure changes nothing.
    static void CheckLogin(UserPrefs& localData);

private:
    UserPrefs& localData;
    DateTime accountCreateTime;
    int loginCount = 0;
    DateTime lastSendTime;
    DateTime currentTime;
};

} // namespace Verant::Pomlet
