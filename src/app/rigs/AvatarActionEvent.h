#pragma once

#include "app/Prelude.h"
#include "app/rigs/ActionEventActor.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>

namespace Verant::Pomlet {

/// Receives the events of a rig's clips: adds and removes props, plays sounds and voices, lets a creature drop a
/// dropping and passes sit, stand, turn and pause requests on to the rig's owner. Without an owner every event is
/// ignored; while the owner is hidden, so are the prop, sound and dropping events.
///
/// Events: `AddObject` "key@node@path", `DelObject` key (0 removes all), `PlaySE`, `PlaySystemSE`, `PlayVoice`,
/// `PlayVoiceInterval` "voice,interval", `ExcreteDd`, `StandUp`, `SitDown`, `Direction` "left_down" or "right_down",
/// `FlipDirectionLR`, `PauseSpring`, `ResumeSpring`, `PauseTweening`, `ResumeTweening`.
class AvatarActionEvent final : public Component, public ClipEventReceiver {
public:
    using SoundCallback = Callback<void(const std::string&)>;

    /// The three sound outputs; any may be empty.
    void Setup(SoundCallback playSe, SoundCallback playSystemSe, SoundCallback playVoice);
    /// The actor must be a component or another object, so that it can be held weakly.
    void SetActionEventActor(ActionEventActor* actor);
    ActionEventActor* Actor() const { return actor.Get(); }

    /// The first prop whose node has this name.
    Ref<Node> FindObject(std::string_view name) const;
    /// The props that clips have added, by key.
    const std::map<int, Ref<Node>>& Objects() const { return objectList; }

    void OnClipEvent(const ClipEvent& event) override;

    void AddObject(const std::string& argument);
    void DelObject(int key);
    void PlayVoiceInterval(const std::string& argument);

    /// The island creature lays its dropping on this.
    Signal<> OnExcreteDd;
    /// After a prop has been added.
    Signal<const Ref<Node>&> OnActionObjectLoaded;

private:
    bool IsShown() const;
    void Play(const SoundCallback& output, const std::string& text) const;

    Weak<ActionEventActor> actor;
    Weak<Node> rootObject;
    std::map<int, Ref<Node>> objectList;
    SoundCallback playSe;
    SoundCallback playSystemSe;
    SoundCallback playVoice;
    int voiceInterval = 0;
    int voiceOffset = 0;
    int voiceCounter = 0;
};

} // namespace Verant::Pomlet
