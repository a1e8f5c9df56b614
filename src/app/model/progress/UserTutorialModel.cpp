/*
 * Tracks the tutorial step and a set of raised flags; a flag that is not in the set counts as not
 * completed.
 */
#include "app/model/progress/UserTutorialModel.h"

#include "enum/tutorial_enum.pb.h"

namespace Verant::Pomlet {

bool UserTutorialModel::Completed() const
{
    return step == ::tutorial_enum::TUTORIAL_COMPLETE;
}

void UserTutorialModel::UpdateCompleted(bool completed)
{
    // False changes nothing, so a finished tutorial is reopened only through UpdateStep or Reset.
    if (completed)
        step = ::tutorial_enum::TUTORIAL_COMPLETE;
}

void UserTutorialModel::UpsertFlag(::tutorial_enum::TutorialFlag flag, bool status)
{
    if (status)
        raisedFlags.insert(flag);
    else
        raisedFlags.erase(flag);
}

void UserTutorialModel::UpdateFlags(const std::map<std::string, bool>& flags)
{
    // The server names the flags as the schema does, so the schema's own table translates them.
    for (const auto& [name, status] : flags) {
        ::tutorial_enum::TutorialFlag flag{};
        // Flags that the map leaves out keep their state: this merges and does not replace.
        if (::tutorial_enum::TutorialFlag_Parse(name, &flag))
            UpsertFlag(flag, status);
    }
}

void UserTutorialModel::Reset()
{
    step = ::tutorial_enum::TUTORIAL_NONE;
    raisedFlags.clear();
    requestNotificationShowAt = 0;
}

} // namespace Verant::Pomlet
