#pragma once

#include "app/ui/layer/LayerHandler.h"
#include "support/UiTest.h"

namespace Verant::Pomlet {

/// Plays the game's screens on the real canvases of a layer handler.
class ScreenTest : public UiTest {
protected:
    ScreenTest();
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
