#pragma once

#include "app/model/progress/IUserTutorialModel.h"

#include <map>
#include <set>
#include <string>

namespace Verant::Pomlet {

/// The tutorial as the model operator writes it.
class UserTutorialModel final : public Object, public IUserTutorialModel {
public:
    ::tutorial_enum::TutorialStep Step() const override { return step; }
    bool Completed() const override;
    void UpdateCompleted(bool completed) override;
    bool IsCompleted(::tutorial_enum::TutorialFlag flag) const override { return raisedFlags.contains(flag); }
    void UpsertFlag(::tutorial_enum::TutorialFlag flag, bool status) override;
    std::int64_t RequestNotificationShowAt() const override { return requestNotificationShowAt; }
    void UpdateRequestNotificationShowAt(std::int64_t time) override { requestNotificationShowAt = time; }

    void UpdateStep(::tutorial_enum::TutorialStep reached) { step = reached; }
    /// Takes flags by their names in the schema, and skips the names that it does not know.
    void UpdateFlags(const std::map<std::string, bool>& flags);
    void Reset();

private:
    ::tutorial_enum::TutorialStep step = {};
    std::set<::tutorial_enum::TutorialFlag> raisedFlags;
    std::int64_t requestNotificationShowAt = 0;
};

} // namespace Verant::Pomlet
