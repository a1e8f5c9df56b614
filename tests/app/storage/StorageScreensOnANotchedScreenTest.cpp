#include "support/Pixels.h"
#include "support/game/ScreenTest.h"

#include "app/storage/ReceivableListLayer.h"
#include "app/storage/StorageFilterLayer.h"
#include "app/storage/StorageLayer.h"
#include "app/storage/StoragePomletLayer.h"
#include "app/storage/special/SpecialStorageListLayer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"

namespace Verant::Pomlet {
namespace {

/// The storage's screens on a phone whose safe area leaves a notch at the head of the screen and a bar at its foot.
class StorageScreensOnANotchedScreenTest : public ScreenTest {
protected:
    StorageScreensOnANotchedScreenTest() : ScreenTest(SafeAreaOfAPhone(true)) {}

    /// What shows in the middle of the bar at the foot, or of the notch at the head, near the edge of the screen, which
    /// nothing but the screen covers here.
    static Rgba8 InTheBar(const Bitmap& picture, bool foot)
    {
        return foot ? picture.At(picture.Width() / 2, picture.Height() - 1 - static_cast<int>(BottomBar / 8))
                    : picture.At(picture.Width() / 2, static_cast<int>(Notch / 8));
    }
};

} // namespace

// A stored creature's page runs its paper on down behind the bar at the foot, where the bar showed what lay beneath.
TEST_F(StorageScreensOnANotchedScreenTest, AStoredCreaturesPaperRunsOnBehindTheBarAtTheFoot)
{
    Open(layers->AddLayerAsync<StoragePomletLayer>(LayerType::Front, SubLayerType::StoragePomletLayer));
    Advance(0.5);
    EXPECT_THAT(InTheBar(Screen::Capture(), true), IsColor("#FFFAEE"));
    Screenshot("creature");
}

// The list of the kinds that a special cage offers runs its header's paper on up behind the notch at the head, and its
// own paper down behind the bar at the foot, where the notch showed what lay beneath.
TEST_F(StorageScreensOnANotchedScreenTest, TheSpecialCagesKindsReachTheNotchAndTheBar)
{
    Open(layers->AddLayerAsync<SpecialStorageListLayer>(LayerType::Middle, SubLayerType::SpecialStorageListLayer));
    Advance(0.5);
    const Bitmap picture = Screen::Capture();
    EXPECT_THAT(InTheBar(picture, false), IsColor("#FFFAEE")) << "the header's paper";
    EXPECT_THAT(InTheBar(picture, true), IsColor("#FBF0D7")) << "the list's paper";
    Screenshot("special-cage");
}

// The storage's cages and the list of species waiting to be taken in run their headers' paper on up behind the notch,
// as the special cage's list does, where the notch showed what lay beneath.
TEST_F(StorageScreensOnANotchedScreenTest, TheCagesAndTheWaitingSpeciesReachTheNotch)
{
    Open(layers->AddLayerAsync<StorageLayer>(LayerType::Middle, SubLayerType::StorageLayer));
    Advance(0.5);
    EXPECT_THAT(InTheBar(Screen::Capture(), false), IsColor("#FFFAEE")) << "the cages' header";
    Screenshot("cages");
    Await(layers->ClearLayerAsync(LayerType::Middle));

    Open(layers->AddLayerAsync<ReceivableListLayer>(LayerType::Middle, SubLayerType::ReceivableListLayer));
    Advance(0.5);
    EXPECT_THAT(InTheBar(Screen::Capture(), false), IsColor("#FFFAEE")) << "the waiting species' header";
    Screenshot("waiting");
}

// The sheet that sorts and filters the cages runs its paper on down behind the bar at the foot, where it stopped short.
TEST_F(StorageScreensOnANotchedScreenTest, TheSortSheetReachesTheBar)
{
    Open(layers->AddLayerAsync<StorageFilterLayer>(LayerType::Front, SubLayerType::StorageFilterLayer));
    Advance(0.5);
    EXPECT_THAT(InTheBar(Screen::Capture(), true), IsColor("#FFFAEE"));
    Screenshot("sort-sheet");
}

} // namespace Verant::Pomlet
