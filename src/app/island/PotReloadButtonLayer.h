#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/animation/Fader.h"
#include "engine/core/Subscription.h"

#include <optional>

namespace Verant::Pomlet {

class Q7Button;

/// The floating button that loads the island again. While the island's interface is hidden it waits lower down, out
/// of the way, and hides itself 3 s after the last touch until the next one.
class PotReloadButtonLayer : public AbstractSubLayer {
public:
    /// How long the button stays after the last touch while it waits below.
    static constexpr double AutoHideSeconds = 3;
    static constexpr float FadeSeconds = 0.5f;

    void Describe(Fields& fields) override;
    void Setup(Callback<> onTapped);

    /// Moves the button down to its lower place, where it hides itself when untouched.
    void MoveToBottom();
    /// Brings it back to its own place, where it stays.
    void MoveToDefault();
    /// Sets its own place this far down from the top of the screen, for an island whose header reaches lower.
    void SetDefaultTop(float top);
    /// Shows the button and fades it in; a fade-out on its way stops, so that its end cannot hide it.
    void FadeIn();
    /// Fades the button out and then hides it.
    void FadeOut();
    /// The box of the screen that the button takes while it shows.
    std::optional<Rect> ButtonScreenBounds() const;
    /// In the tutorial the button shows as out of use.
    void SetTutorialMode(bool tutorial);
    /// Whether anything touches the screen in this frame, a tap that has already ended included.
    static bool IsTouching();

protected:
    void OnCreate() override;
    void OnStart() override;
    Task<> OnOpen() override;
    bool IgnoreBack() const override { return true; }

private:
    void OnFrame();
    /// Keeps the button's laid-out place as the one it comes back to.
    void KeepDefaultPosition();

    Ref<Q7Button> reloadButton;
    Ref<Node> bottomPositionAnchor;
    float moveDuration = 0.3f;
    Callback<> onReloadButtonTapped;
    Vec3 defaultPosition{};
    bool pendingFirstShow = false;
    /// Owns whether the button shows, through the fades of its own group.
    Fader fader;
    ScopedSubscription disposable;
    ScopedSubscription hideTimer;
};

} // namespace Verant::Pomlet
