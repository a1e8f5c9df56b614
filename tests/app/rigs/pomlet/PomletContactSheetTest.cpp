/*
 * Renders creatures into PNG files for a person to look at, and checks little by itself. Two tests
 * lay out a grid with a row per species and a column per look, point the fixture's camera at a
 * render texture of matching size, let frames run and read the texture back. The camera must have
 * its target and the creatures their poses before that read, or the picture shows something else.
 * The last test uses no camera and rasterises the icon files directly.
 */
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletTest.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

class PomletContactSheet : public PomletTest {};

// One look of the grid, applied to all species in turn.
struct Column {
    PomletAnimationType pose;
    // A fraction of the clip's length as PlayPause takes it, not seconds: 0.5 is halfway through.
    float at;
    // Left empty, SetColor is not called and the species keeps the colours of its template.
    std::optional<BodyColors> colors;
    AvatarDef::Direction direction = AvatarDef::Direction::RIGHT_DOWN;
};

} // namespace

// Every species in its colours and poses, for looking at: build/screenshots/PomletContactSheet/AllSpecies.png.
TEST_F(PomletContactSheet, AllSpecies)
{
    using enum PomletAnimationType;
    const BodyColors pink{Color::FromRgb(0xFFB8CB), Color::FromRgb(0xFFF0F4), Color::FromRgb(0xD8708F)};
    const BodyColors mint{Color::FromRgb(0xA8E6CF), Color::FromRgb(0xF0FFF8), Color::FromRgb(0x4FA88A)};
    const Column columns[] = {
        {Idle, 0.2f, {}},        {Idle, 0.5f, pink},
        {Walk, 0.25f, {}},       {Eat, 0.1f, mint},
        {Sleep, 0.4f, {}},       {Shower, 0.3f, {}},
        {PinchLoop, 0.3f, pink}, {DD, 0.45f, {}},
        {Unique, 0.4f, mint},    {Walk, 0.25f, {}, AvatarDef::Direction::LEFT_DOWN},
    };
    // Cells are measured in world units and drawn at 60 pixels per unit. Ten columns of 2.9 units
    // give a sheet 1740 pixels wide, and a row is 198 pixels high.
    constexpr float CellWidth = 2.9f;
    constexpr float CellHeight = 3.3f;
    const int width = static_cast<int>(std::size(columns) * CellWidth * 60);
    const int height = static_cast<int>(std::size(Species) * CellHeight * 60);
    const auto sheet = Make<RenderTexture>(width, height);
    camera->SetTarget(sheet);
    // The size is half the visible height, so the rows fill the sheet from top to bottom. The
    // width fits as well because the texture has the same 60 pixels per unit both ways.
    camera->SetSize(std::size(Species) * CellHeight / 2);
    camera->SetBackgroundColor(Color::FromRgb(0xFFF8EC));
    // Centred on the grid but lowered by 0.25, which leaves a strip below the bottom row, whose
    // creatures stand at height 0.
    camera->GetNode().SetLocalPosition(
        {std::size(columns) * CellWidth / 2, std::size(Species) * CellHeight / 2 - 0.25f, -5});

    // Poses are all requested first and awaited afterwards, so loading one does not hold up the
    // request for the next.
    std::vector<Task<>> poses;
    for (std::size_t row = 0; row < std::size(Species); ++row) {
        for (std::size_t column = 0; column < std::size(columns); ++column) {
            const Column& look = columns[column];
            const Ref<Pomlet> rig = Create(Species[row]);
            // Column 0 is centred at 1.45. Height grows upwards, so the row number is turned round
            // to put the first species at the top.
            rig->SetPosition((column + 0.5f) * CellWidth, (std::size(Species) - 1 - row) * CellHeight, 0);
            rig->SetDirection(look.direction);
            if (look.colors)
                rig->SetColor(*look.colors);
            poses.push_back(rig->Animation()->PlayPause(look.pose, look.at));
        }
    }
    for (const Task<>& pose : poses)
        Await(pose);
    // Lets frames be drawn with the held poses before the texture is read.
    Step(3);
    Bitmap picture = sheet->Read();
    picture.MakeOpaque();
    Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / "PomletContactSheet" / "AllSpecies.png",
                 picture.EncodePng());
}

