#include "support/EngineTest.h"

#include "app/park/zodovodi/action/OneShotVisualEffectActionBase.h"
#include "engine/core/Random.h"

namespace Verant::Pomlet::Park {
namespace {

class ZodOvodiKindsTest : public EngineTest {};

TEST_F(ZodOvodiKindsTest, AFireSeedDrawsTheSameVariantEverywhereAndLeavesTheSharedSourceAlone)
{
    Random::Shared() = Random(99);
    const Random before = Random::Shared();
    std::vector<int> drawn;
    for (const std::int64_t seed : {0LL, 1LL, 2147483646LL, 4294967297LL})
        drawn.push_back(FireZodOvodiAction::VariantIndex(seed, 3));
    EXPECT_EQ(Random::Shared(), before);
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        EXPECT_GE(drawn[index], 0);
        EXPECT_LT(drawn[index], 3);
    }
    EXPECT_EQ(FireZodOvodiAction::VariantIndex(4294967297LL, 3), FireZodOvodiAction::VariantIndex(1, 3))
        << "only the low 32 bits count";
}

} // namespace
} // namespace Verant::Pomlet::Park
