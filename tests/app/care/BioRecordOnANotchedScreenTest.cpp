#include "support/Pixels.h"
#include "support/game/ScreenTest.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/OthersPomletBioRecordLayer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {
namespace {

/// The record on a phone whose safe area leaves a bar at the foot of the screen.
class BioRecordOnANotchedScreenTest : public ScreenTest {
protected:
    BioRecordOnANotchedScreenTest() : ScreenTest(SafeAreaOfAPhone()) {}

    Rect Bounds(std::string_view name) { return Find<RectTransform>(name)->ScreenBounds(); }

    /// What shows in the middle of the bar, which nothing but the record covers here.
    Rgba8 UnderTheBar()
    {
        const Bitmap picture = Screen::Capture();
        return picture.At(picture.Width() / 2, picture.Height() - 1 - static_cast<int>(BottomBar / 2));
    }
};

} // namespace

// The record's paper runs on down behind the bar, while its buttons stay above it; unfolded, the record grows upwards
// as on any screen, so that the button that folds it again stays in reach. The paper stopped short of the bar, and the
// unfolded record ran down off the screen with its button.
TEST_F(BioRecordOnANotchedScreenTest, ThePaperReachesTheFootAndTheUnfoldedRecordGrowsUpwards)
{
    const auto record = Open(layers->AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer));
    Advance(0.5);
    EXPECT_THAT(UnderTheBar(), IsColor("#FFFAEE")) << "the paper";
    const float top = Bounds("bgImage").Max().y;
    EXPECT_GE(Bounds("detailButton").y, BottomBar);

    record->OpenDetail();
    Advance(0.5);
    EXPECT_GE(Bounds("detailButton").y, BottomBar) << "the button that folds the record again is above the bar";
    EXPECT_GT(Bounds("bgImage").Max().y, top) << "the record grows upwards";
    EXPECT_THAT(UnderTheBar(), IsColor("#FFFAEE")) << "the paper";
    Screenshot("unfolded");
}

// The record of another player's creature that ran away here runs its paper on down behind the bar, as the player's
// own does, while its buttons stay above it; its paper stopped short of the bar.
TEST_F(BioRecordOnANotchedScreenTest, AnotherPlayersRecordReachesTheFootToo)
{
    Open(
        layers->AddLayerAsync<OthersPomletBioRecordLayer>(LayerType::Middle, SubLayerType::OthersPomletBioRecordLayer));
    Advance(0.5);
    EXPECT_THAT(UnderTheBar(), IsColor("#FFFAEE")) << "the paper";
    EXPECT_GE(Bounds("reportButton").y, BottomBar);
    Screenshot("another-players");
}

} // namespace Verant::Pomlet
