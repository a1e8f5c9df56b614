/*
 * Opens the mini profile layer and checks that the season given to Setup selects the thumbnail
 * while the optional skin colours the title, panel and comment. Both Setup calls go to the same
 * open layer, so the second also covers refilling it.
 */
#include "support/game/ScreenTest.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/profile/LotoMiniProfileLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {
namespace {

class LotoMiniProfileLayerTest : public ScreenTest {
protected:
    LotoMiniProfileLayerTest()
    {
        layer =
            Open(layers->AddLayerAsync<LotoMiniProfileLayer>(LayerType::Middle, SubLayerType::LotoMiniProfileLayer));
    }

    Color ColorOf(std::string_view name) { return Find(name)->Get<Graphic>()->GetColor(); }

    Ref<LotoMiniProfileLayer> layer;
};

// The season picks the picture; a skin paints each part in the colour it names, and no skin leaves the template's.
TEST_F(LotoMiniProfileLayerTest, TheSeasonPicksThePictureAndTheSkinPaintsItsParts)
{
    // Read before the first Setup, so this is the template's own colour, which a null skin must
    // leave alone.
    const Color before = ColorOf("titleText");
    layer->Setup(LuckyJumboSeason::Winter, nullptr);
    Advance(0.5);
    EXPECT_TRUE(IsShown("thumbnailWinter"));
    EXPECT_FALSE(IsShown("thumbnailNormal"));
    EXPECT_EQ(ColorOf("titleText"), before);

    PomletSkinSetting skin;
    // The three colours differ, so a part painted from the wrong field fails its check below.
    skin.bgColor = Color{0.1f, 0.2f, 0.3f, 1};
    skin.baseColor = Color{0.9f, 0.1f, 0.1f, 1};
    skin.textColor = Color{0.2f, 0.7f, 0.2f, 1};
    layer->Setup(LuckyJumboSeason::None, &skin);
    Advance(0.5);
    EXPECT_TRUE(IsShown("thumbnailNormal"));
    EXPECT_EQ(ColorOf("titleText"), skin.baseColor);
    EXPECT_EQ(ColorOf("bgPanel"), skin.bgColor);
    EXPECT_EQ(ColorOf("commentText"), skin.textColor);
}

} // namespace
} // namespace Verant::Pomlet
