#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet {

class UserPrefs;

/// The device's list of calendars that the player asked not to see again: ids joined by ",". An empty stored list is
/// one empty entry, so the first hide stores ",ID"; readers compare whole entries, which no id equals.
class LoginBonusHideStateSaveLoader {
public:
    explicit LoginBonusHideStateSaveLoader(UserPrefs& localData) : localData(&localData) {}

    /// Whether the calendar is in the list.
    bool Load(const std::string& loginBonusId) const;
    /// Adds the id when hiding and it is absent, takes its first occurrence away when showing; stores the list again
    /// either way.
    void Save(const std::string& loginBonusId, bool isHide) const;

    std::vector<std::string> Entries() const;
    void Store(const std::vector<std::string>& entries) const;

private:
    UserPrefs* localData;
};

} // namespace Verant::Pomlet
