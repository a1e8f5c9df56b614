#pragma once

// Private to the engine's pictures: their decoders and the drawing of SVG documents call through this.

#include "engine/core/SystemLibrary.h"

#include <SDL_image.h>

namespace Engine {

/// The image library's functions that pictures are decoded, drawn and encoded with. It is opened by the first thread to
/// need it, which at the start is a worker while the main thread opens the window (`Bitmap::PrepareDecoders`), with
/// the decoders of the formats that it reads and the game never does.
struct ImageDecoders {
    // First, since the entries are found in the order declared.
    SystemLibrary library{"libSDL2_image-2.0.so.0"};
    ENGINE_LIBRARY_ENTRY(library, IMG_Linked_Version);
    ENGINE_LIBRARY_ENTRY(library, IMG_LoadJPG_RW);
    ENGINE_LIBRARY_ENTRY(library, IMG_LoadPNG_RW);
    ENGINE_LIBRARY_ENTRY(library, IMG_LoadSVG_RW);
    ENGINE_LIBRARY_ENTRY(library, IMG_SaveJPG_RW);
};

/// Opens the library on the first call, or waits for the thread that is opening it. Throws `Error` when it cannot.
const ImageDecoders& Decoders();

} // namespace Engine
