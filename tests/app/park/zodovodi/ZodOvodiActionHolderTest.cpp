#include "app/park/zodovodi/ZodOvodiActionHolder.h"

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "support/EngineTest.h"
#include "support/Holdings.h"

namespace Verant::Pomlet::Park {
namespace {

class ZodOvodiActionHolderTest : public EngineTest {};

// Templates stay loaded for the run, so a trick whose template came in only with its first cast would leave the game
// holding more after that visit to the park than after the one before.
TEST_F(ZodOvodiActionHolderTest, TheShippedTableComesWithEveryTrickAndACastLoadsNothingMore)
{
    const Ref<ZodOvodiActionHolder> holder = ZodOvodiActionHolder::LoadBuiltIn();
    ASSERT_TRUE(holder);
    const Holdings loaded = Holdings::Now();
    for (const ZodOvodiActionHolder::Item& item : holder->List())
        EXPECT_TRUE(holder->Get(item.zodOvodiId)) << item.zodOvodiId;
    EXPECT_EQ(Holdings::Now(), loaded);
}

} // namespace
} // namespace Verant::Pomlet::Park
