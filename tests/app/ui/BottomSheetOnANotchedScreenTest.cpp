#include "support/Pixels.h"
#include "support/game/ScreenTest.h"

#include "app/core/layer/SubLayerType.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"

namespace Verant::Pomlet {
namespace {

/// The screens that rise from the bottom in the sheet that they share, on a phone with a bar at the foot of its screen.
class BottomSheetOnANotchedScreenTest : public ScreenTest {
protected:
    BottomSheetOnANotchedScreenTest() : ScreenTest(SafeAreaOfAPhone()) {}
};

} // namespace

// A sheet's paper runs on down behind the bar, whichever screen it holds, where it stopped short of the bar and left
// what lay beneath showing: the sort of the items, the Diz Power's recovery and the sound settings among them.
TEST_F(BottomSheetOnANotchedScreenTest, TheSheetsPaperReachesTheFootOfTheScreen)
{
    for (const SubLayerType sheet :
         {SubLayerType::FilterLayer, SubLayerType::StaminaRecoveryLayer, SubLayerType::SoundSettingLayer}) {
        SCOPED_TRACE(EnumName(sheet));
        Await(layers->AddLayerOverlappingAsync(LayerType::Front, sheet));
        Advance(1);
        const Bitmap picture = Screen::Capture();
        EXPECT_THAT(picture.At(picture.Width() / 2, picture.Height() - 1 - static_cast<int>(BottomBar / 2)),
                    IsColor("#FFFAEE"));
        // Nor does a line show where the sheet ends and its foot goes on.
        const int edge = static_cast<int>(BottomBar);
        for (int row = edge - 2; row <= edge + 2; ++row)
            EXPECT_THAT(picture.At(picture.Width() / 2, picture.Height() - 1 - row), IsColor("#FFFAEE"))
                << "at " << row << " above the foot";
        Screenshot(std::string(EnumName(sheet)));
        Await(layers->ClearLayerAsync(LayerType::Front));
        Step(2);
    }
}

} // namespace Verant::Pomlet
