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
