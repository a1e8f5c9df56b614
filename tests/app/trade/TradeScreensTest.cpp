#include "support/game/ScreenTest.h"

#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/account/UserAccountModel.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/trade/TradeRequestLayer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "trade/trade.pb.h"

namespace Verant::Pomlet {
namespace {

/// The trade screens on a phone whose safe area leaves a bar at the foot of the screen.
class TradeScreenOnANotchedScreenTest : public ScreenTest {
protected:
    static constexpr float BottomInset = 68;
    TradeScreenOnANotchedScreenTest() : ScreenTest(Rect{0, BottomInset, Screen::Width, Screen::Height - BottomInset}) {}

    Rect Bounds(std::string_view name) { return Find<RectTransform>(name)->ScreenBounds(); }

    /// The paper and the footer's paper go on down behind the bar, so that no game shows under the screen, while
    /// `button` stays above the bar where a thumb can reach it.
    void ExpectThePaperReachesTheFootAndTheButtonStaysAbove(std::string_view button)
    {
        EXPECT_NEAR(Bounds("bg").y, 0, 0.5);
        EXPECT_NEAR(Bounds("footer").y, 0, 0.5);
        EXPECT_GE(Bounds(button).y, BottomInset);
        EXPECT_GE(Bounds("footer").Max().y, Bounds(button).Max().y) << "the button stands on the footer's paper";
    }

    Ref<TradeConfirmLayer> OpenConfirm()
    {
        const auto screen =
            Open(layers->AddLayerAsync<TradeConfirmLayer>(LayerType::Middle, SubLayerType::TradeConfirmLayer));
        const auto trade = MakeShared<::trade::TradeData>();
        trade->mutable_sender_data()->set_mycode("FRIEND01");
        trade->mutable_user_info()->set_mycode("FRIEND01");
        trade->mutable_user_info()->mutable_hom()->set_name("ミミ");
        screen->Init(setting, MakeShared<ItemInfoList>(), MakeShared<ItemInfoList>(), *account, trade, {}, {});
        return screen;
    }

    ::trade::SettingReply setting;
    Ref<UserAccountModel> account = Make<UserAccountModel>(Make<UserPrefs>("secret"));
};

using TradeRequestOnANotchedScreenTest = TradeScreenOnANotchedScreenTest;
using TradeConfirmOnANotchedScreenTest = TradeScreenOnANotchedScreenTest;

} // namespace

TEST_F(TradeRequestOnANotchedScreenTest, ThePaperReachesTheFootAndTheButtonStaysAbove)
{
    const auto screen =
        Open(layers->AddLayerAsync<TradeRequestLayer>(LayerType::Middle, SubLayerType::TradeRequestLayer));
    setting.set_max_item_count(3);
    screen->Setup(setting, {}, MakeShared<ItemInfoList>(), {}, {{"1", "よろしくね"}, {"", "じぶんで書く"}});
    Advance(0.5);
    ExpectThePaperReachesTheFootAndTheButtonStaysAbove("tradeButton");
    Screenshot("notched");
}

TEST_F(TradeConfirmOnANotchedScreenTest, ThePaperReachesTheFootAndTheButtonsStayAbove)
{
    for (const char* language : {"ja", "en", "zh-TW"}) {
        LocalizeManager::Instance().SetCurrentLang(language);
        const auto screen = OpenConfirm();
        screen->SetupComp({this, [] {}}, {this, [] {}});
        Advance(0.5);
        ExpectThePaperReachesTheFootAndTheButtonStaysAbove("tradeCompButton");
        ExpectThePaperReachesTheFootAndTheButtonStaysAbove("tradeCancelButton");
        Screenshot(std::string("notched-") + language);
        Await(screen->CloseWait());
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// A cancelled trade has no button, and no bar of paper at the foot either.
TEST_F(TradeConfirmOnANotchedScreenTest, ATradeWithNoButtonLeavesNoFooter)
{
    const auto screen = OpenConfirm();
    screen->SetupCancelLog();
    Advance(0.5);
    EXPECT_FALSE(screen->GetNode().FindDescendant("footer")->IsActiveInHierarchy());
    EXPECT_FALSE(screen->GetNode().FindDescendant("footerButtons")->IsActiveInHierarchy());
}

} // namespace Verant::Pomlet
