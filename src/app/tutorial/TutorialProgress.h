#pragma once

#include "app/core/TutorialStep.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/tutorial/TutorialDefine.h"

#include <vector>

namespace Engine {
class Animator;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Button;
class Q7Image;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// One stage of the progress line over the opening of the tutorial: waiting, under way with its bar filling, or
/// done with its tick.
class TutorialProgressTracker : public Component {
public:
    static constexpr float FillSeconds = 0.4f;

    void Setup(ProgressTrackerStatus status, ProgressTrackerPlace place, bool playAnimation);
    void PlayDoing(bool playAnimation);
    void PlayFinish(bool playAnimation);
    /// The last stage's caption shows the done colour while it is under way.
    void SetCaptionColorFinished();
    ProgressTrackerPlace Place() const { return place; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> checkIcon;
    Ref<Q7Image> onIcon;
    /// May be absent.
    Ref<Q7Image> progressBar;
    Ref<Engine::Text> percentage;
    Ref<Engine::Text> caption;
    Ref<Node> leftEdge;
    Ref<Node> rightEdge;
    Ref<Engine::Animator> animator;
    Ref<Node> percentageGroup;
    ProgressTrackerPlace place = ProgressTrackerPlace::Start;
};

/// The line of the tutorial's opening stages along the top of the screen, from the greeting to the registration.
class TutorialProgress : public AbstractSubLayer {
public:
    /// Each stage before `step` is done, `step` is under way, the rest wait.
    void Setup(TutorialStep step, bool playAnimation);
    void Describe(Fields& fields) override;
    /// How far below the top of the screen the line ends, in canvas units, where it rests once slid in.
    float BottomFromTop() const;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    /// The line hangs over the screens of the opening, whose own back buttons the back key stands for.
    bool IgnoreBack() const override { return true; }

private:
    std::vector<Ref<TutorialProgressTracker>> progressTracker;
    Ref<RectTransform> line;
};

/// The registration is complete: the new owner, their creature and island, with a button that goes on to the
/// delivery. The back key leaves it open.
class TutorialComplete : public AbstractSubLayer {
public:
    void Setup(Callback<> onSubmit);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason /*reason*/) override {}

private:
    Ref<Node> bg;
    Ref<Node> header;
    Ref<Q7Button> submitButton;
    Callback<> onSubmit;
};

} // namespace Verant::Pomlet::Tutorial
