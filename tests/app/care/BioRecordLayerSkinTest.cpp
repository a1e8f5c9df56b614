/*
 * Checks the colours the care records show in and out of season, by opening the real layers and
 * reading colours off parts found by name. A test sets a skin on an open layer and compares parts
 * with the skin's field for their role, or sets none and compares one gauge across layers. One
 * layer is closed or cleared before the next opens, since layers share part names such as
 * smellGaugeFill. The last test also switches the care buttons off and on and counts the feeds
 * that get through.
 */
#include "support/game/ScreenTest.h"

#include "app/care/BioRecordCareButtonsHeader.h"
#include "app/care/BioRecordLayer.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/OthersPomletBioRecordLayer.h"
#include "app/care/ShowerListMenuLayer.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"

namespace Verant::Pomlet {

namespace {

// The seven colours all differ, so a part painted in another role's colour fails its comparison
// instead of matching by chance.
PomletSkinSetting SampleSkin()
{
    PomletSkinSetting skin;
    skin.bgColor = Color::FromRgb(0x102030);
    skin.baseColor = Color::FromRgb(0x203040);
    skin.bioGaugeColor = Color::FromRgb(0x304050);
    skin.bioGaugeFrameColor = Color::FromRgb(0x405060);
    skin.dotLineColor = Color::FromRgb(0x506070);
    skin.captionColor = Color::FromRgb(0x607080);
    skin.textColor = Color::FromRgb(0x708090);
    return skin;
}

} // namespace

class BioRecordLayerSkinTest : public ScreenTest {
protected:
    // Reads the graphic's own colour, which on a panel is the tint over its fill and not the whole
    // of what shows. A mismatch names its part and the loop goes on to the rest.
    void ExpectColours(std::initializer_list<std::pair<std::string_view, Color>> parts)
    {
        for (const auto& [part, expected] : parts)
            EXPECT_EQ(Find(part)->Get<Graphic>()->GetColor(), expected) << part;
    }
};

TEST_F(BioRecordLayerSkinTest, BothRecordsTakeTheSeasonsColoursByTheRoleOfEachPart)
{
    const PomletSkinSetting skin = SampleSkin();
    const auto own = Open(layers->AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer));
    own->SetSkin(skin);
    // One colour serves several roles: bgColor paints the background and the icon on the edit
    // button, baseColor a button and the title.
    ExpectColours({{"bgImage", skin.bgColor},
                   {"editButtonIcon", skin.bgColor},
                   {"cageButton", skin.baseColor},
                   {"titleText", skin.baseColor},
                   {"satiationGaugeFill", skin.bioGaugeColor},
                   {"smellGauge", skin.bioGaugeFrameColor},
                   {"dotLineImage", skin.dotLineColor},
                   {"commentLabel", skin.captionColor},
                   {"speciesName", skin.textColor}});
    own->Close(CloseMode::Force);
    Advance(0.5);

    const auto others = Open(
        layers->AddLayerAsync<OthersPomletBioRecordLayer>(LayerType::Middle, SubLayerType::OthersPomletBioRecordLayer));
    others->SetSkin(skin);
    ExpectColours({{"islandButtonIcon", skin.bgColor},
                   {"reportButtonText", skin.bgColor},
                   {"ejectButton", skin.baseColor},
                   {"ejectButtonText", skin.baseColor},
                   {"expGaugeFill", skin.bioGaugeColor},
                   {"ownerNameLabel", skin.captionColor},
                   {"ownerName", skin.textColor}});
}

// Out of season the smell gauge fills in one colour on the records and on the food and bath menus beside them, as a
// season's colours recolour every one of them alike; the records' was mint where the menus' was sky.
TEST_F(BioRecordLayerSkinTest, OutOfSeasonTheSmellGaugeFillsAlikeOnTheRecordsAndTheMenus)
{
    // What a panel shows is its fill multiplied by its tint, so a white fill under a blue tint
    // equals a blue fill under a white tint. Comparing either factor alone could report a
    // difference that nobody sees.
    const auto look = [this](std::string_view fill) {
        const auto panel = Find<Panel>(fill);
        return panel->Fill() * panel->GetColor();
    };
    Open(layers->AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer));
    // Kept as a value because the layer is cleared next; the three layers that follow are measured
    // against it.
    const Color record = look("smellGaugeFill");
    Await(layers->ClearLayerAsync(LayerType::Middle));
    Open(
        layers->AddLayerAsync<OthersPomletBioRecordLayer>(LayerType::Middle, SubLayerType::OthersPomletBioRecordLayer));
    EXPECT_EQ(look("smellGaugeFill"), record) << "another player's record";
    Await(layers->ClearLayerAsync(LayerType::Middle));
    Open(layers->AddLayerAsync<FoodListMenuLayer>(LayerType::Middle, SubLayerType::FoodListMenu));
    EXPECT_EQ(look("smellFill"), record) << "the food menu";
    Await(layers->ClearLayerAsync(LayerType::Middle));
    Open(layers->AddLayerAsync<ShowerListMenuLayer>(LayerType::Middle, SubLayerType::ShowerListMenu));
    EXPECT_EQ(look("smellFill"), record) << "the bath menu";
}

TEST_F(BioRecordLayerSkinTest, ACareThatIsOffReadsInInkSaysWhyOnATapAndGetsTheSeasonsColoursBack)
{
    const PomletSkinSetting skin = SampleSkin();
    const auto own = Open(layers->AddLayerAsync<BioRecordLayer>(LayerType::Middle, SubLayerType::BioRecordLayer));
    BioRecordCareButtonsHeader& care = own->CareButtonsHeader();
    int fed = 0;
    care.Setup({this, [&fed] { ++fed; }}, {}, {}, false);
    care.SetSkin(skin);
    Advance(0.5);

    // No skin is passed when switching off: the parts take the fixed colours of
    // DisabledButtonLook, although a season's skin was set just before.
    care.SetEnableAllCareButton(false, nullptr);
    ExpectColours({{"feedButtonLabel", DisabledButtonLook::Label}, {"washButtonIcon", DisabledButtonLook::Label}});
    const auto face = Find<Panel>("feedButtonImage");
    EXPECT_EQ(face->Fill() * face->GetColor(), DisabledButtonLook::Face)
        << "the season's tint would darken the ink's face";
    // Each care lies under its cover, which takes the tap.
    for (const char* cover : {"feedDisableButton", "washDisableButton", "pottyDisableButton"})
        EXPECT_TRUE(IsShown(cover)) << cover;
    Tap("feedDisableButton");
    WaitFor("cantFeedBalloon");
    EXPECT_EQ(fed, 0);
    Screenshot("care-off");

    Advance(2);
    // The skin is handed in again on switching on, and the cover goes, so the next tap reaches the
    // button itself and the count moves from 0 to 1.
    care.SetEnableAllCareButton(true, &skin);
    ExpectColours({{"feedButtonLabel", skin.bgColor}, {"feedButtonImage", skin.baseColor}});
    EXPECT_FALSE(IsShown("feedDisableButton"));
    Tap("feedButton");
    Advance(0.2);
    EXPECT_EQ(fed, 1);

    // A feed that cannot be done here keeps its cover while the button's own setter lets it go and takes it back.
    care.Setup({this, [&fed] { ++fed; }}, {}, {}, true);
    care.SetFeedButtonInteractable(false);
    care.SetFeedButtonInteractable(true);
    EXPECT_TRUE(IsShown("feedDisableButton"));
    // The last argument of Setup concerns feeding alone: washing has no cover after the same call.
    EXPECT_FALSE(IsShown("washDisableButton"));
}

} // namespace Verant::Pomlet
