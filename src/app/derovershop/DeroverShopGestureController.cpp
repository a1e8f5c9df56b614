/*
 * Opens a gesture layer on the back layer, keeps it weakly and registers the inherited gestures on
 * it once it has opened.
 */
#include "app/derovershop/DeroverShopGestureController.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/system/GestureLayer.h"

namespace Verant::Pomlet {

Task<> DeroverShopGestureController::Init(Ref<ILayerHandler> layerHandler)
{
    const Ref<GestureLayer> layer =
        co_await layerHandler->AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    gestureLayer = layer;
    RegisterGestures(*layer);
}

} // namespace Verant::Pomlet
