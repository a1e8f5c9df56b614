#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "app/network/ISessionAccount.h"

#include <cstdint>

namespace Verant::Pomlet {

/// How far the player is through the tutorial, and which one-time hints have been shown.
class IUserTutorialModel : public ISessionTutorial {
public:
    ~IUserTutorialModel() override = default;

    virtual ::tutorial_enum::TutorialStep Step() const = 0;
    virtual bool Completed() const = 0;

    virtual bool IsCompleted(::tutorial_enum::TutorialFlag flag) const = 0;
    /// Changes the flag on this device only.
    virtual void UpsertFlag(::tutorial_enum::TutorialFlag flag, bool status) = 0;

    /// When the player was last asked to allow notifications, in Unix milliseconds; 0 for never.
    virtual std::int64_t RequestNotificationShowAt() const = 0;
    virtual void UpdateRequestNotificationShowAt(std::int64_t time) = 0;
};

} // namespace Verant::Pomlet
