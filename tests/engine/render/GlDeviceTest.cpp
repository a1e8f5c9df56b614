#include "engine/render/gl/GlDevice.h"
#include "support/EngineTest.h"

#include <cstdint>

using namespace Engine;

namespace {

using GlDeviceTest = EngineTest;

/// A texel by its place from the bottom left, in a read-back whose rows run from the top.
Rgba8 Texel(const Bitmap& readBack, int x, int y)
{
    return readBack.At(x, readBack.Height() - 1 - y);
}

} // namespace

TEST_F(GlDeviceTest, ShowCopiesEachTexelAsItIsOntoItsPlaceInTheSurface)
{
    Bitmap art(8, 6);
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x)
            art.At(x, y) = {static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(30 * y),
                            static_cast<std::uint8_t>(5 * x * y), static_cast<std::uint8_t>(100 + 15 * x + y)};
    }
    GlTexture picture(art.Width(), art.Height(), 1);
    picture.Upload(art, 0, 0);
    const Bitmap expected = picture.Read();

    // The picture stands in a larger surface at (3, 2), as the logical screen does in a letterboxed window.
    GlTexture window(12, 10, 1);
    const Color background = Color::FromRgb(0x336699);
    const GlSurface area{window.Surface().framebuffer, 3, 2, art.Width(), art.Height()};
    const PixelBox box{1, 1, 4, 3};
    const auto expectCopied = [&](const PixelBox& copied, const std::string& what) {
        const Bitmap shown = window.Read();
        GlDevice::Get().Clear(window.Surface(), background);
        const Rgba8 untouched = Texel(window.Read(), 0, 0);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                const int px = x - area.x;
                const int py = y - area.y;
                const bool inside = px >= copied.x0 && px < copied.x1 && py >= copied.y0 && py < copied.y1;
                EXPECT_EQ(Texel(shown, x, y), inside ? Texel(expected, px, py) : untouched)
                    << what << " at " << x << ", " << y;
            }
        }
    };

    GlDevice::Get().Clear(window.Surface(), background);
    GlDevice::Get().Show(picture, area, std::span(&box, 1));
    expectCopied(box, "a box");
    GlDevice::Get().Show(picture, area);
    expectCopied({0, 0, art.Width(), art.Height()}, "the whole");
}

TEST_F(GlDeviceTest, ACallOfMoreVerticesThanSixteenBitIndicesReachDrawsEveryTriangleInItsPlace)
{
    // A quad for each pixel, in one call of 131,072 vertices, each quad's colour telling its number.
    constexpr int Width = 256;
    constexpr int Height = 128;
    RenderPass pass{.background = Color::FromRgb(0x000000)};
    pass.list.Begin(Matrix(1), {Width, Height});
    std::vector<Vertex> corners;
    const auto colorOf = [](int quad) {
        return Rgba8{static_cast<std::uint8_t>(quad), static_cast<std::uint8_t>(quad >> 8), 77, 255};
    };
    for (int quad = 0; quad < Width * Height; ++quad) {
        const Vec2 place(quad % Width, quad / Width);
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
            corners.push_back({.position = place + corner, .color = colorOf(quad)});
    }
    pass.list.AddQuads({}, corners);
    ASSERT_EQ(pass.list.Calls().size(), 1u);

    GlTexture target(Width, Height, 1);
    GlDevice::Get().Execute(pass, target.Surface());
    const Bitmap drawn = target.Read();
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            Rgba8 expected = colorOf(y * Width + x);
            expected.a = 0; // A read-back's alpha is the transparency.
            ASSERT_EQ(Texel(drawn, x, y), expected) << "at " << x << ", " << y;
        }
    }
}
