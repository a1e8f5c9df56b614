#pragma once

#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/input/PointerEvent.h"

#include <functional>

namespace Verant::Pomlet::Park {

/// A button of the park's footer. Things lying on the ground show through the footer, and a tap that one of them
/// takes must not also press the button over it: `CheckClickableFunc` says whether a click may go through.
class ParkFooterButton final : public Q7Button {
public:
    std::function<bool(const PointerEvent&)> CheckClickableFunc;

    void OnPointerClick(PointerEvent& event) override;
};

/// The empty part of the footer, which hands its taps on to what lies on the ground under it.
class ParkFooterTapArea final : public Component, public IPointerHandler {
public:
    void OnPointerClick(PointerEvent& event) override { onClicked.Emit(event.position); }

    Signal<Vec2> onClicked;
};

} // namespace Verant::Pomlet::Park
