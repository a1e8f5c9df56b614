#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/reactive/ReactiveProperty.h"

#include <vector>

namespace Verant::Pomlet {

class Q7Toggle;

/// The switch that hides every control of photo mode for a clear view. While they are hidden it waits lower down,
/// comes back at a touch and fades away when the screen is left alone. The back key passes it by.
class PhotoUIHideButtonLayer final : public AbstractSubLayer {
public:
    /// How long the screen stays untouched before the switch fades, and how long a fade takes, in seconds.
    static constexpr float FadeWaitTimeMin = 1.5f;
    static constexpr float FadeTime = 0.5f;

    enum class ViewCategory { ViewOn = 0, ViewOff = 1 };

    /// The pictures of one side of the switch.
    struct ViewCategoryTabInfo {
        Ref<Node> enableIcon;
        Ref<Node> disableIcon;
        void Describe(Fields& fields);
    };

    /// Whether the controls are shown; it starts true.
    const ReactiveProperty<bool>& IsVisible() const { return isVisible; }

    void MoveToBottom();
    void MoveToDefault();
    void FadeIn();
    void FadeOut();
    /// Souvenir photos of pair work keep their controls.
    void SetPairworkMode();

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    void OnCreate() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void Update() override;
    void RedrawIcons();
    void MoveTab(Vec2 to);

    Ref<Q7Toggle> categoryToggleSwitch;
    std::vector<ViewCategoryTabInfo> tabInfos;
    Ref<RectTransform> tabOwner;
    Ref<RectTransform> bottomPositionAnchor;
    float moveDuration = 0.3f;

    ReactiveProperty<bool> isVisible{true};
    Vec2 defaultPosition{};
    float fadeWaitTime = FadeWaitTimeMin;
    /// The watch for touches while the controls are hidden; it lets the first frame pass as a touch.
    bool watching = false;
    bool watchStarted = false;
    float watchWait = FadeWaitTimeMin;
    double lastTouch = 0;
    bool fadedOut = false;
};

} // namespace Verant::Pomlet
