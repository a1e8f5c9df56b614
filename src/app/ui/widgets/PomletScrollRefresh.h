#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"

namespace Verant::Pomlet {

/// A scroll view that tells whether the player is dragging it.
class Q7ScrollRect : public ScrollView {
public:
    bool InDragging() const { return inDragging; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    bool inDragging = false;
};

/// Pull to refresh and load more for a list: pulled past its start far enough and let go, it asks for a refresh;
/// pulled past its end, for more. Each asks once until the screen calls `Reset`.
class PomletScrollRefresh : public Component {
public:
    float RefreshProgress() const { return refreshProgress; }
    /// The refresh or the loading has finished.
    void Reset();

    Signal<> onRefresh;
    Signal<> onMore;

    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    void Update() override;
    void OnScroll();
    void Pull(float distance);

    Ref<Q7ScrollRect> scrollRect;
    Ref<RectTransform> reloadIcon;
    float refreshDistance = 120;
    float moreDistance = 80;
    bool upsideDown = false;

    float refreshProgress = 0;
    bool isPull = false;
    bool isRefresh = false;
    bool isMore = false;
};

/// A slider that moves only when it is dragged, not to where it is pressed.
class Q7Slider : public Slider {
public:
    void OnPointerDown(PointerEvent&) override {}
};

/// A plus or minus button that moves a slider for as long as it is held, after a moment.
class LongPressSliderButton : public UiComponent, public IPointerHandler {
public:
    bool AllowValueChange() const { return allowValueChange; }
    void SetAllowValueChange(bool allow) { allowValueChange = allow; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { Stop(); }
    void OnPointerExit(PointerEvent&) override { Stop(); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Task<> Hold(CancellationToken token);
    void Stop();

    Ref<Q7Slider> slider;
    bool isPlusButton = true;
    /// Per frame.
    float speed = 1;
    float delaySecondBeforeStart = 0.4f;

    bool allowValueChange = true;
    CancellationSource pending;
    ScopedSubscription everyFrame;
};

} // namespace Verant::Pomlet
