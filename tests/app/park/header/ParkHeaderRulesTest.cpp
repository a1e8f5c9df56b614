#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/header/ParkHeaderWidgets.h"
#include "app/sound/SoundTypes.h"
#include "enum/item_type.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {

namespace {

// The clock shows minutes and seconds left; an hour or more loses its hours, and time past the end shows none left.
TEST(ParkHeaderTimer, ShowsTheMinutesAndSecondsLeft)
{
    EXPECT_EQ(ParkHeaderTimer::FormatRemaining(90, 30), "01:00");
    EXPECT_EQ(ParkHeaderTimer::FormatRemaining(3700, 0), "01:40");
    EXPECT_EQ(ParkHeaderTimer::FormatRemaining(59, 0), "00:59");
    EXPECT_EQ(ParkHeaderTimer::FormatRemaining(30, 45), "00:00");
}

// Only verera and GP make a sound as they arrive.
TEST(ParkHeaderLayer, OnlyVereraAndGpSoundAsTheyArrive)
{
    EXPECT_EQ(ParkHeaderLayerBase::RewardSound(::item_type_enum::VERERA), SeType::DDGet);
    EXPECT_EQ(ParkHeaderLayerBase::RewardSound(::item_type_enum::ZEVOZUZ), SeType::GPGet);
    EXPECT_EQ(ParkHeaderLayerBase::RewardSound(::item_type_enum::ItemType{}), std::nullopt);
}

} // namespace

} // namespace Verant::Pomlet::Park
