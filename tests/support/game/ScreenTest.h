#pragma once

#include "app/ui/layer/LayerHandler.h"
#include "support/UiTest.h"

namespace Verant::Pomlet {

/// Plays the game's screens on the real canvases of a layer handler.
class ScreenTest : public UiTest {
protected:
    ScreenTest();
    /// The screens of every canvas keep inside `safeArea`, a part of the logical screen, as on a phone with a notch.
    explicit ScreenTest(const Rect& safeArea);
    void TearDown() override;

    /// The height of the bar that a phone without a home button keeps at the foot of its screen, and of the notch at
    /// its top, in the logical screen's units.
    static constexpr float BottomBar = 68;
    static constexpr float Notch = 88;
    /// The safe area of such a phone: all of the screen above the bar, and below the notch where it has one.
    static Rect SafeAreaOfAPhone(bool notched = false);

    /// Awaits the task on the stepped clock.
    template<typename T>
    Ref<T> Open(Task<Ref<T>> opening)
    {
        return Await(opening);
    }

    Ref<Node> root;
    Ref<LayerHandler> layers;
};

} // namespace Verant::Pomlet
