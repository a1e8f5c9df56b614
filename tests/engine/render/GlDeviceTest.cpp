/*
 * Draws into off-screen textures through the one GlDevice and compares what it reads back texel by
 * texel with values worked out on the CPU or with another draw of the same pass. The tests fill a
 * bitmap or a RenderPass, hand it to Show or Execute, then Read the target. Rows of a read-back
 * run from the top while the surfaces count from the bottom, so the comparisons go through Texel.
 * The device outlives a single draw, so a setting changed on it has to be put back.
 */
#include "engine/render/gl/GlDevice.h"
#include "engine/render/Material.h"
#include "support/EngineTest.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace Engine;

namespace {

using GlDeviceTest = EngineTest;

/// A texel by its place from the bottom left, in a read-back whose rows run from the top.
Rgba8 Texel(const Bitmap& readBack, int x, int y)
{
    // In a read-back 10 rows high, y = 0 is row 9 and y = 9 is row 0.
    return readBack.At(x, readBack.Height() - 1 - y);
}

} // namespace

TEST_F(GlDeviceTest, ShowCopiesEachTexelAsItIsOntoItsPlaceInTheSurface)
{
    // Alpha runs from 100 to 210, so a Show that blended instead of copying would change the
    // colours. The largest channel value is 210, so nothing wraps.
    Bitmap art(8, 6);
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x)
            art.At(x, y) = {static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(30 * y),
                            static_cast<std::uint8_t>(5 * x * y), static_cast<std::uint8_t>(100 + 15 * x + y)};
    }
    GlTexture picture(art.Width(), art.Height(), 1);
    picture.Upload(art, 0, 0);
    // Read back rather than taken from the art, so that both sides of the comparison have gone
    // through the same conversion.
    const Bitmap expected = picture.Read();

    // The picture stands in a larger surface at (3, 2), as the logical screen does in a letterboxed window.
    GlTexture window(12, 10, 1);
    const Color background = Color::FromRgb(0x336699);
    const GlSurface area{window.Surface().framebuffer, 3, 2, art.Width(), art.Height()};
    // Upper bounds are exclusive: columns 1 to 3 and rows 1 to 2 of the picture, which land on x 4
    // to 6 and y 3 to 4 of the window.
    const PixelBox box{1, 1, 4, 3};
    const auto expectCopied = [&](const PixelBox& copied, const std::string& what) {
        // Must be read before the clear below, which wipes it. That clear both yields the
        // background as a read-back gives it and leaves the window blank for the next Show.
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
    // Low byte in red, high byte in green: quad 300 is {44, 1, 77, 255} and stands at (44, 1). The
    // highest number, 32767, still fits.
    const auto colorOf = [](int quad) {
        return Rgba8{static_cast<std::uint8_t>(quad), static_cast<std::uint8_t>(quad >> 8), 77, 255};
    };
    for (int quad = 0; quad < Width * Height; ++quad) {
        const Vec2 place(quad % Width, quad / Width);
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
            corners.push_back({.position = place + corner, .color = colorOf(quad)});
    }
    pass.list.AddQuads({}, corners);
    // Were the quads split over several calls, no single call would pass the 65,536 vertices that
    // 16-bit indices can tell apart.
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

TEST_F(GlDeviceTest, ProgramsThatAllReadTheInputsOfColouredTextDrawTheSamePicture)
{
    Bitmap art(16, 16);
    for (int y = 0; y < art.Height(); ++y) {
        // Blue wraps past 255: at (15, 15), 7 * 225 = 1575 is stored as 39.
        for (int x = 0; x < art.Width(); ++x)
            art.At(x, y) = {static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(255 - 9 * y),
                            static_cast<std::uint8_t>(7 * x * y), static_cast<std::uint8_t>(40 + 13 * x)};
    }
    const Ref<Texture> picture = Make<Texture>(art);
    const Ref<Material> wipe = Make<Material>("UI/Wipe");
    wipe->SetFloat("_Alpha", 0.6f);
    // The picture white, tinted, turned and wiped: each of the forms that a first frame draws its art in.
    RenderPass pass{.background = Color::FromRgb(0x204060)};
    pass.list.Begin(Matrix(1), {64, 64});
    pass.list.AddQuad({.texture = picture.Get()}, {2, 2, 28, 28});
    pass.list.AddQuad({.texture = picture.Get(), .tint = {200, 120, 40, 180}}, {34, 2, 28, 28});
    std::vector<Vertex> turned;
    // Quarter turns on a radius of 13 around (16, 48) keep the picture inside its own quarter of
    // the target.
    for (int corner = 0; corner < 4; ++corner) {
        const double angle = 0.4 + corner * std::numbers::pi / 2;
        turned.push_back({.position = Vec2(16 + 13 * std::cos(angle), 48 + 13 * std::sin(angle)),
                          .uv = Vec2(corner == 1 || corner == 2, corner >= 2)});
    }
    pass.list.AddQuads({.texture = picture.Get()}, turned);
    pass.list.AddQuad({.texture = picture.Get(), .material = wipe.Get()}, {34, 34, 28, 28});

    GlTexture target(64, 64, 1);
    const auto draw = [&](bool oneLayout) {
        GlDevice::Get().SetOneInputLayout(oneLayout);
        GlDevice::Get().Execute(pass, target.Surface());
        // Put back before returning, so that the setting does not leak into later draws or tests.
        GlDevice::Get().SetOneInputLayout(false);
        return target.Read();
    };
    // The device's first drawing frame reads them so of itself.
    const Bitmap first = draw(false);
    // Has to come between the two draws, or the second would still fall in the first frame and
    // compare like with like.
    Step();
    const Bitmap apart = draw(false);
    const Bitmap together = draw(true);
    // The pictures begin at 2, so the corner texel shows the bare background.
    const Rgba8 background = Texel(apart, 0, 0);
    int drawn = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(Texel(together, x, y), Texel(apart, x, y)) << "at " << x << ", " << y;
            ASSERT_EQ(Texel(first, x, y), Texel(apart, x, y)) << "in the first frame, at " << x << ", " << y;
            drawn += Texel(apart, x, y) != background;
        }
    }
    // Keeps three equally blank pictures from passing. With one upright picture of 784 texels
    // missing, about 2 * 784 + 338 = 1906 would remain, under the 2240 asked for.
    EXPECT_GT(drawn, 4 * 28 * 20);
}
