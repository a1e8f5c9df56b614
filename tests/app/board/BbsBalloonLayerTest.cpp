#include "support/game/ScreenTest.h"

#include "app/board/reply/BbsBalloonLayer.h"
#include "bbs/bbs.pb.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/FlowLayout.h"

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
    Heights Grown(int candidates)
    {
        const auto balloon =
            Open(layers->AddLayerAsync<BbsBalloonLayer>(LayerType::Middle, SubLayerType::BbsBalloonPopupLayer));
        Find<FlowLayout>("contens")->SetGap(Gap);
        const Heights before = Measure();
        std::vector<::bbs::BbsUserInfo> users(static_cast<std::size_t>(candidates));
        for (int index = 0; index < candidates; ++index) {
            users[static_cast<std::size_t>(index)].set_mycode("player-" + std::to_string(index));
            users[static_cast<std::size_t>(index)].mutable_hom()->set_name("ミミ" + std::to_string(index));
        }
        balloon->SetupMention(users, {}, {});
        Advance(0.5);
        Screenshot(std::to_string(candidates) + "-rows");
        const Heights after = Measure();
        balloon->Close();
        Advance(0.5);
        return {after.balloon - before.balloon, after.viewport, after.content - before.content};
    }

    Heights Measure()
    {
        return {Find<RectTransform>("mentionBalloon")->Height(), Find<RectTransform>("mentionViewPort")->Height(),
                Find<RectTransform>("contens")->Height()};
    }
};

} // namespace

// Up to three candidates the balloon and its window grow by a row and the gap for each one after the first; from four
// on both take two rows more and 60 of the fourth, the window scrolls, and the list holds every row.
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
    EXPECT_FLOAT_EQ(five.viewport, one.viewport + row * 2 + 60);
    EXPECT_FLOAT_EQ(five.content, row * 4);
}

} // namespace Verant::Pomlet
