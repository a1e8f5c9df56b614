/*
 * Exercises the device helpers for QR codes, permissions, saved pictures and network addresses
 * against device state that the tests set up first. Pictures are generated in memory and compared
 * by pixel or by byte, and permission requests are stepped frame by frame so that their delay can
 * be measured. Refused input gives an empty or false result, except for an illegal picture name,
 * which throws.
 */
#include "support/EngineTest.h"

#include "app/core/device/IPManager.h"
#include "app/core/device/NativeImageUtils.h"
#include "app/core/device/PermissionUtils.h"
#include "app/core/device/QRCodeUtils.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "support/RecordingDevice.h"

using namespace Verant::Pomlet;
using Engine::Bitmap;
using Engine::Rgba8;

namespace {

using Reply = std::pair<std::string, int>;

class DeviceUtilitiesTest : public Engine::EngineTest {
protected:
    static Ref<Texture> Picture(int width, int height, Rgba8 fill)
    {
        return Make<Texture>(Bitmap(width, height, fill));
    }

    /// Asks through `request` and steps until the answer comes; gives it with the frames it took.
    Reply Ask(void (*request)(PermissionUtils::Answer))
    {
        std::string answer;
        int frames = 0;
        // The callback writes to locals of this function, so it must not fire after the return.
        request({this, [&](const std::string& text) { answer = text; }});
        // Empty text stands for no answer yet. If none comes, the wait ends with an empty text and
        // 20 frames; an answer given inside the request itself counts 0.
        while (answer.empty() && frames < 20) {
            Step();
            ++frames;
        }
        return {answer, frames};
    }
};

} // namespace

TEST_F(DeviceUtilitiesTest, QrCodesAreMadeAtAPowerOfTwoAndReadBack)
{
    const std::string link = "https://pomlet.example/profile?id=POM123";
    // 500 is not a power of two, and an empty text leaves nothing to encode.
    EXPECT_FALSE(QRCodeUtils::GenerateQRCode(link, 500));
    EXPECT_FALSE(QRCodeUtils::GenerateQRCode("", 512));
    // Version 5 holds 46 bytes at level H.
    EXPECT_FALSE(QRCodeUtils::GenerateQRCode(std::string(47, 'a')));

    const Ref<Texture> code = QRCodeUtils::GenerateQRCode(link);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->Width(), 512);
    EXPECT_EQ(code->Height(), 512);
    EXPECT_EQ(QRCodeUtils::ReadQRCode(code), link);
    EXPECT_EQ(QRCodeUtils::ReadQRCode(Picture(64, 64, {255, 255, 255, 255})), std::nullopt);
    EXPECT_EQ(QRCodeUtils::ReadQRCode(Ref<Texture>()), std::nullopt);
}

