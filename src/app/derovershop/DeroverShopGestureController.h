#pragma once

#include "app/shop/preview/ShopStageGestures.h"

namespace Verant::Pomlet {

class ILayerHandler;

/// The touches on a street shop's stage: a gesture layer of its own lies lowest on the back layer, under the try-on
/// screen and the main screen, whose empty space lets the touches through to it; the stage answers them as every
/// shop's stage does. It listens until the stage is taken down.
class DeroverShopGestureController final : public ShopStageGestures {
public:
    using ShopStageGestures::ShopStageGestures;

    /// Opens the gesture layer and listens to it.
    Task<> Init(Ref<ILayerHandler> layerHandler);
    const Weak<GestureLayer>& Layer() const { return gestureLayer; }

private:
    Weak<GestureLayer> gestureLayer;
};

} // namespace Verant::Pomlet
