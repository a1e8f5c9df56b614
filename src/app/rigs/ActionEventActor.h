#pragma once

#include "app/rigs/AvatarDef.h"

namespace Engine {
class Node;
}

namespace Verant::Pomlet {

/// The owner of a rig as its clip events see it: the island and park creatures implement it, and their rigs hand
/// it to their `AvatarActionEvent`.
class ActionEventActor {
public:
    /// Where clip props are searched.
    virtual Engine::Node& RootObject() = 0;
    /// While it is hidden, sound, prop and dropping events are ignored.
    virtual bool SafeActiveSelf() const = 0;
    virtual void updateSittedFlag(bool sitting) = 0;
    virtual AvatarDef::Direction GetDirection() const = 0;
    virtual void SetDirection(AvatarDef::Direction direction) = 0;
    virtual void PauseSpringBones() = 0;
    virtual void ResumeSpringBones() = 0;
    virtual void PauseTweening() = 0;
    virtual void ResumeTweening() = 0;

protected:
    ~ActionEventActor() = default;
};

} // namespace Verant::Pomlet