// Every species in each outfit, both ways round: build/screenshots/PomletContactSheet/Outfits.png.
TEST_F(PomletContactSheet, Outfits)
{
    // Four items worn alone, then three pairs. The order within a pair matters, since an item's
    // place in the list goes into its depth.
    const std::vector<std::vector<std::string>> outfits{{"2001-1-001-PF"},
                                                        {"2001-1-002-PF"},
                                                        {"2001-1-003-PF"},
                                                        {"2002-1-001-PF"},
                                                        {"2001-1-001-PF", "2002-1-001-PF"},
                                                        {"2001-1-003-PF", "2001-1-001-PF"},
                                                        {"2001-1-002-PF", "2002-1-001-PF"}};
    constexpr float CellWidth = 2.9f;
    constexpr float CellHeight = 3.3f;
    // Two columns more than there are outfits, for creatures facing left.
    const std::size_t columns = outfits.size() + 2;
    const auto sheet = Make<RenderTexture>(static_cast<int>(columns * CellWidth * 60),
                                           static_cast<int>(std::size(Species) * CellHeight * 60));
    camera->SetTarget(sheet);
    camera->SetSize(std::size(Species) * CellHeight / 2);
    camera->SetBackgroundColor(Color::FromRgb(0xF3FAFF));
    camera->GetNode().SetLocalPosition({columns * CellWidth / 2, std::size(Species) * CellHeight / 2 - 0.25f, -5});

    for (std::size_t row = 0; row < std::size(Species); ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            // With seven outfits the extra columns 7 and 8 repeat outfits 2 and 3. The shift of 5
            // is fixed, so another number of outfits changes which two are repeated, and fewer
            // than five would take the unsigned index below zero.
            const std::vector<std::string>& outfit = outfits[column < outfits.size() ? column : column - 5];
            const Ref<Pomlet> rig = Await(PomletCreator::CreateAsync(std::string(Species[row]), outfit, nullptr));
            // Ends the test here if a creature could not be made, because the lines below use it
            // without a check; no picture is written then.
            ASSERT_TRUE(rig);
            rig->SetPosition((column + 0.5f) * CellWidth, (std::size(Species) - 1 - row) * CellHeight, 0);
            if (column >= outfits.size())
                rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
            // Idle runs on here instead of being held, so creatures made earlier may be further
            // into the loop than later ones.
            rig->Animation()->Play(PomletAnimationType::Idle, 0, true);
        }
    }
    Advance(0.8);
    Bitmap picture = sheet->Read();
    picture.MakeOpaque();
    Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / "PomletContactSheet" / "Outfits.png",
                 picture.EncodePng());
}

// The species' icons, as the lists show them: build/screenshots/PomletContactSheet/Icon-<id>.png.
TEST_F(PomletContactSheet, Icons)
{
    for (const std::string_view species : Species) {
        // The path and the file name are put together with +, which needs a std::string and not a
        // view.
        const std::string id(species);
        const auto file = Resources::ContentFolder() / "remote" / "pomlet" / "thumbnail" / id / "thumbnail_l.svg";
        const Bitmap icon = Bitmap::FromSvg(Files::Read(file), 256, 212);
        // Samples the middle column close to the middle row, where an alpha above 200 of 255 means
        // solid drawing. A failure here does not stop the loop, so the icon is still written and
        // can be looked at.
        EXPECT_GT(icon.At(128, 120).a, 200) << id << " is drawn where its body is";
        Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / "PomletContactSheet" /
                         ("Icon-" + id + ".png"),
                     icon.EncodePng());
    }
}
