#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/controls/Button.h"
#include "framework/Prelude.h"

namespace Trellis {

/// A button that also tells a double tap and a long press. Its click comes at the release of an accepted press,
/// wherever the finger is then; a release that ends a hold or a double tap raises none.
class ButtonEx : public Button {
public:
    static constexpr double DoubleClickInterval = 0.3;
    static constexpr double HoldTime = 0.8;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    /// The click at release takes its place.
    void OnPointerClick(PointerEvent&) override {}

    void Describe(Fields& fields) override;

    /// Only with `activateDoubleClick`: the second of two presses at most 0.3 s apart.
    Signal<> onDoubleClick;
    /// Only with `activateHold`: a press of 0.8 s.
    Signal<> onHold;

private:
    bool Interactable() const;
    void Click();
    void DoubleClick();
    void Hold();
    double Gap() const { return downTimeQueue[1] - downTimeQueue[0]; }

    bool activateDoubleClick = false;
    bool activateHold = false;
    /// The game times of the last two presses, the older first.
    double downTimeQueue[2] = {0, 0};
    bool excutedHold = false;
    ScopedSubscription holdWait;
};

} // namespace Trellis
