/*
 * Opens the dressup screen's tab rows and checks which tab they report, where the ring stands and
 * which bar is shown. The fixture sets a row up with a callback that appends to changes, so the
 * tests read the order of reports from there. A row reports its default tab during Setup, hence
 * the first entry is there before any tap. Ring positions are read later, after some steps or time
 * have passed.
 */
#include "support/game/ScreenTest.h"

#include "app/dressup/DressupMainCategoryFooter.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

using Dressup::MainCategory;
using Changes = std::vector<std::pair<MainCategory, int>>;

class DressupCategorySelectLayerTest : public ScreenTest {
protected:
    // Row can be a category row or the main footer, as both take the same Setup arguments. The int
    // key means different things: an item type for the category rows, a MainCategory cast to int
    // for the footer.
    template<typename Row>
    Ref<Row> OpenRow(SubLayerType type, MainCategory main, int defaultTab)
    {
        const auto row = Open(layers->AddLayerAsync<Row>(LayerType::Middle, type));
        row->Setup(
            main, defaultTab, {this, [this](MainCategory category, int key) { changes.emplace_back(category, key); }},
            [](int) { return false; }, true);
        return row;
    }

    /// How far the ring's centre is from the tab's, across.
    float RingOffset(std::string_view ring, std::string_view tab)
    {
        // A signed distance, so the tests compare it with 0 and allow 1 either way.
        return BoundsOf(ring).Center().x - BoundsOf(tab).Center().x;
    }

    Changes changes;
};

} // namespace

TEST_F(DressupCategorySelectLayerTest, TheRingStandsUnderTheDefaultTabAndSlidesToTheTabTapped)
{
    OpenRow<DressupCategorySelectLayer>(SubLayerType::DressupFashionFooter, MainCategory::CLOTHES,
                                        ::item_type_enum::ONEPIECE);
    EXPECT_EQ(changes, (Changes{{MainCategory::CLOTHES, ::item_type_enum::ONEPIECE}}));
    // The report above needs no step, but the ring is measured only after two.
    Step(2);
    EXPECT_NEAR(RingOffset("selectTab", "Onepiece"), 0, 1);

    Tap("Tops");
    Advance(0.3);
    EXPECT_NEAR(RingOffset("selectTab", "Tops"), 0, 1);
    Tap("Tops");
    // One entry from the default tab and one from the first tap on Tops make two; the second tap
    // must not add a third.
    EXPECT_EQ(changes.size(), 2u) << "the tab already chosen tells nothing";
    EXPECT_EQ(changes.back(), (std::pair{MainCategory::CLOTHES, static_cast<int>(::item_type_enum::TOPS)}));
}

TEST_F(DressupCategorySelectLayerTest, TheHairKindsShareABackgroundThatTheHairAccessoryHasNot)
{
    OpenRow<DressupCategorySelectLayer>(SubLayerType::DressupHairFooter, MainCategory::HAIR, ::item_type_enum::HAIR);
    Step(2);
    EXPECT_TRUE(IsShown("hairTabBacground"));
    // The row starts on HAIR with the background shown, so its absence afterwards comes from this
    // tap.
    Tap("AccessoryHair");
    Advance(0.3);
    EXPECT_FALSE(IsShown("hairTabBacground"));
    EXPECT_NEAR(RingOffset("hairTab", "AccessoryHair"), 0, 1);
}

TEST_F(DressupCategorySelectLayerTest, TheBookHasItsOwnBarAndBackReturnsToTheLastTab)
{
    const auto footer = OpenRow<DressupMainCategoryFooter>(
        SubLayerType::DressupMainCategoryFooter, MainCategory::WEARING, static_cast<int>(MainCategory::WEARING));
    // Leaves the default tab first: otherwise BackTo returning to the default could not be told
    // from returning to the last tab.
    Tap("CLOTHES");
    Tap("coordBookButton");
    EXPECT_TRUE(IsShown("coordBar"));
    EXPECT_FALSE(IsShown("tabBar"));
    EXPECT_EQ(changes.back().second, static_cast<int>(MainCategory::COORDBOOK));

    // Going back is reported like a tap, so the latest entry in changes is CLOTHES again and no
    // longer COORDBOOK.
    footer->BackTo();
    EXPECT_TRUE(IsShown("tabBar"));
    EXPECT_EQ(changes.back().second, static_cast<int>(MainCategory::CLOTHES));

    // The tutorial greys the way into the book.
    footer->SetCoordBookButtonDisable();
    EXPECT_FALSE(IsShown("coordBookButton"));
    EXPECT_TRUE(IsShown("coordBookGrayButton"));
}

} // namespace Verant::Pomlet
