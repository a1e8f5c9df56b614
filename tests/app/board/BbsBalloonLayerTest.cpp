#include "support/game/ScreenTest.h"

#include "app/board/reply/BbsBalloonLayer.h"
#include "bbs/bbs.pb.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/FlowLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

/// The mention balloon on its own, with the rows a little apart.
class BbsBalloonLayerTest : public ScreenTest {
protected:
    static constexpr float Gap = 10;

    struct Heights {
        float balloon;
        float viewport;
        float content;
    };

    /// The heights that a balloon of that many candidates takes, after those of the template, which holds one row.
    Heights Grown(int candidates, std::optional<float> gap = Gap)
    {
        const auto balloon =
            Open(layers->AddLayerAsync<BbsBalloonLayer>(LayerType::Middle, SubLayerType::BbsBalloonPopupLayer));
        if (gap)
            Find<FlowLayout>("contens")->SetGap(*gap);
        shippedGap = Find<FlowLayout>("contens")->Gap().y;
        const Heights before = Measure();
        std::vector<::bbs::BbsUserInfo> users(static_cast<std::size_t>(candidates));
        for (int index = 0; index < candidates; ++index) {
            users[static_cast<std::size_t>(index)].set_mycode("player-" + std::to_string(index));
            users[static_cast<std::size_t>(index)].mutable_hom()->set_name("ミミ" + std::to_string(index));
        }
        balloon->SetupMention(users, {}, {});
        Advance(0.5);
        Screenshot(std::to_string(candidates) + "-rows" + (gap ? "" : "-as-shipped"));
        const Heights after = Measure();
        balloon->Close();
        Advance(0.5);
        return {after.balloon - before.balloon, after.viewport, after.content - before.content};
    }

    float shippedGap = 0;

    Heights Measure()
    {
        return {Find<RectTransform>("mentionBalloon")->Height(), Find<RectTransform>("mentionViewPort")->Height(),
                Find<RectTransform>("contens")->Height()};
    }
};

} // namespace

// Up to three candidates the balloon and its window grow by a row and the gap for each one after the first; from four
// on the balloon takes two rows more and 60, the window is 230 high and scrolls, and the list holds every row.
TEST_F(BbsBalloonLayerTest, TheBalloonGrowsByRowsAndTheirGapUpToThreeThenScrolls)
{
    const Heights one = Grown(1);
    const float row = one.viewport + Gap;
    EXPECT_FLOAT_EQ(one.balloon, 0);
    const Heights three = Grown(3);
    EXPECT_FLOAT_EQ(three.balloon, row * 2);
    EXPECT_FLOAT_EQ(three.viewport, one.viewport + row * 2);
    const Heights five = Grown(5);
    EXPECT_FLOAT_EQ(five.balloon, row * 2 + 60);
    EXPECT_FLOAT_EQ(five.viewport, 230);
    EXPECT_FLOAT_EQ(five.content, row * 4);
}

// The rows as they ship fit the scrolling window: it shows three whole rows and a good part of the fourth, so that the
// player sees that the list goes on.
TEST_F(BbsBalloonLayerTest, TheScrollingWindowShowsThreeRowsAndAPartOfTheFourth)
{
    const Heights one = Grown(1, std::nullopt);
    const float row = one.viewport + shippedGap;
    const Heights four = Grown(4, std::nullopt);
    EXPECT_GT(four.viewport - row * 3, row / 3);
    EXPECT_LT(four.viewport - row * 3, row * 2 / 3);
}

} // namespace Verant::Pomlet
