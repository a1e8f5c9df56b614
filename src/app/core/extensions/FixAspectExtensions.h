#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

namespace Engine {
class RawImage;
}

namespace Verant::Pomlet {

/// Gives raw images the shape of their textures.
namespace FixAspectExtensions {

/// Shrinks the image to its texture's shape within the size that it has now.
void FixAspect(RawImage& image);
/// Makes the image as large as fits inside `targetSize`, whatever its anchors. Without a texture it stays as it is.
void FixAspect(RawImage& image, Vec2 targetSize);

} // namespace FixAspectExtensions

} // namespace Verant::Pomlet
