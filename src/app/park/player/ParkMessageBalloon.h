#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine {
class Animator;
class Canvas;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class ISoundHandler;
}

namespace Verant::Pomlet::Park {

/// The speech balloon over a park avatar. Its animator runs it through "balloon_in" and "balloon_loop" by itself to
/// "End", where the balloon hides and tells its owner. The owner passes another player's words through `OthersText`
/// before they reach it.
class ParkMessageBalloon final : public Component {
public:
    static constexpr std::string_view TemplatePath = "UI/Pomlet/Park/ParkMessageBalloon";
    static constexpr std::string_view SortingLayerName = "Pot";
    static constexpr int SortingOrder = 32766;
    /// Where the balloons shown before the last one stand, and the typing balloons: one step behind it, so that
    /// where two heads stand close the words said last are read whole.
    static constexpr int EarlierSortingOrder = SortingOrder - 1;

    void Describe(Fields& fields) override;

    void Setup(ISoundHandler* handler) { soundHandler = handler; }
    /// Replaces whatever it showed; `onFinish` runs when the animation has run its course.
    void Show(std::string message, bool playSe, Callback<> onFinish);
    /// Hides at once, without the finish.
    void Hide();
    /// Resumes after its owner was hidden and is shown again: where the loop would be now, or hidden when its time
    /// has run out.
    void RestoreBalloon();
    bool IsActive() const;
    std::string_view ShownText() const;
    /// Where along its width the balloon's tail points, 0.5 for the middle: over a figure at the window's right edge
    /// the balloon grows to its left.
    void SetTailAt(float share);
    /// The balloon itself, without its tail.
    RectTransform& Panel() const { return *panel; }

private:
    /// Puts this balloon in front of every other one in sight, which steps back.
    void StepInFront();
    /// Watches for the animator's arrival at "End"; `saveTime` restarts the balloon's clock.
    void ReserveOnFinishOnAnimEnd(bool saveTime);

    Ref<Text> text;
    Ref<RectTransform> panel;
    Ref<Animator> animator;
    Ref<Canvas> canvas;
    /// Over the panels of the mass field, balloons sort on the layer of the panels.
    std::string sortingLayerName{SortingLayerName};
    /// The seconds that the loop lasts, in which a hidden balloon may still be resumed.
    float loopSeconds = 0;
    ISoundHandler* soundHandler = nullptr;
    Callback<> onFinish;
    /// When it was last shown, on the game clock, in seconds.
    double appearTime = 0;
    ScopedSubscription disposable;
};

/// The small balloon that shows while another player is typing; it closes with its own animation.
class ParkMessageWritingBalloon final : public Component {
public:
    static constexpr std::string_view TemplatePath = "UI/Pomlet/Park/ParkMessageWritingBalloon";

    void Describe(Fields& fields) override;

    void Show();
    /// Plays the closing animation; `force` hides it at once as well.
    void Hide(bool force);
    bool IsActive() const;

private:
    Ref<Animator> animator;
    Ref<Canvas> canvas;
    std::string sortingLayerName{ParkMessageBalloon::SortingLayerName};
    ScopedSubscription disposable;
};

} // namespace Verant::Pomlet::Park
