/*
 * Stretches the layer over the safe area before the base opening runs.
 */
#include "app/qr/capture/QRCaptureControlLayer.h"

namespace Verant::Pomlet {

Task<> QRCaptureControlLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
