#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Animator;
}

namespace Verant::Pomlet::Tutorial {

/// The arrival of the registered set from the laboratory: a parcel that plays its animation over the island and then
/// tells its owner. The back key does nothing here.
class TutorialDelivery : public AbstractSubLayer {
public:
    /// Seconds after the animation's end at which `onSubmit` is told.
    static constexpr double SubmitAfterAnimationSeconds = 0.3;

    /// Plays the parcel's animation from its start; `onSubmit` once it has ended.
    void Setup(Callback<> onSubmit);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason /*reason*/) override {}

private:
    Ref<Node> bg;
    Ref<Engine::Animator> animator;
    Callback<> onSubmit;
    ScopedSubscription timer;
};

/// The sparkle that opens the parcel: a white veil fades off the island, and the set's glitter plays.
class TutorialDeliveryEffect : public AbstractSubLayer {
public:
    static constexpr float FadeSeconds = 2;

    void FadeIn();
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason /*reason*/) override {}

private:
    Ref<Node> fadeImage;
    Ref<Engine::Animator> animator;
};

/// The picture of the creature eating the insect, shown while the lesson tells that food changes a creature's
/// colour. It needs no set-up.
class TutorialEat : public AbstractSubLayer {
protected:
    void OnBack(BackReason /*reason*/) override {}
};

} // namespace Verant::Pomlet::Tutorial
