#include "app/park/drops/ParkDropItemGetPopup.h"

#include "enum/item_enum.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {

namespace {

// A rare reward shows its rarity, but the two currencies never do, and a plain one has none to show.
TEST(ParkDropItemGetPopup, ShowsTheRarityOfRareItemsButNotOfTheCurrencies)
{
    EXPECT_TRUE(ParkDropItemGetPopup::ShowsRarity("1000-0-023-FN", ::item_enum::RARE));
    EXPECT_TRUE(ParkDropItemGetPopup::ShowsRarity("1000-0-023-FN", ::item_enum::SUPER_RARE));
    EXPECT_FALSE(ParkDropItemGetPopup::ShowsRarity("1000-0-023-FN", ::item_enum::NORMAL));
    EXPECT_FALSE(ParkDropItemGetPopup::ShowsRarity("0000-1-1-CH", ::item_enum::SUPER_RARE));
    EXPECT_FALSE(ParkDropItemGetPopup::ShowsRarity("0000-1-2-CK", ::item_enum::RARE));
}

} // namespace

} // namespace Verant::Pomlet::Park
