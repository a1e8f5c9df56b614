/*
 * Runs the picture viewer and the announcement popup against a texture loader that records each
 * address and returns a plain 600 by 300 picture. The fixture installs that loader in its
 * constructor, before a layer is opened, and gathers what the viewer reports in loaded, turned and
 * closed. Tests then act through buttons, the wheel or direct calls, and use Advance to let the
 * layers catch up.
 */
#include "app/shop/theme/ShopImageViewingLayer.h"

#include "app/shop/top/ImageAnnouncePopupLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Toggle.h"
#include "support/game/ScreenTest.h"

#include "master/gacha_master.pb.h"

namespace Verant::Pomlet {

namespace {

class ShopImageViewingLayerTest : public ScreenTest {
protected:
    ShopImageViewingLayerTest()
    {
        Q7RawImage::SetLoadTextureMethod({this, [this](const std::string& url, bool) {
                                              loaded.push_back(url);
                                              return Observable<Ref<Texture>>::Return(
                                                  Make<Texture>(Bitmap(600, 300, Rgba8{240, 200, 150, 255})));
                                          }});
    }

    Ref<ShopImageViewingLayer> OpenViewer(int index, int pages)
    {
        const auto viewer =
            Open(layers->AddLayerAsync<ShopImageViewingLayer>(LayerType::Middle, SubLayerType::ShopImageViewingLayer));
        std::vector<std::string> urls;
        std::vector<std::string> descriptions;
        for (int page = 0; page < pages; ++page) {
            urls.push_back("https://pictures/banner" + std::to_string(page) + ".png");
            descriptions.push_back("ページ" + std::to_string(page));
        }
        viewer->Setup(index, {this, [this] { ++closed; }}, urls, descriptions);
        viewer->SetDelegate({this, [this](int page) { turned.push_back(page); }});
        // Returns without advancing time after Setup, which lets a test close the viewer before it
        // has loaded anything.
        return viewer;
    }

    std::vector<std::string> loaded;
    std::vector<int> turned;
    int closed = 0;
};

class Follower final : public IImagePopupActionSettable {
public:
    void OnClickFooterButton(const std::string& scheme) override { followed.push_back(scheme); }
    std::vector<std::string> followed;
};

} // namespace

TEST_F(ShopImageViewingLayerTest, TurnsRoundAtBothEndsAndTellsTheOpener)
{
    // Page 2 is the last of three, so GoNext wraps to 0 and GoPrevious wraps back to 2. Opening on
    // a page is not reported, which is why turned holds two entries and not three.
    const auto viewer = OpenViewer(2, 3);
    Advance(0.5);
    EXPECT_EQ(TextOf("description"), "ページ2");
    EXPECT_TRUE(IsShown("toggleRect/0"));
    EXPECT_TRUE(IsShown("toggleRect/2")) << "a dot for each page, named by its number";
    Screenshot("page");
    viewer->GoNext();
    EXPECT_EQ(TextOf("description"), "ページ0") << "the words change at once";
    Advance(0.2);
    viewer->GoPrevious();
    Advance(0.2);
    EXPECT_EQ(turned, (std::vector<int>{0, 2}));
    EXPECT_EQ(loaded.back(), "https://pictures/banner2.png");

    WheelAt({375, 600}, 1);
    WheelAt({375, 600}, 1);
    Advance(0.1);
    EXPECT_GT(viewer->Zoom(), 1);
    EXPECT_LT(viewer->Zoom(), PictureZoom::MaxZoom);
    // Twenty notches far exceed the two that zoomed in, and the zoom must still stay above
    // MinZoom. One tap then brings it back to exactly 1.
    for (int notch = 0; notch < 20; ++notch)
        WheelAt({375, 600}, -1);
    Advance(0.1);
    EXPECT_GT(viewer->Zoom(), PictureZoom::MinZoom);
    TapAt({375, 500});
    Advance(0.1);
    EXPECT_EQ(viewer->Zoom(), 1);

    Tap("closeButton");
    Advance(0.5);
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopImageViewingLayerTest, ATappedDotShowsItsPageAndIsTheOnlyOneLit)
{
    // The themes' viewer and the club shop's signage viewer share the class, each with its own layout.
    for (const SubLayerType type : {SubLayerType::ShopImageViewingLayer, SubLayerType::VoxShopImageViewingLayer}) {
        const auto viewer = Open(layers->AddLayerAsync<ShopImageViewingLayer>(LayerType::Middle, type));
        // No close callback, descriptions or delegate are given here, so the viewer has to work
        // without them.
        viewer->Setup(0, {}, {"https://pictures/a.png", "https://pictures/b.png", "https://pictures/c.png"}, {});
        Advance(0.5);
        Tap("toggleRect/2");
        Advance(0.5);
        EXPECT_EQ(viewer->CurrentPanelNumber(), 2) << EnumName(type);
        EXPECT_EQ(loaded.back(), "https://pictures/c.png") << EnumName(type);
        // Counted over all three dots: if the dot of page 0 stayed on after the tap, the sum would
        // be 2.
        int lit = 0;
        for (const char* dot : {"toggleRect/0", "toggleRect/1", "toggleRect/2"})
            lit += Find(dot)->Get<Toggle>()->IsOn() ? 1 : 0;
        EXPECT_EQ(lit, 1) << EnumName(type);
        // Close before the next round, since both layouts name their dots alike.
        viewer->Close(CloseMode::Force);
        Advance(0.5);
    }
}

TEST_F(ShopImageViewingLayerTest, ClosedAtOnceItBuildsAndLoadsNothing)
{
    const auto viewer = OpenViewer(0, 1);
    // No time passes between opening and closing, so the first page is neither requested nor
    // reported.
    viewer->Close(CloseMode::Force);
    Advance(0.5);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(turned.empty());
}

TEST_F(ShopImageViewingLayerTest, TheAnnouncementTakesThePicturesProportionsAndFollowsItsLinkBeforeClosing)
{
    Follower follower;
    const auto popup = Await(ImageAnnouncePopupLayer::OpenLayer(layers));
    ::master::GachaPopupMaster master;
    master.set_title("なつのガチャ");
    master.set_image_url("https://pictures/summer.png");
    master.set_button_text("見に行く");
    master.set_link("/gacha?theme_id=12");
    popup->Setup(master, follower);
    Advance(0.5);
    EXPECT_FALSE(IsShown("headerText"));
    // The loader's picture is 600 by 300, and 600 / 300 gives the ratio 2.
    EXPECT_EQ(Find("card")->Get<ImageAnnouncePopupUiController>()->PictureRatio(), 2);
    Screenshot("announcement");
    Tap("footerButton");
    // Checked before time advances, so the link must be followed on the tap itself; the check that
    // the card is gone comes half a second later.
    EXPECT_EQ(follower.followed, std::vector<std::string>{"/gacha?theme_id=12"});
    Advance(0.5);
    EXPECT_FALSE(IsShown("card"));
}

} // namespace Verant::Pomlet
