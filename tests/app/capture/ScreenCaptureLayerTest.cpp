#include "support/game/ScreenTest.h"

#include "app/capture/ScreenCaptureLayer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"

namespace Verant::Pomlet {
namespace {

class ScreenCaptureLayerTest : public ScreenTest {
protected:
    ScreenCaptureLayerTest()
    {
        capture = Open(ScreenCaptureLayer::Open(*layers));
        RunUntil([&] { return capture->Interactable(); }, "the overlay to open");
    }

    Ref<ScreenCaptureLayer> capture;
};

// A half-clear panel comes out opaque in the colour it was drawn, and the picture has the screen's size.
TEST_F(ScreenCaptureLayerTest, ThePictureIsOpaqueAndAsLargeAsTheScreen)
{
    Show(R"(<Panel anchor="fill" color="#3060C080"/>)", -10);
    Step();
    const Rgba8 drawn = Screen::Capture().At(375, 667);

    Ref<Texture> picture;
    capture->StartCapture({this, [&](Ref<Texture> taken) { picture = std::move(taken); }});
    EXPECT_FALSE(picture); // Not before the frame has been drawn.
    Step();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), Screen::Width);
    EXPECT_EQ(picture->Height(), Screen::Height);
    const Bitmap pixels = picture->Read();
    for (const Rgba8 pixel : pixels.Pixels())
        ASSERT_EQ(pixel.a, 255);
    const Rgba8 middle = pixels.At(375, 667);
    EXPECT_EQ(std::tie(middle.r, middle.g, middle.b), std::tie(drawn.r, drawn.g, drawn.b));
}

// A touch made while a picture is on its way reaches nothing under the overlay, with or without a receiver; the next
// one does.
TEST_F(ScreenCaptureLayerTest, TouchesWaitForThePictureAndPassAgainAfterIt)
{
    const Ref<Node> shown = Show(R"(<Button id="under" anchor="fill" color="#FFFFFF"/>)", -10);
    int taps = 0;
    shown->Get<Button>()->OnClick(this, [&] { ++taps; });
    Step();

    for (const bool withReceiver : {true, false}) {
        SCOPED_TRACE(withReceiver);
        int received = 0;
        capture->StartCapture(withReceiver ? ScreenCaptureLayer::OnCaptureImage{this, [&](Ref<Texture>) { ++received; }}
                                           : ScreenCaptureLayer::OnCaptureImage{});
        EXPECT_TRUE(capture->IsCapturing());
        PressPointer({375, 667});
        ReleasePointer();
        Step();
        EXPECT_EQ(taps, 0);
        EXPECT_FALSE(capture->IsCapturing());
        EXPECT_EQ(received, withReceiver ? 1 : 0);
    }
    TapAt({375, 667});
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace Verant::Pomlet
