#include "support/EngineTest.h"
#include "support/QrSymbolReader.h"

#include "engine/render/QrCode.h"

#include <string>

namespace Engine {
namespace {

using QrSymbolTest = EngineTest;

/// Modules on a side of the drawn symbol, from its dark extent and the width of its top-left finder.
int ModulesAcross(const Bitmap& picture)
{
    int left = picture.Width(), right = -1, top = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y).r < 128) {
                left = std::min(left, x), right = std::max(right, x);
                if (top < 0)
                    top = y;
            }
    int finder = 0;
    while (picture.At(left + finder, top).r < 128)
        ++finder;
    return (right - left + 1) * 7 / finder;
}

// A symbol of the version asked for, whatever the content's length, that two readers that share nothing read back;
// content beyond the version's room gives none.
TEST_F(QrSymbolTest, ASymbolOfExactlyTheVersionAskedForReadsBack)
{
    struct Case {
        int version;
        QrErrorCorrection level;
        std::string content;
    };
    const Case cases[] = {
        {5, QrErrorCorrection::H, "a"},
        {5, QrErrorCorrection::H, "https://p.test/invitation?id=MIMI0001&c=1"},
        {5, QrErrorCorrection::H, std::string(44, 'z')},
        {1, QrErrorCorrection::L, "HELLO world 17 b"},
        {3, QrErrorCorrection::Q, std::string(32, '7')},
        {4, QrErrorCorrection::M, "ポムレット島"},
        {6, QrErrorCorrection::H, std::string(58, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.content);
        const std::optional<Bitmap> picture = EncodeQrCode(c.content, 512, c.version, c.level, QrVersionRule::Exactly);
        ASSERT_TRUE(picture);
        EXPECT_EQ(ModulesAcross(*picture), 17 + 4 * c.version);
        EXPECT_EQ(DecodeQrCode(*picture), c.content);
        EXPECT_EQ(QrSymbolReader::Read(*picture), c.content);
    }
    EXPECT_FALSE(EncodeQrCode(std::string(45, 'z'), 512, 5, QrErrorCorrection::H, QrVersionRule::Exactly));
    EXPECT_FALSE(EncodeQrCode("", 512, 5, QrErrorCorrection::H, QrVersionRule::Exactly));
    EXPECT_FALSE(EncodeQrCode("a", 512, 7, QrErrorCorrection::H, QrVersionRule::Exactly));
    EXPECT_FALSE(EncodeQrCode("a", 40, 5, QrErrorCorrection::H, QrVersionRule::Exactly));
}

} // namespace
} // namespace Engine
