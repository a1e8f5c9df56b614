/*
 * Compares the engine's drawing of 2,000 moving sprites with a hand-written OpenGL ES renderer
 * that draws the same quads. Both take their pictures from `Picture` and their positions from
 * `Place`, and draw to the same texture. The engine's side moves its nodes, steps the frame loop
 * and draws the screen; the other rebuilds one vertex buffer and makes one draw call. They advance
 * a shared frame counter, so the sprites move with every draw.
 */
#include "support/Figure.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTexture.h"

#include <epoxy/gl.h>

using namespace Engine;

namespace {

constexpr int SpriteCount = 2'000;
constexpr int PictureCount = 8;
constexpr int PictureSide = 32;
constexpr float PixelsPerUnit = 100;

Bitmap Picture(int index)
{
    // The index becomes the first digit of a three-digit colour, #08c to #78c for the eight
    // pictures, so it must stay a single hexadecimal digit.
    const auto svg = R"(<svg viewBox="0 0 2 2"><circle cx="1" cy="1" r="1" fill="#{0}8c"/></svg>)";
    return Bitmap::FromSvg(Format(svg, index), PictureSide, PictureSide);
}

/// Where a sprite's centre is in a frame, in the screen's pixels.
Vec2 Place(int index, int frame)
{
    // Sprite 1 in frame 10 is at (47.3, 121.3) before wrapping at the screen's edges. With the
    // fraction, the edges of a 32-pixel quad never fall on whole pixels.
    return {(index * 37 + frame) % Screen::Width + 0.3f, (index * 101 + 2 * frame) % Screen::Height + 0.3f};
}

/// The same quads in the least code that draws them: one texture, one buffer, one call.
class HandWritten {
public:
    HandWritten()
    {
        for (int index = 0; index < PictureCount; ++index)
            atlas.Upload(Picture(index), index * PictureSide, 0);
        std::vector<std::uint16_t> indices;
        for (int index = 0; index < SpriteCount; ++index) {
            // Two triangles from the four corners of a quad. The last index is 4 * 1999 + 3 =
            // 7999; 16 bits suffice for up to 16,384 sprites, beyond which the cast would wrap.
            for (const int corner : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<std::uint16_t>(4 * index + corner));
        }
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(buffers.size(), buffers.data());
        // Bound before the index buffer, since the vertex array records that binding, and `Draw`
        // binds only the vertex array to get the indices back.
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glEnableVertexAttribArray(0);
        // Ties the attribute to the buffer bound at this moment, `buffers[0]`, which needs no
        // storage yet. A stride of 0 means tightly packed, so the data must be plain runs of four
        // floats.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    }

    void Draw(const GlSurface& surface, int frame)
    {
        vertices.clear();
        for (int index = 0; index < SpriteCount; ++index) {
            for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
                const Vec2 pixel = Place(index, frame) + (corner - 0.5f) * float{PictureSide};
                // Maps pixels from 0 to the screen's size onto -1 to 1, and the corner onto its
                // picture's strip of the atlas: sprite 9 uses picture 1, so its u runs from 1/8 to
                // 2/8.
                vertices.emplace_back(pixel / Screen::Size() * 2.0f - 1.0f,
                                      (index % PictureCount + corner.x) / PictureCount, corner.y);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
        glViewport(0, 0, surface.width, surface.height);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Expects colours already multiplied by their alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program.Use();
        atlas.Bind(0);
        glBindVertexArray(vertexArray);
        // The vertex array does not keep this binding, and the upload below goes to whichever
        // buffer is bound.
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 6 * SpriteCount, GL_UNSIGNED_SHORT, nullptr);
    }

private:
    GlTexture atlas{PictureCount * PictureSide, PictureSide, 1};
    GlProgram program{R"(#version 300 es
        layout(location = 0) in vec4 corner;
        out vec2 uv;
        void main() { gl_Position = vec4(corner.xy, 0.0, 1.0); uv = corner.zw; })",
                      R"(#version 300 es
        precision highp float;
        uniform sampler2D atlas;
        in vec2 uv;
        out vec4 color;
        void main() { color = texture(atlas, uv); })"};
    GLuint vertexArray = 0;
    std::array<GLuint, 2> buffers{};
    std::vector<Vec4> vertices;
};

std::vector<Ref<Node>> BuildScene()
{
    const auto camera = Node::Create()->Add<Camera>();
    // Half the screen's height in world units. With the camera at the screen's middle, a pixel
    // position divided by `PixelsPerUnit` is the world position that shows there.
    camera->SetSize(Screen::Height / PixelsPerUnit / 2);
    camera->GetNode().SetLocalPosition({Screen::Size() / PixelsPerUnit / 2.0f, 0});

    std::vector<Ref<Sprite>> sprites;
    for (int index = 0; index < PictureCount; ++index)
        sprites.push_back(Sprite::FromBitmap(Picture(index)));
    std::vector<Ref<Node>> nodes;
    for (int index = 0; index < SpriteCount; ++index)
        nodes.emplace_back(Node::Create())->Add<SpriteRenderer>()->SetSprite(sprites[index % PictureCount]);
    return nodes;
}

} // namespace

FIGURE("sprites", 1.25)
{
    GlTexture screen(Screen::Width, Screen::Height, 1);
    HandWritten handWritten;
    const std::vector<Ref<Node>> nodes = BuildScene();
    int frame = 0;

    const auto ours = [&] {
        ++frame;
        for (int index = 0; index < SpriteCount; ++index)
            nodes[index]->SetLocalPosition({Place(index, frame) / PixelsPerUnit, 0});
        FrameLoop::Step(1.0 / 60);
        RenderSystem::Get().DrawScreen(screen.Surface());
        // OpenGL may only queue the commands; waiting for them keeps a frame's work within its own
        // measurement. The baseline waits likewise.
        glFinish();
    };
    const auto baseline = [&] {
        handWritten.Draw(screen.Surface(), ++frame);
        glFinish();
    };
    // A frame of either takes a few milliseconds: a round holds a dozen or more of them. Both are timed by the work of
    // every thread, ours and the renderer's, since on the wall clock a busy machine's switching out one of the
    // renderer's eight threads held up the whole frame, and the rounds' spread read the machine's load.
    return Bench::Ratio(ours, baseline, {.rounds = 15, .seconds = 0.05, .processTime = true});
}
