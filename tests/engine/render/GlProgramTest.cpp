#include "engine/render/gl/GlProgram.h"

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/device/Window.h"
#include "engine/render/RenderPass.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlTexture.h"
#include "support/EngineTest.h"

#include <sys/stat.h>

using namespace Engine;

namespace {

constexpr const char* VertexSource = R"(#version 300 es
in vec2 position;
uniform vec2 offset;
void main()
{
    gl_Position = vec4(position + offset, 0.0, 1.0);
}
)";

constexpr const char* FragmentSource = R"(#version 300 es
precision mediump float;
uniform vec4 tint;
out vec4 color;
void main()
{
    color = tint;
}
)";

using GlProgramTest = EngineTest;

/// The files that programs were kept in.
std::vector<Files::Path> KeptFiles()
{
    return EngineTest::CacheFiles("programs");
}

/// Tells a file written anew, which replaces the old one, from one left as it was.
ino_t Inode(const Files::Path& file)
{
    struct stat status{};
    return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

/// What the device paints over a small target in the window's context, read back from its middle.
Rgba8 Painted(Rgba8 color)
{
    constexpr int Side = 4;
    RenderPass pass{.background = Color::FromRgb(0x000000)};
    pass.list.Begin(Matrix(1), {Side, Side});
    std::vector<Vertex> corners;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
        corners.push_back({.position = corner * float(Side), .color = color});
    pass.list.AddQuads({}, corners);
    GlTexture target(Side, Side, 1);
    GlDevice::Get().Execute(pass, target.Surface());
    return target.Read().At(Side / 2, Side / 2);
}

} // namespace

TEST_F(GlProgramTest, ProgramsCompiledApartDrawInTheWindowsContextBeforeAndAfterTheCompilingContextGoes)
{
    Window::RequireGraphics();
    // A read-back's alpha is the transparency.
    EXPECT_EQ(Painted({255, 0, 0, 255}), (Rgba8{255, 0, 0, 0})) << "while the compiling context lives";
    const std::size_t keptBefore = KeptFiles().size();
    {
        const GlProgram program(VertexSource, FragmentSource);
    }
    ASSERT_EQ(KeptFiles().size(), keptBefore + 1) << "It was compiled, not linked from a kept binary.";

    // The first frame after a compile keeps the context, the next one, which compiled nothing, lets it go.
    Window::LetCompilingGo();
    Window::LetCompilingGo();
    EXPECT_EQ(Painted({0, 0, 255, 255}), (Rgba8{0, 0, 255, 0})) << "once it has gone";

    // A program that does not compile leaves the window's context current, whose framebuffers are its own.
    EXPECT_THROW(GlProgram(VertexSource, "#version 300 es\nnot a shader\n"), Error);
    EXPECT_EQ(Painted({0, 255, 0, 255}), (Rgba8{0, 255, 0, 0})) << "after a failed compile";
    Window::LetCompilingGo();
    Window::LetCompilingGo();
}

TEST_F(GlProgramTest, AKeptProgramIsLinkedFromItsBinaryAndADamagedOneIsCompiledAgain)
{
    Window::RequireGraphics();
    {
        const GlProgram first(VertexSource, FragmentSource);
    }
    const std::vector<Files::Path> files = KeptFiles();
    ASSERT_EQ(files.size(), 1U) << "The driver offers a binary format.";
    const Files::Path& file = files.front();
    const std::string kept = Files::Read(file);

    std::string damaged = kept;
    damaged.back() = static_cast<char>(damaged.back() ^ 0x5A);
    std::string otherFormat = kept;
    otherFormat[0] = static_cast<char>(otherFormat[0] ^ 0x5A);
    struct Case {
        std::string_view what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a cut file", kept.substr(0, kept.size() / 2)},
        {"a damaged file", damaged},
        {"a format that the driver does not know", otherFormat},
        {"an empty file", ""},
    };
    for (const Case& damage : cases) {
        Files::Write(file, damage.bytes);
        {
            const GlProgram again(VertexSource, FragmentSource);
        }
        const ino_t rewritten = Inode(file);
        EXPECT_EQ(Files::Read(file).size(), kept.size()) << damage.what << " is compiled and kept again";

        {
            const GlProgram fromDisk(VertexSource, FragmentSource);
        }
        EXPECT_EQ(Inode(file), rewritten) << "after " << damage.what << ", the next program is linked from the binary";
    }

    {
        const GlProgram other(VertexSource, std::string(FragmentSource) + "// another source\n");
    }
    EXPECT_EQ(KeptFiles().size(), 2U) << "Another source is kept apart.";
}
