#include "support/game/ScreenTest.h"

#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/account/UserAccountModel.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/trade/TradeRequestLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/reactive/Subject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "trade/trade.pb.h"

#include <map>

namespace Verant::Pomlet {
namespace {

/// The trade screens on a phone whose safe area leaves a bar at the foot of the screen.
class TradeScreenOnANotchedScreenTest : public ScreenTest {
protected:
    TradeScreenOnANotchedScreenTest() : ScreenTest(SafeAreaOfAPhone()) {}

    Rect Bounds(std::string_view name) { return Find<RectTransform>(name)->ScreenBounds(); }

    /// The paper and the footer's paper go on down behind the bar, so that no game shows under the screen, while
    /// `button` stays above the bar where a thumb can reach it.
    void ExpectThePaperReachesTheFootAndTheButtonStaysAbove(std::string_view button)
    {
        EXPECT_NEAR(Bounds("bg").y, 0, 0.5);
        EXPECT_NEAR(Bounds("footer").y, 0, 0.5);
        EXPECT_GE(Bounds(button).y, BottomBar);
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

namespace {

/// The friend of a new trade, with pictures that come when the test lets them.
class TradeRequestFriendTest : public ScreenTest {
protected:
    TradeRequestFriendTest()
    {
        Q7RawImage::SetLoadTextureMethod(
            {this, [this](const std::string& url, bool) { return Observable<Ref<Texture>>(pictures[url]); }});
        screen = Open(layers->AddLayerAsync<TradeRequestLayer>(LayerType::Middle, SubLayerType::TradeRequestLayer));
        ::trade::SettingReply setting;
        setting.set_max_item_count(3);
        screen->Setup(setting, {}, MakeShared<ItemInfoList>(), {}, {{"1", "よろしくね"}, {"", "じぶんで書く"}});
        thumb = screen->GetNode().FindDescendant("friendThumb")->Get<Q7RawImage>();
    }

    void Deliver(const std::string& url)
    {
        pictures[url].OnNext(Make<Texture>(Bitmap(8, 8, Rgba8{200, 120, 90, 255})));
        Advance(0.1);
    }

    bool ShowsAPicture() { return thumb->GetNode().IsActiveInHierarchy() && thumb->GetTexture(); }

    std::map<std::string, Subject<Ref<Texture>>> pictures;
    Ref<TradeRequestLayer> screen;
    Ref<Q7RawImage> thumb;
};

} // namespace

// A friend without a picture shows the default face, never the picture of the friend chosen before, whether that
// one had come or was still on its way.
TEST_F(TradeRequestFriendTest, AFriendWithoutAPictureShowsNoneOfTheFriendBefore)
{
    screen->SelectFriend("MIMI0001", "ミミ", "https://pictures/mimi.png");
    Deliver("https://pictures/mimi.png");
    ASSERT_TRUE(ShowsAPicture());
    screen->SelectFriend("BEN00002", "ベン", "");
    EXPECT_FALSE(ShowsAPicture());

    screen->SelectFriend("KUMO0003", "クモ", "https://pictures/kumo.png");
    screen->SelectFriend("BEN00002", "ベン", "");
    Deliver("https://pictures/kumo.png");
    EXPECT_FALSE(ShowsAPicture());
    Screenshot("friend-without-a-picture");

    screen->SelectFriend("MIMI0001", "ミミ", "https://pictures/mimi.png");
    Deliver("https://pictures/mimi.png");
    EXPECT_TRUE(ShowsAPicture());
}

} // namespace Verant::Pomlet
