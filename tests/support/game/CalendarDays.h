#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Sandbox {
class Server;
}

namespace Verant::Pomlet {

class UserPrefs;

/// The sample world's calendars over the days that a long run comes back on: which opened before the island each day,
/// and for each that did not, why, as the server's record of the account and the device's choices tell. A day's
/// calendar that opens later, as when the game closed before showing it, counts for that day.
class CalendarDays {
public:
    /// A new day begins as the player comes back: the calendars that the device hides that day are those hidden as it
    /// began, since one hidden while it shows was still the day's.
    void BeginDay(int action, const UserPrefs& prefs);
    /// The account that the player came back to that day.
    void SetAccount(std::uint64_t mid) { account = mid; }
    /// Notes the calendar that a scene shows now, if any: one of the day's, or one that the settings look back at.
    void NoteShown();
    /// Ends the day: holds what opened against what the server gave the account today and the device did not hide,
    /// and tells each difference; empty when they agree.
    std::string EndDay(Sandbox::Server& server);

    int Days() const { return days; }
    /// The days on which some calendar opened.
    int DaysWithACalendar() const { return static_cast<int>(daysWithACalendar.size()); }
    /// How often the settings' history showed a calendar again.
    int LookedBack() const { return lookedBack; }
    /// A line for each calendar of the sample world: the days it opened on and, for the other days, why not.
    std::vector<std::string> Summary() const;

private:
    struct Calendar {
        std::string name;
        std::vector<int> opened;
        std::map<std::string, std::vector<int>> missed;
    };

    int days = 0;
    int beganAt = 0;
    std::uint64_t account = 0;
    std::set<std::string> hiddenToday;
    std::set<std::string> shownToday;
    std::set<int> daysWithACalendar;
    int lookedBack = 0;
    bool lookingBack = false;
    /// By the calendar's id, in the order that the sample world lists them.
    std::vector<std::pair<std::string, Calendar>> calendars;
};

} // namespace Verant::Pomlet
