/*
 * Keeps the hidden calendars as one joined string in the local preferences. Load and Save both
 * split that string afresh through Entries, so no list is held in memory between calls, and Save
 * writes the whole of it back through Store.
 */
#include "app/loginbonus/LoginBonusHideStateSaveLoader.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// An id must not contain the separator, or it would be read back as two entries.
constexpr std::string_view IdSeparator = ",";

} // namespace

std::vector<std::string> LoginBonusHideStateSaveLoader::Entries() const
{
    return Split(localData->GetValue<std::string>(LocalSaveKey::HideLoginBonusIds), IdSeparator);
}

void LoginBonusHideStateSaveLoader::Store(const std::vector<std::string>& entries) const
{
    localData->SetValue(LocalSaveKey::HideLoginBonusIds, Join(entries, IdSeparator));
}

bool LoginBonusHideStateSaveLoader::Load(const std::string& loginBonusId) const
{
    const std::vector<std::string> entries = Entries();
    return std::ranges::find(entries, loginBonusId) != entries.end();
}

void LoginBonusHideStateSaveLoader::Save(const std::string& loginBonusId, bool isHide) const
{
    std::vector<std::string> entries = Entries();
    const auto found = std::ranges::find(entries, loginBonusId);
    // Hiding an id twice adds it once. Showing "7" turns ",7,9" into ",9".
    if (isHide && found == entries.end())
        entries.push_back(loginBonusId);
    else if (!isHide && found != entries.end())
        entries.erase(found);
    Store(entries);
}

} // namespace Verant::Pomlet
