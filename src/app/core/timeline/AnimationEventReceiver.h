#pragma once

#include "app/Prelude.h"
#include "engine/animation/AnimationClip.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

/// Turns the "InvokeEvent" events of the clips on its node into a stream of their arguments.
class AnimationEventReceiver final : public Component, public ClipEventReceiver {
public:
    const Observable<std::string>& OnAnimationEventReceived() const { return received; }
    void InvokeEvent(const std::string& text) { received.OnNext(text); }

    void OnClipEvent(const ClipEvent& event) override;

private:
    Subject<std::string> received;
};

} // namespace Verant::Pomlet
