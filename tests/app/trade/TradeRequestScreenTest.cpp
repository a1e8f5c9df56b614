#include "support/game/ScreenTest.h"

#include "app/trade/TradeRequestLayer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "trade/trade.pb.h"

namespace Verant::Pomlet {
namespace {

/// The trade request screen on a phone whose safe area leaves a bar at the foot of the screen.
class TradeRequestOnANotchedScreenTest : public ScreenTest {
protected:
    static constexpr float BottomInset = 68;
    TradeRequestOnANotchedScreenTest() : ScreenTest(Rect{0, BottomInset, Screen::Width, Screen::Height - BottomInset})
    {}

    Rect Bounds(std::string_view name) { return Find<RectTransform>(name)->ScreenBounds(); }
};

} // namespace

// The paper and the footer's paper go on down behind the bar, so that no game shows under the screen, while the
// send button stays above the bar where a thumb can reach it.
TEST_F(TradeRequestOnANotchedScreenTest, ThePaperReachesTheFootAndTheButtonStaysAbove)
{
    const auto screen =
        Open(layers->AddLayerAsync<TradeRequestLayer>(LayerType::Middle, SubLayerType::TradeRequestLayer));
    ::trade::SettingReply setting;
    setting.set_max_item_count(3);
    screen->Setup(setting, {}, MakeShared<ItemInfoList>(), {}, {{"1", "よろしくね"}, {"", "じぶんで書く"}});
    Advance(0.5);
    EXPECT_NEAR(Bounds("bg").y, 0, 0.5);
    EXPECT_NEAR(Bounds("footer").y, 0, 0.5);
    EXPECT_GE(Bounds("tradeButton").y, BottomInset);
    EXPECT_GE(Bounds("footer").Max().y, Bounds("tradeButton").Max().y) << "the button stands on the footer's paper";
    Screenshot("notched");
}

} // namespace Verant::Pomlet
