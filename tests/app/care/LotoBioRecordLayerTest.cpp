/*
 * Opens the lottery creature's page, hands it a skin and compares three painted parts with it,
 * then closes the page by its button.
 */
#include "support/game/ScreenTest.h"

#include "app/care/LotoBioRecordLayer.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {
namespace {

using LotoBioRecordLayerTest = ScreenTest;

// The lottery creature's page wears the season's colours and closes from its button.
TEST_F(LotoBioRecordLayerTest, TheSkinPaintsThePageAndTheButtonClosesIt)
{
    const auto layer =
        Open(layers->AddLayerAsync<LotoBioRecordLayer>(LayerType::Middle, SubLayerType::LotoBioRecordLayer));
    // Three clearly different colours, one for each role, so that a swapped caption and text would
    // be noticed.
    PomletSkinSetting skin;
    skin.bgColor = Color{0.1f, 0.2f, 0.3f, 1};
    skin.captionColor = Color{0.9f, 0.1f, 0.1f, 1};
    skin.textColor = Color{0.2f, 0.7f, 0.2f, 1};
    layer->Setup(&skin);
    Advance(0.5);
    // Background, caption and value text each follow their own field of the skin.
    EXPECT_EQ(Find("bgPanel")->Get<Graphic>()->GetColor(), skin.bgColor);
    EXPECT_EQ(Find("nameLabel")->Get<Graphic>()->GetColor(), skin.captionColor);
    EXPECT_EQ(Find("nameText")->Get<Graphic>()->GetColor(), skin.textColor);
    Tap("closeButton");
    // Waits for the layer to disappear by name, so the test does not depend on how long closing
    // takes.
    WaitForGone("LotoBioRecordLayer");
}

} // namespace
} // namespace Verant::Pomlet
