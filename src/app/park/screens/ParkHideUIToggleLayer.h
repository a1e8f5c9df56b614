#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Verant::Pomlet {
class Q7Toggle;
}

namespace Verant::Pomlet::Park {

class IParkUIOperator;

/// The small switch that hides the whole park interface, to look at the room or take a picture. While the interface
/// is hidden the switch waits at the bottom of the screen and fades away when the screen is left untouched, coming
/// back at the next touch. The back key passes it by.
class ParkHideUIToggleLayer final : public AbstractSubLayer {
public:
    /// How long the screen must stay untouched before the switch fades: the first time, and after a fade.
    static constexpr float FadeWaitTimeMin = 1.5f;
    static constexpr float FadeWaitTimeLong = 2.0f;
    static constexpr float FadeTime = 0.5f;

    /// The pictures of one state of the switch.
    struct HideUIToggleInfo {
        Ref<Node> enableImage;
        Ref<Node> disableImage;
        void Describe(Fields& fields);
    };

    /// From now on, switching hides and shows the interface through `parkUIOperator`.
    void Init(IParkUIOperator& parkUIOperator);
    void MoveToBottom();
    void MoveToDefault();
    void FadeIn();
    void FadeOut();
    /// Shows or hides the switch, as while the footer's phrase panel is open.
    void SetActive(bool isActive);
    static bool IsTouching();
    void IconUpdate();

    bool IsVisible() const { return isVisible.Value(); }
    float FadeWaitTime() const { return fadeWaitTime; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    void OnCreate() override;

private:
    void Update() override;
    void MoveContent(Vec2 to);

    Ref<Q7Toggle> hideUIToggleSwitch;
    HideUIToggleInfo hideUIToggleOnInfo;
    HideUIToggleInfo hideUIToggleOffInfo;
    Ref<RectTransform> contentTransform;
    Ref<RectTransform> bottomPositionAnchor;
    float moveDuration = 0.3f;
    Ref<RectTransform> bottom;

    ReactiveProperty<bool> isVisible{true};
    Vec2 defaultPosition{};
    float fadeWaitTime = FadeWaitTimeMin;
    ScopedSubscription visibility;
    /// The watch for touches while the switch waits at the bottom.
    bool watching = false;
    bool watchStarted = false;
    float watchWait = 0;
    double lastTouch = 0;
    bool fadedOut = false;
};

} // namespace Verant::Pomlet::Park
