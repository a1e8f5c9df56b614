/*
 * Sizes a raw image so that its texture fits a box undistorted; without a given box, the image's
 * present size serves.
 */
#include "app/core/extensions/FixAspectExtensions.h"

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

void FixAspectExtensions::FixAspect(RawImage& image)
{
    FixAspect(image, image.Rectangle().Size());
}

void FixAspectExtensions::FixAspect(RawImage& image, Vec2 targetSize)
{
    if (!image.GetTexture())
        return;
    const Vec2 textureSize = image.GetTexture()->Size();
    // The tighter axis decides: a 200x100 texture in a 100x100 box gets min(0.5, 1) = 0.5, so
    // 100x50.
    const float factor = std::min(targetSize.x / textureSize.x, targetSize.y / textureSize.y);

    RectTransform& rectangle = image.Rectangle();
    const Vec2 parentSize = rectangle.Parent() ? rectangle.Parent()->Size() : Vec2(0);
    // Stretched anchors already contribute their span times the parent's size, so that share is
    // subtracted.
    rectangle.SetSizeDelta(textureSize * factor - (rectangle.AnchorMax() - rectangle.AnchorMin()) * parentSize);
}

} // namespace Verant::Pomlet
