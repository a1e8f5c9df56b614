/*
 * Cuts the card picture out of a screenshot. The base class takes the shot, which is scaled to the
 * layer's size in canvas units and then cropped to the fixed block.
 */
#include "app/qr/main/QRScreenCaptureLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRScreenCaptureLayer);

Task<Ref<QRScreenCaptureLayer>> QRScreenCaptureLayer::Open(Ref<IGetQRHandlers> handlers)
{
    co_return co_await handlers->GetLayerHandler().AddLayerAsync<QRScreenCaptureLayer>(
        LayerType::Front, SubLayerType::QRScreenCaptureLayer);
}

Vec2Int QRScreenCaptureLayer::GetVirtualSize() const
{
    const Vec2 size = Rectangle().Size();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

Vec2Int QRScreenCaptureLayer::GetProfileImageFirstPixel(Vec2Int baseSize)
{
    // On a 750 × 1334 canvas this gives x = 375 - 330 = 45 and y = 22 + 667 - 545 = 144.
    return {baseSize.x / 2 - ProfileImageWidth / 2,
            ProfileImageCenterOffsetY + baseSize.y / 2 - ProfileImageHeight / 2};
}

Ref<Texture> QRScreenCaptureLayer::CaptureScreenShot()
{
    const Ref<Texture> opaque = ScreenCaptureLayer::CaptureScreenShot();
    const Vec2Int size = GetVirtualSize();
    // The shift is counted twice because the block moves up from the centre: at a height of 1134
    // it starts 44 rows from the bottom and its top just touches the edge.
    if (size.x < ProfileImageWidth || size.y < ProfileImageHeight + 2 * ProfileImageCenterOffsetY) {
        Log::Warning("The card's picture needs a screen of 660 × 1134 at least, not {0} × {1}", size.x, size.y);
        return nullptr;
    }
    // From the window's pixels to canvas units, so that the card is the same picture at every window size.
    return TrimProfileImage(opaque->Read().Resized(size.x, size.y));
}

Ref<Texture> QRScreenCaptureLayer::TrimProfileImage(const Bitmap& resized) const
{
    const Vec2Int first = GetProfileImageFirstPixel({resized.Width(), resized.Height()});
    // A bitmap's rows count from the top.
    const int top = resized.Height() - first.y - ProfileImageHeight;
    return Make<Texture>(resized.Cropped(first.x, top, ProfileImageWidth, ProfileImageHeight));
}

} // namespace Verant::Pomlet
