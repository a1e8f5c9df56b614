/*
 * Opens the redecoration layers through the layer manager and drives them as a player would, with
 * taps and passing time. The main layer reports back through callbacks that append to two vectors
 * in the fixture, so a test can check which events came, how many and in what order. Since the
 * indicator and the first report need frames to pass, tests step or advance the clock before they
 * look. The last test opens the island layer once per language and compares its tab texts with the
 * item type names.
 */
#include "support/game/ScreenTest.h"

#include "app/core/items/InventoryDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/redecoration/RedecorateMainLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Text.h"
#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

using PotLayout::MainCategory;

class RedecorateMainLayerTest : public ScreenTest {
protected:
    // Opens the layer on the PLACING tab. The predicate answers true for ISLAND alone, which is
    // what brings up the new badge.
    Ref<RedecorateMainLayer> OpenLayer()
    {
        const auto layer =
            Open(layers->AddLayerAsync<RedecorateMainLayer>(LayerType::Back, SubLayerType::RedecorateMainLayer));
        layer->SetButtonEvents({.homOnOff = {this, [this](bool on) { homStates.push_back(on); }}});
        layer->Setup(
            MainCategory::PLACING, {this, [this](MainCategory tab) { changes.push_back(tab); }},
            [](MainCategory tab) { return tab == MainCategory::ISLAND; }, true);
        return layer;
    }

    // Horizontal distance from the tab's centre to the indicator's: 0 when the indicator is
    // aligned with the tab, positive when it is to the right.
    float IndicatorOffset(std::string_view tab) { return BoundsOf("selectTab").Center().x - BoundsOf(tab).Center().x; }

    std::vector<MainCategory> changes;
    std::vector<bool> homStates;
};

} // namespace

TEST_F(RedecorateMainLayerTest, TheIndicatorSlidesUnderTheTabTappedAndAChangeIsToldOnceItHasArrived)
{
    OpenLayer();
    // Setup alone reports nothing. The starting tab is told only after frames have passed, so it
    // is the first entry in changes.
    EXPECT_TRUE(changes.empty());
    Step(2);
    EXPECT_EQ(changes, std::vector{MainCategory::PLACING});
    EXPECT_NEAR(IndicatorOffset("PLACING"), 0, 1);
    EXPECT_TRUE(IsShown("newBadge")); // The island tab holds something new.

    Tap("ISLAND");
    // Gives the slide time to end, since the change is told on arrival and not at the tap.
    Advance(0.3);
    EXPECT_EQ(changes.back(), MainCategory::ISLAND);
    EXPECT_NEAR(IndicatorOffset("ISLAND"), 0, 1);
    Tap("ISLAND");
    Advance(0.3);
    EXPECT_EQ(changes.size(), 2u) << "the tab already chosen tells nothing";
}

TEST_F(RedecorateMainLayerTest, TheAvatarToggleDimsItsIconWhileTheAvatarIsHidden)
{
    OpenLayer();
    Advance(0.3);
    Tap("homOnOffButton");
    EXPECT_EQ(homStates, std::vector{false});
    EXPECT_FLOAT_EQ(Find("homOnOffIcon")->Get<Icon>()->GetColor().a, RedecorateMainLayer::IconOffOpacity);
    Tap("homOnOffButton");
    // The callback receives the new state at each tap, so two taps leave false, then true, and the
    // icon is fully opaque again.
    EXPECT_EQ(homStates, (std::vector{false, true}));
    EXPECT_FLOAT_EQ(Find("homOnOffIcon")->Get<Icon>()->GetColor().a, 1);
}

// A tab and the type of the items under it name one thing, so the player reads one word for both.
TEST_F(RedecorateMainLayerTest, EachItemTabReadsAsTheTypeOfItsItems)
{
    using enum ::item_type_enum::ItemType;
    for (const char* language : {"en", "zh-TW"}) {
        // The language is switched before the layer opens, and the layer is removed at the end of
        // each pass, so each language is checked on a layer opened under it.
        LocalizeManager::Instance().SetCurrentLang(language);
        const auto layer =
            Open(layers->AddLayerAsync<RedecorateIslandLayer>(LayerType::Back, SubLayerType::RedecorateIslandLayer));
        layer->Setup(PotLayout::SubCategory::All, {}, {}, false);
        for (const auto& [tab, type] :
             {std::pair{"TreeTab", TREE}, {"FrontLTab", FRONT_L}, {"IslandSoundBgmTab", ISLAND_SOUND_BGM}}) {
            const Ref<Node> node = layer->GetNode().FindDescendant(tab);
            ASSERT_TRUE(node) << tab;
            EXPECT_EQ(node->GetInChildren<Text>()->GetText(), InventoryDefine::GetItemTypeName(type))
                << language << " " << tab;
        }
        Await(layers->ForceRemoveLayerAsync(LayerType::Back, {SubLayerType::RedecorateIslandLayer}));
    }
    // The manager is one shared instance, so the language set here would otherwise carry over into
    // tests that run later in the same process.
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
