#include "support/EngineTest.h"

#include "app/core/device/NativeImageUtils.h"
#include "app/core/device/QRCodeUtils.h"
#include "app/qr/saveshare/QRCodeGenerator.h"
#include "engine/render/Texture.h"
#include "support/QrSymbolReader.h"

#include <string>

namespace Verant::Pomlet {
namespace {

using QRCodeGeneratorTest = EngineTest;

std::string LinkOfLength(std::size_t length)
{
    std::string link = "https://p.test/invitation?id=";
    link.append(length - link.size(), 'A');
    return link;
}

// The card's code holds 44 bytes at most; with its icon over the middle it still reads, by the game's own reader and by
// a second one that knows nothing of it.
TEST_F(QRCodeGeneratorTest, ACodeOfUpTo44BytesReadsBackWithItsIcon)
{
    for (const std::string& link : {std::string("https://p.test/invitation?id=MIMI0001&c=1"), LinkOfLength(44)}) {
        SCOPED_TRACE(link);
        const Ref<Texture> code = Await(QRCodeGenerator::GenerateQR(link));
        ASSERT_TRUE(code);
        EXPECT_EQ(std::pair(code->Width(), code->Height()), std::pair(512, 512));
        EXPECT_EQ(QRCodeUtils::ReadQRCode(code), link);
        EXPECT_EQ(QrSymbolReader::Read(code->Read()), link);
    }
    for (const std::optional<std::string>& none :
         {std::optional(LinkOfLength(45)), std::optional<std::string>(""), std::optional<std::string>()})
        EXPECT_FALSE(Await(QRCodeGenerator::GenerateQR(none)));
}

// The code is made once for a player on a device: a later link leaves the kept one, and a link that makes none keeps
// nothing, so that the next opening tries again.
TEST_F(QRCodeGeneratorTest, TheCodeIsKeptOnceAndOnlyWhenThereIsOne)
{
    EXPECT_FALSE(Await(QRCodeTextureHolder::GetQRCodeImage("qrOnly_A", LinkOfLength(45))));
    EXPECT_FALSE(NativeImageUtils::IsExistImages("qrOnly_A"));

    const std::string first = "https://p.test/invitation?id=A&c=1";
    ASSERT_TRUE(Await(QRCodeTextureHolder::GetQRCodeImage("qrOnly_A", first)));
    const Ref<Texture> kept = Await(QRCodeTextureHolder::GetQRCodeImage("qrOnly_A", "https://p.test/invitation?id=B"));
    EXPECT_EQ(QRCodeUtils::ReadQRCode(kept), first);
    EXPECT_EQ(NativeImageUtils::GetSavedImagePath("qrOnly_A"), NativeImageUtils::GetPath("qrOnly_A", false));
}

} // namespace
} // namespace Verant::Pomlet
