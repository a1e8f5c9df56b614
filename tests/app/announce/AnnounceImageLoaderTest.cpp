#include "support/UiTest.h"

#include "app/announce/AnnounceLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/reactive/Subject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

class AnnounceImageLoaderTest : public UiTest {
protected:
    AnnounceImageLoaderTest()
    {
        Q7RawImage::SetLoadTextureMethod({this, [this](const std::string&, bool) {
                                              return Observable<Ref<Texture>>(
                                                  *textures.emplace_back(std::make_unique<Subject<Ref<Texture>>>()));
                                          }});
    }

    std::vector<std::unique_ptr<Subject<Ref<Texture>>>> textures;
};

} // namespace

// The room that a news picture fills, which holds its place while it loads, takes the height that its width and the
// picture's shape give it once it has come, taller than the template's as well as shorter, so that the picture is
// never squeezed; what follows moves with it.
TEST_F(AnnounceImageLoaderTest, ThePicturesRoomTakesTheHeightOfThePicturesShape)
{
    Show(R"(
      <Column anchor="top-center" width="400">
        <Stack id="room" height="220"><Q7RawImage id="banner" anchor="fill"/></Stack>
        <Panel id="below" height="88" fill="white"/>
      </Column>)");
    const Ref<Q7RawImage> banner = Find<Q7RawImage>("banner");
    const struct {
        int width;
        int height;
        float room;
    } cases[] = {{800, 200, 100}, {400, 400, 400}, {200, 300, 600}, {640, 240, 150}};
    for (const auto& [width, height, room] : cases) {
        const Rect waiting = BoundsOf("room");
        AnnounceImageLoader::ImageLoadAsync(*banner, "http://pictures/" + std::to_string(textures.size()) + ".png", {},
                                            {}, AnnounceImageFit::Room);
        EXPECT_EQ(BoundsOf("room"), waiting) << "the room holds its place while the picture loads";
        textures.back()->OnNext(Make<Texture>(Bitmap(width, height)));
        EXPECT_FLOAT_EQ(BoundsOf("room").height, room) << width << " by " << height;
        EXPECT_FLOAT_EQ(BoundsOf("banner").height, room) << "the picture fills its room";
        EXPECT_FLOAT_EQ(BoundsOf("below").Max().y, BoundsOf("room").y) << "what follows moves with the room";
    }
}

} // namespace Verant::Pomlet
