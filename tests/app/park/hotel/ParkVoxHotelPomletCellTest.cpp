/*
 * Checks that a list cell taken over by another creature doesn't keep the picture of the one
 * before. The cell is built from its real template, filled with a creature whose picture is put in
 * by hand, and then filled again with one that has none.
 */
#include "support/game/ScreenTest.h"

#include "app/park/hotel/ParkVoxHotelItemData.h"
#include "app/park/hotel/ParkVoxHotelPomletList.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {
namespace {

using ParkVoxHotelPomletCellTest = ScreenTest;

Ref<ParkVoxHotelPomletItemData> Pomlet(const std::string& uid, const std::string& picture)
{
    ::pomlet::PomletInfo info;
    // The uid also serves as the name, and the species is the same for both creatures, so what
    // matters between them is the picture's address.
    info.set_pomlet_uid(uid);
    info.set_pomlet_id("001");
    info.set_name(uid);
    info.set_image_url(picture);
    return Make<ParkVoxHotelPomletItemData>(info, nullptr, false);
}

} // namespace

TEST_F(ParkVoxHotelPomletCellTest, ACreatureWithoutAPictureShowsItsSpeciesAndNotThePictureOfTheOneBefore)
{
    const Ref<ParkVoxHotelPomletCell> cell =
        Show(
            R"(<Row anchor="center"><ParkVoxHotelPomletCell id="cell" template="UI/Pomlet/Park/Hotel/ParkVoxHotelPomletCell"/></Row>)")
            ->FindDescendant("cell")
            ->Get<ParkVoxHotelPomletCell>();
    cell->UpdateData(Pomlet("maru", "https://pictures.example/maru.png"));
    const Ref<Q7RawImage> picture = cell->GetNode().FindDescendant("picture")->Get<Q7RawImage>();
    // Maru's picture has come.
    picture->SetTexture(Make<Texture>(Bitmap(30, 30, Rgba8{200, 120, 120, 255})));
    picture->SetActive(true);
    Advance(0.3);
    ASSERT_TRUE(IsShown("picture"));

    // The slot takes a creature that has no picture of its own.
    cell->UpdateData(Pomlet("shizuku", ""));
    Advance(0.3);
    // Either a hidden picture or one without a texture will do; only a visible old texture fails.
    EXPECT_FALSE(IsShown("picture") && picture->GetTexture()) << "maru's picture stands over shizuku";
    EXPECT_TRUE(IsShown("speciesIcon"));
    Screenshot("without-picture");
}

} // namespace Verant::Pomlet::Park
