#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/animation/Fader.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Verant::Pomlet {

class Q7Toggle;

/// The small switch that hides a screen's whole interface, for a clear view or a picture. While the interface is
/// hidden the switch waits lower down, fades away when the screen is left untouched and comes back at the next touch.
/// The back key passes it by. A feature's switch derives from it and says what switching does.
class HideUIToggleLayer : public AbstractSubLayer {
public:
    /// How long the screen must stay untouched before the switch fades, and how long a fade takes, in seconds.
    static constexpr float FadeWaitTimeMin = 1.5f;
    static constexpr float FadeTime = 0.5f;

    /// The pictures of one side of the switch: the lit one shows on the side that holds.
    struct ToggleIcons {
        Ref<Node> enableIcon;
        Ref<Node> disableIcon;
        void Describe(Fields& fields);
    };

    /// Whether the interface is shown; it starts true.
    const ReactiveProperty<bool>& IsVisible() const { return isVisible; }
    /// Down to its waiting place, where it fades while nothing touches the screen.
    void MoveToBottom();
    /// Back to its place, in full view.
    void MoveToDefault();
    void FadeIn();
    void FadeOut();
    void IconUpdate();
    /// Shows or hides the switch itself.
    void SetActive(bool isActive);
    /// Whether anything touches the screen in this frame.
    static bool IsTouching();
    float FadeWaitTime() const { return fadeWaitTime; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    void OnCreate() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    /// The wait before the next fade, once the switch has faded; by default the same as the first.
    virtual float WaitAfterFade() const { return FadeWaitTimeMin; }
    Q7Toggle& ToggleSwitch() const { return *toggleSwitch; }

private:
    void Update() override;
    void MoveContent(Vec2 to);

    Ref<Q7Toggle> toggleSwitch;
    ToggleIcons shownIcons;
    ToggleIcons hiddenIcons;
    Ref<RectTransform> content;
    Ref<RectTransform> bottomPositionAnchor;
    float moveDuration = 0.3f;
    /// Stretched into the safe area at the bottom, where there is one.
    Ref<RectTransform> bottom;

    /// Owns whether the switch shows, through the fades of the layer's group.
    Fader fader;
    ReactiveProperty<bool> isVisible{true};
    Vec2 defaultPosition{};
    float fadeWaitTime = FadeWaitTimeMin;
    /// The watch for touches while the switch waits below; it counts its first frame as a touch.
    bool watching = false;
    bool watchStarted = false;
    float watchWait = FadeWaitTimeMin;
    double lastTouch = 0;
    bool fadedOut = false;
};

} // namespace Verant::Pomlet
