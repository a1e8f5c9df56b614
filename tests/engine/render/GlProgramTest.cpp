#include "engine/render/gl/GlProgram.h"

#include "engine/core/Files.h"
#include "engine/device/Window.h"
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

} // namespace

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
