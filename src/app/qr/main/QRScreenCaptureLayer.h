#pragma once

#include "app/capture/ScreenCaptureLayer.h"

namespace Engine {
class Bitmap;
}

namespace Verant::Pomlet {

class IGetQRHandlers;

/// Takes the card picture: the block of the screen that the card's window covers, 660 × 1090 canvas units centred
/// 22 units above the middle, with the live island, the frame, the name, the code and the QR code in it. On a screen
/// too small to hold it, it hands over none.
class QRScreenCaptureLayer : public ScreenCaptureLayer {
public:
    static constexpr int ProfileImageWidth = 660;
    static constexpr int ProfileImageHeight = 1090;
    static constexpr int ProfileImageCenterOffsetY = 22;

    static Task<Ref<QRScreenCaptureLayer>> Open(Ref<IGetQRHandlers> handlers);

    /// Where the card's block starts in a picture of `baseSize` canvas units, counting rows from the bottom.
    static Vec2Int GetProfileImageFirstPixel(Vec2Int baseSize);

protected:
    Ref<Texture> CaptureScreenShot() override;

private:
    /// The layer's own size in canvas units, truncated.
    Vec2Int GetVirtualSize() const;
    Ref<Texture> TrimProfileImage(const Bitmap& resized) const;
};

} // namespace Verant::Pomlet
