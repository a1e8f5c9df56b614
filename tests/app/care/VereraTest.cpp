#include "app/care/Verera.h"

#include <gtest/gtest.h>

#include <map>

namespace Verant::Pomlet {
namespace {

/// How many pieces of each denomination a split gives, by value.
std::map<int, int> Counted(const std::vector<int>& pieces)
{
    std::map<int, int> counts;
    for (int index : pieces)
        ++counts[Verera::ddCurrency[static_cast<std::size_t>(index)]];
    return counts;
}

// An amount splits greedily into the fixed denominations; toilet trouble breaks the largest pieces down towards 100.
TEST(VereraTest, AnAmountSplitsIntoDenominationsAndTroubleBreaksThemDown)
{
    struct Case {
        int amount;
        bool trouble;
        std::size_t pieces;
        std::map<int, int> counts;
    } cases[] = {
        {1234, false, 10, {{1000, 1}, {100, 2}, {10, 3}, {1, 4}}},
        {1234, true, 103, {{50, 6}, {10, 93}, {1, 4}}},
        {100, true, 100, {{1, 100}}},
        {37, true, 37, {{1, 37}}},
        {0, false, 0, {}},
        {-5, true, 0, {}},
        // Another client may name any amount: the heap keeps to its largest pieces.
        {2'000'000'000, false, Verera::MostPieces, {{1000, static_cast<int>(Verera::MostPieces)}}},
        {1'000 * static_cast<int>(Verera::MostPieces) - 1,
         true,
         Verera::MostPieces,
         {{1000, static_cast<int>(Verera::MostPieces) - 1}, {500, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<int> pieces = Verera::SplitPieces(c.amount, c.trouble);
        EXPECT_EQ(pieces.size(), c.pieces) << c.amount << (c.trouble ? " with trouble" : "");
        EXPECT_EQ(Counted(pieces), c.counts) << c.amount << (c.trouble ? " with trouble" : "");
        EXPECT_TRUE(std::ranges::is_sorted(pieces));
    }
}

} // namespace
} // namespace Verant::Pomlet
