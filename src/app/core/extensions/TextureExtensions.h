#pragma once

#include "app/Prelude.h"

namespace Engine {
class RenderTexture;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

/// Copies what a camera has drawn into a texture that the caller owns.
namespace TextureExtensions {

Ref<Texture> CreateTexture(RenderTexture& source, bool inverseAlpha);
/// The pixels as they are stored.
Ref<Texture> ToTexture(RenderTexture& source);
/// With the alpha inverted, which cuts the subject out of its background.
Ref<Texture> ToTextureAndInverseAlpha(RenderTexture& source);
/// With every pixel opaque.
Ref<Texture> CreateTambliumTexture(RenderTexture& source);

} // namespace TextureExtensions

} // namespace Verant::Pomlet
