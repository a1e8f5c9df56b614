#include "support/Pixels.h"
#include "support/game/ScreenTest.h"

#include "app/care/BioRecordLayer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {
namespace {

/// The record as the tutorial shows it: greyed, with one gauge left standing out.
class BioRecordHighLightTest : public ScreenTest {
protected:
    /// The empty end of a gauge, which shows the gauge's own cream where nothing greys it.
    static Rgba8 EmptyEndOf(const Bitmap& picture, RectTransform& gauge)
    {
        const Rect bounds = gauge.ScreenBounds();
        const int x = static_cast<int>(bounds.x + bounds.width * 0.9f);
        const int y = static_cast<int>(bounds.y + bounds.height / 2);
        return picture.At(x, picture.Height() - 1 - y);
    }
};

} // namespace

// The lesson that points at one gauge greys the record and leaves that gauge alone standing out, the belly's or the
// smell's; where the belly's was pointed at, the smell's gauge below it stood out as well.
TEST_F(BioRecordHighLightTest, OnlyTheGaugePointedAtStandsOutOfTheGrey)
{
    const auto record = Open(layers->AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer));
    Advance(0.5);
    const auto belly = Find<RectTransform>("satiationGauge");
    const auto smell = Find<RectTransform>("smellGauge");
    record->SetGrayOverlay(true);

    record->SetSatiationHighLight(true);
    Advance(0.1);
    Bitmap picture = Screen::Capture();
    EXPECT_THAT(EmptyEndOf(picture, *belly), IsColor("#FBF0D7")) << "the belly's gauge stands out";
    EXPECT_THAT(EmptyEndOf(picture, *smell), testing::Not(IsColor("#FBF0D7"))) << "the smell's gauge is greyed";
    Screenshot("belly");

    record->SetSatiationHighLight(false);
    record->SetSmellHighLight(true);
    Advance(0.1);
    picture = Screen::Capture();
    EXPECT_THAT(EmptyEndOf(picture, *belly), testing::Not(IsColor("#FBF0D7"))) << "the belly's gauge is greyed";
    EXPECT_THAT(EmptyEndOf(picture, *smell), IsColor("#FBF0D7")) << "the smell's gauge stands out";

    record->SetSmellHighLight(false);
    Advance(0.1);
    picture = Screen::Capture();
    EXPECT_THAT(EmptyEndOf(picture, *belly), testing::Not(IsColor("#FBF0D7"))) << "both are greyed again";
    EXPECT_THAT(EmptyEndOf(picture, *smell), testing::Not(IsColor("#FBF0D7"))) << "both are greyed again";
}

} // namespace Verant::Pomlet
