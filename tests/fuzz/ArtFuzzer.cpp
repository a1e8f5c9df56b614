// The pictures inside bundles come from the download server like the bundles themselves: drawings and their sprite
// layouts in SVG, and PNG or JPEG files. The first byte of the input picks the reader.

#include "engine/render/Bitmap.h"
#include "engine/render/svg/SvgDrawing.h"
#include "fuzz/Fuzz.h"

using namespace Engine;

namespace {

/// Small, so that a run tries many drawings rather than large ones.
constexpr float Scale = 0.25f;

} // namespace

FUZZ_INPUT(data, size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes = Fuzz::Text(data + 1, size - 1);
    Fuzz::Rejecting([&] {
        if (data[0] % 2 == 0) {
            const SvgDrawing drawing = SvgDrawing::Parse(bytes);
            const Bitmap picture = drawing.Rasterize(Scale);
            Fuzz::Expect(picture.Width() <= Bitmap::MaxSide && picture.Height() <= Bitmap::MaxSide,
                         "a drawing fits a bitmap");
        } else {
            const Bitmap picture = Bitmap::Decode(bytes);
            Fuzz::Expect(picture.Width() <= Bitmap::MaxSide && picture.Height() <= Bitmap::MaxSide,
                         "a picture fits a bitmap");
        }
    });
    return 0;
}
