/*
 * Force-closes the header and ticker without waiting, then clears the back layer and, once that
 * ends, the middle one.
 */
#include "app/core/scene/ContentScreens.h"

#include "app/core/layer/ILayerHandler.h"

namespace Verant::Pomlet {

Task<> ClearContentScreens(Ref<ILayerHandler> layers)
{
    layers->CloseGlobalHeader(CloseMode::Force);
    layers->CloseTelopBar(CloseMode::Force);
    co_await layers->ClearLayerAsync(LayerType::Back);
    co_await layers->ClearLayerAsync(LayerType::Middle);
}

} // namespace Verant::Pomlet
