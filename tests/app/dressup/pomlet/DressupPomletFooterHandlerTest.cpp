/*
 * Checks how the creature footer tells its listeners about tab changes. A change carries two
 * pairs, each holding the value before and the value after: one for the main category, one for the
 * item type. The test subscribes, sets the footer up, then taps a tab twice and counts what was
 * published.
 */
#include "support/game/ScreenTest.h"

#include "app/dressup/pomlet/DressupPomletFooterHandler.h"
#include "app/model/account/PomletProperty.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

using Dressup::MainCategory;
using Change = DressupPomletFooterHandler::CategoryChange;

class DressupPomletFooterHandlerTest : public ScreenTest {};

} // namespace

TEST_F(DressupPomletFooterHandlerTest, EveryTabChangeIsPublishedOnceAsTheTwoPairs)
{
    const auto handler = Make<DressupPomletFooterHandler>(
        *layers, Callback<void(DressupSideMenu::ButtonType, bool)>{}, [](MainCategory) { return false; }, true);
    std::vector<Change> changes;
    // Subscribing has to come before SetupAsync, because the setup itself publishes the first
    // change, from None to WEARING.
    const auto subscription =
        handler->CategoryObservable().Subscribe(this, [&](const Change& change) { changes.push_back(change); });
    Await(handler->SetupAsync(MainCategory::WEARING, ::item_type_enum::ITEM_TYPE_NONE, {}, {}, {}, ""));
    ASSERT_EQ(changes.size(), 1u) << "a subscriber made before the setup hears the first one";
    EXPECT_EQ(changes[0].main, std::pair(MainCategory::None, MainCategory::WEARING));
    EXPECT_EQ(changes[0].detail, std::pair(Dressup::ItemType{}, Dressup::ItemType{}));

    Tap("POMLETACCESSORY");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].main, std::pair(MainCategory::WEARING, MainCategory::POMLETACCESSORY));
    // A tap on the main tab also moves the item type, and both pairs arrive in one change.
    EXPECT_EQ(changes[1].detail, std::pair(Dressup::ItemType{}, ::item_type_enum::POMLET_ACCESSORY));
    Tap("POMLETACCESSORY");
    EXPECT_EQ(changes.size(), 2u) << "the tab already chosen tells nothing";
    EXPECT_EQ(handler->CurrentMainCategory(), MainCategory::POMLETACCESSORY);
}

} // namespace Verant::Pomlet