TEST_F(DeviceUtilitiesTest, TheMixIconIsASilhouetteOnAWhiteBoxInTheMiddle)
{
    const Ref<Texture> code = QRCodeUtils::GenerateQRCode("https://pomlet.example/profile?id=POM123");
    // One pixel wider than the 512-pixel code is already too large.
    EXPECT_FALSE(QRCodeUtils::GenerateMixIcon(code, Picture(513, 10, {})));

    // The icon is centred: (512 - 100) / 2 = 206, so it covers 206 to 305 on both axes. Its red is
    // not kept: opaque pixels take the code's brown and transparent ones turn white.
    Bitmap icon(100, 100, {200, 10, 10, 255});
    icon.At(0, 0) = {0, 0, 0, 0};
    const Ref<Texture> mixed = QRCodeUtils::GenerateMixIcon(code, Make<Texture>(std::move(icon)));
    ASSERT_TRUE(mixed);
    const Bitmap pixels = mixed->Read();
    const Rgba8 brown = Rgba8::From(QRCodeUtils::QRCodeColor);
    const Rgba8 white{255, 255, 255, 255};
    const auto same = [](Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    EXPECT_TRUE(same(pixels.At(206, 206), white)); // The transparent corner of the icon.
    EXPECT_TRUE(same(pixels.At(207, 206), brown));
    EXPECT_TRUE(same(pixels.At(305, 305), brown));
    int inside = 0;
    for (int y = 206; y <= 305; ++y) {
        for (int x = 206; x <= 305; ++x)
            inside += same(pixels.At(x, y), brown) ? 1 : 0;
    }
    EXPECT_EQ(inside, 100 * 100 - 1);
    // No blended shade may appear anywhere. The assertion stops at the first wrong pixel instead
    // of reporting up to 262,144 of them.
    for (const Rgba8 pixel : pixels.Pixels())
        ASSERT_TRUE(same(pixel, brown) || same(pixel, white));
    // The code still reads with the icon over its middle.
    EXPECT_EQ(QRCodeUtils::ReadQRCode(mixed), "https://pomlet.example/profile?id=POM123");
}

TEST_F(DeviceUtilitiesTest, PermissionsAnswerAtOnceOrAfterFiveFrames)
{
    using Engine::RecordingPermissions;
    device.permissions.granted = {Engine::Permission::Camera};
    EXPECT_EQ(Ask(PermissionUtils::RequestCameraPermission), Reply("success", 0));

    device.permissions.granted.clear();
    device.permissions.answer = RecordingPermissions::Answer::Decline;
    EXPECT_EQ(Ask(PermissionUtils::RequestCameraPermission).first, "failure");
    // A refusal for good takes five steps to come back and points to the settings, whereas the
    // granted permission above was answered without a step.
    device.permissions.answer = RecordingPermissions::Answer::DeclineForGood;
    device.permissions.requested.clear();
    EXPECT_EQ(Ask(PermissionUtils::RequestCameraRollPermission), Reply("opensettings", 5));
    EXPECT_FALSE(PermissionUtils::HasCameraRollPermission());
}

TEST_F(DeviceUtilitiesTest, SavedPicturesPreferTheKeptOneAndAreReplacedWhole)
{
    EXPECT_FALSE(NativeImageUtils::LoadImage("card"));
    EXPECT_FALSE(NativeImageUtils::Share("look", "card"));
    EXPECT_THROW(NativeImageUtils::GetPath("../card", true), std::exception);

    // Both pictures share a name and differ in the flag. The 8 by 4 one, saved with false, is what
    // loading returns and sharing sends.
    NativeImageUtils::SaveImage("card", *Picture(40, 30, {1, 2, 3, 255}), true);
    NativeImageUtils::SaveImage("card", *Picture(8, 4, {9, 9, 9, 255}), false);
    const Ref<Texture> loaded = NativeImageUtils::LoadImage("card");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Size(), Vec2(8, 4));

    EXPECT_TRUE(NativeImageUtils::Share("look", "card"));
    ASSERT_EQ(device.shareSheet.shared.size(), 1);
    EXPECT_EQ(device.shareSheet.shared[0].imagePath, NativeImageUtils::GetPath("card", false).string());

    // The file must equal a fresh encoding byte for byte, so nothing of the 8 by 4 picture may be
    // left behind.
    NativeImageUtils::SaveImage("card", *Picture(2, 2, {}), false);
    const std::string bytes = NativeImageUtils::LoadBytes(NativeImageUtils::GetPath("card", false));
    EXPECT_EQ(bytes, Picture(2, 2, {})->Read().EncodePng());
    int width = 0;
    int height = 0;
    EXPECT_TRUE(NativeImageUtils::ReadSize(bytes, width, height));
    EXPECT_EQ(width, 2);
    EXPECT_FALSE(NativeImageUtils::ReadSize("short", width, height));
}

TEST_F(DeviceUtilitiesTest, AddressesComeFromWiredAndWirelessNetworksOnly)
{
    device.reachability.addresses = {
        {"lo", Engine::NetworkKind::Loopback, Engine::AddressFamily::IPv4, "127.0.0.1"},
        {"eth0", Engine::NetworkKind::Ethernet, Engine::AddressFamily::IPv4, "192.0.2.1"},
        {"wlan0", Engine::NetworkKind::Wireless, Engine::AddressFamily::IPv4, "192.0.2.7"},
        {"wlan0", Engine::NetworkKind::Wireless, Engine::AddressFamily::IPv6, "2001:db8::7"},
    };
    // The name is right-aligned in 8 columns and the kind in 10. Wireless80211 has 13 letters and
    // overflows, so it touches the name. Loopback is dropped for its kind and the last entry for
    // its family.
    EXPECT_THAT(IPManager::GetAllIPs(IPManager::Addressfam::IPv4, true),
                testing::ElementsAre("192.0.2.1    eth0  Ethernet", "192.0.2.7   wlan0Wireless80211"));
    EXPECT_EQ(IPManager::IPv4(), "192.0.2.7");
    EXPECT_EQ(IPManager::IPv6(), "2001:db8::7");
    device.reachability.addresses.clear();
    // The address found earlier is still given when no network is left, so it is remembered
    // between calls.
    EXPECT_EQ(IPManager::IPv4(), "192.0.2.7");
    EXPECT_EQ(DeviceIdWrapper::DeviceUniqueIdentifier(), device.info.uniqueId);
}
