/*
 * Draws the logical screen into a temporary texture and reads it back, made opaque because drawing
 * leaves transparency in the stored alpha.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlTexture.h"

namespace Engine {

Bitmap Screen::Capture(float scale)
{
    RenderTexture target(RoundToInt(Width * scale), RoundToInt(Height * scale));
    RenderSystem::Get().DrawScreen(target.Resident().Surface());
    Bitmap picture = target.Read();
    picture.MakeOpaque();
    return picture;
}

} // namespace Engine
