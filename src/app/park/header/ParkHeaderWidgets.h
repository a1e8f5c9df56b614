#pragma once

#include "app/Prelude.h"
#include "engine/animation/Fader.h"
#include "engine/animation/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Button;
}

namespace Verant::Pomlet::Park {

/// The countdown of a running time trick in the park's header: the time left, and a hand that travels along an arc
/// as the time runs out. It drops in from above and rises away again.
class ParkHeaderTimer final : public Component {
public:
    static constexpr float MoveSeconds = 1.0f;
    static constexpr float DropHeight = 150;

    void Describe(Fields& fields) override;
    void Show();
    void Hide();
    void SetTime(int totalTime, int elapsedTime);
    /// The time left as "mm:ss"; whole hours are left out.
    static std::string FormatRemaining(int totalTime, int elapsedTime);
    /// Where the hand stands along the arc for a share of the time gone.
    Vec3 GetPosition(float progress) const;

private:
    /// Owns whether the timer shows, through the fades of its group: made at the first show or hide.
    Fader& Visibility();

    Ref<RectTransform> clockHand;
    Ref<Text> timeText;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> contentTransform;
    std::optional<Fader> fader;
    Ref<Node> circleCenter;
    float radius = 40;
    float startAngle = 90;
    float endAngle = -270;
};

/// The tab of a running words bomb in the park's header, which slides open to show the bomb's word and closes by
/// itself a moment after the player opened it.
class ParkHeaderNoticeComponent final : public Component {
public:
    static constexpr float SlideSeconds = 0.2f;
    static constexpr double AutoCloseSeconds = 2.5;

    void Describe(Fields& fields) override;
    void Setup(const std::string& keyword);
    void PlayToggleAnimation(bool open, bool instant);
    void Toggle();
    bool IsOpen() const { return isOpen; }

private:
    Ref<RectTransform> contentTransform;
    Ref<Q7Button> button;
    Ref<Text> label;
    ScopedSubscription disposable;
    bool isOpen = false;
};

} // namespace Verant::Pomlet::Park
