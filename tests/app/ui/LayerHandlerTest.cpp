#include "support/game/ScreenTest.h"

#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/LoadProgress.h"
#include "app/core/scene/ProgressLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/system/SplashLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

using LayerHandlerTest = ScreenTest;
using LoadingTest = ScreenTest;

class ToastQueueTest : public ScreenTest {
protected:
    /// The toast's icon sits in the middle of its box's height, clear of the box's edges.
    void ExpectIconInTheMiddleOfTheBox()
    {
        const Rect box = BoundsOf("ToastImageLayer/button");
        const Rect icon = BoundsOf("iconImage");
        EXPECT_NEAR(icon.Center().y, box.Center().y, 1);
        EXPECT_GT(icon.y, box.y);
        EXPECT_LT(icon.Max().y, box.Max().y);
    }
};

} // namespace

TEST_F(LayerHandlerTest, AScreenOpensOncePerCanvasUnlessAskedToOverlap)
{
    const auto first = layers->AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
    const auto second = layers->AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
    EXPECT_EQ(Await(first), Await(second));
    const auto third = Await(layers->AddLayerOverlappingAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout));
    EXPECT_NE(third, Await(first));
    EXPECT_GT(third->GetNode().SiblingIndex(), Await(first)->GetNode().SiblingIndex());

    EXPECT_THROW(Await(layers->AddLayerAsync<PopupLayer>(LayerType::Front, SubLayerType::Blackout)), Error);
    EXPECT_THROW(layers->Exists(LayerType::Debug, SubLayerType::Popup), Error);
    EXPECT_FALSE(layers->GetLayerCanvasTransform(LayerType::Scene));
}

// The tap that closes a popup locks every control for its moment, also once the popup has gone: the second tap of a
// double tap is meant for nothing under it. The curtain is such a control, so a double tap on a button that opens a
// popup leaves it open. A tap after the moment reaches what lies under.
TEST_F(LayerHandlerTest, TheSecondTapOfADoubleTapReachesNeitherTheScreenUnderAPopupNorItsCurtain)
{
    int underTaps = 0;
    const Ref<PopupLayer> under = Open(layers->AddPopupLayer(LayerType::Middle));
    under->SetupNotifyOnly("下の画面", "ひとつめ", "OK", {this, [&] { ++underTaps; }});
    Advance(0.5);
    // The two popups are alike, so their buttons stand at one place.
    const Vec2 button = Reach("okButton");
    const Ref<PopupLayer> upper = Open(layers->AddPopupLayer(LayerType::Front));
    upper->SetupNotifyOnly("上の画面", "ふたつめ", "OK", {});
    Advance(0.5);
    const double tappedAt = Time::Now();
    TapAt(button);
    RunUntil([&] { return upper->IsDestroyed(); }, "the upper popup gone");
    ASSERT_LT(Time::Now() - tappedAt, Q7Button::LockDuration) << "the second tap comes while the first one's lock runs";
    TapAt(button);
    Advance(0.1);
    EXPECT_EQ(underTaps, 0) << "the second tap of a double tap reached the popup under the one it closed";
    Advance(Q7Button::LockDuration);
    TapAt(button);
    Advance(0.1);
    EXPECT_EQ(underTaps, 1);

    // A tap on the curtain just after another tap, as the second tap of the one that opened the popup, does nothing.
    const Ref<PopupLayer> opened = Open(layers->AddPopupLayer(LayerType::Middle));
    opened->SetupNotifyOnly("画面", "みっつめ", "OK", {});
    Advance(0.5);
    const Rect card = BoundsOf("PopupLayer/okButton");
    const Vec2 curtain(card.Center().x, 20);
    Q7Button::AnyButtonAsync(Q7Button::LockDuration);
    TapAt(curtain);
    Advance(0.5);
    EXPECT_FALSE(opened->HasBegunClosing()) << "a tap on the curtain within the lock closed the popup";
    TapAt(curtain);
    Advance(0.5);
    EXPECT_TRUE(opened->IsDestroyed());
}

// A popup takes no touches while it opens, so the second tap of the double tap that opened it passes through it to its
// curtain. Let go only once the popup has opened and the first tap's lock has ended, that press is still no tap on the
// curtain: the popup stays. A press that begins once it has opened is one.
TEST_F(LayerHandlerTest, APressThatLandsOnTheCurtainWhileThePopupOpensIsNoTapOnTheCurtain)
{
    // On the popup's button, where the popup takes no touch yet, and beside the popup.
    for (const bool onTheCard : {true, false}) {
        SCOPED_TRACE(onTheCard ? "on the card" : "beside it");
        const Ref<PopupLayer> popup = Open(layers->AddPopupLayer(LayerType::Middle));
        popup->SetupNotifyOnly("画面", "ひとつめ", "OK", {});
        ASSERT_FALSE(popup->Interactable()) << "the popup has opened already";
        const Vec2 button = BoundsOf("PopupLayer/okButton").Center();
        const Vec2 press = onTheCard ? button : Vec2(button.x, 20);
        PressPointer(press);
        RunUntil([&] { return popup->Interactable(); }, "the popup open");
        Advance(Q7Button::LockDuration);
        ReleasePointer();
        Advance(0.5);
        EXPECT_FALSE(popup->HasBegunClosing()) << "a press made while the popup opened closed it";
        TapAt({button.x, 20});
        Advance(0.5);
        EXPECT_TRUE(popup->IsDestroyed()) << "a tap on the curtain once the popup has opened";
    }
}

TEST_F(LayerHandlerTest, HidingLeavesTheCurtainAndThePopupsShown)
{
    Open(layers->AddPopupLayer())->SetupNotifyOnly("システム", {});
    Open(layers->AddPopupLayer(LayerType::Middle))->SetupNotifyOnly("画面", {});
    layers->SetHidden(true);
    Advance(0.5);
    EXPECT_FALSE(ShowsText("画面"));
    EXPECT_TRUE(ShowsText("システム"));
    layers->SetHidden(false);
    EXPECT_TRUE(ShowsText("画面"));
}

TEST_F(ToastQueueTest, ToastsOpenASecondApartAndOnlyTheNewestTakesATap)
{
    for (const char* message : {"ひとつめ", "ふたつめ", "みっつめ"})
        layers->AddToast(message);
    layers->AddToast("");
    EXPECT_EQ(layers->CurrentToasts().size(), 1u);
    Advance(1.01);
    EXPECT_EQ(layers->CurrentToasts().size(), 2u);
    Advance(1.2);
    const auto toasts = layers->CurrentToasts();
    // The newest takes no tap while it slides in.
    EXPECT_FALSE(toasts.back()->Interactable());
    Advance(0.5);
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_FALSE(toasts[0]->Interactable());
    EXPECT_TRUE(toasts[2]->Interactable());
    Screenshot("three");

    TapText("みっつめ");
    EXPECT_EQ(layers->CurrentToasts().back(), toasts[1]);
    EXPECT_TRUE(toasts[1]->Interactable());
    // The first goes 3 s after its setup, with a fade of 0.5 s.
    RunUntil([&] { return !toasts[0]; }, "the first toast to go", 3.6 - Time::Now());
    EXPECT_FALSE(toasts[0]);
    EXPECT_TRUE(toasts[1]);
}

TEST_F(ToastQueueTest, ATickerOnTheToastsCanvasStaysBehindThem)
{
    layers->AddToast("おしらせ");
    Advance(0.5);
    const Ref<ToastLayer> toast = layers->CurrentToasts().front();
    const auto behind = [&](const GlobalTelopBar& bar) {
        return bar.GetNode().SiblingIndex() < toast->GetNode().SiblingIndex();
    };
    EXPECT_TRUE(behind(*Await(layers->GetGlobalTelopBarAsync(LayerType::Front))));
    // Asked for again, it comes forward among the screens, but not over the toast.
    Open(layers->AddPopupLayer())->SetupNotifyOnly("画面", {});
    EXPECT_TRUE(behind(*Await(layers->GetGlobalTelopBarAsync(LayerType::Front))));
}

TEST_F(ToastQueueTest, AnExclusiveToastReplacesTheOneOfItsTag)
{
    layers->AddExclusiveToast("ほしいものリストに追加しました", ToastTag::WishList);
    Advance(0.6);
    const auto first = layers->CurrentToasts().at(0);
    layers->AddExclusiveToast("ほしいものリストから外しました", ToastTag::WishList);
    Step();
    ASSERT_EQ(layers->CurrentToasts().size(), 1u);
    EXPECT_NE(layers->CurrentToasts()[0], first);
    Advance(0.31);
    EXPECT_FALSE(first);

    layers->RemoveAllToasts();
    Step(2);
    EXPECT_TRUE(layers->CurrentToasts().empty());
    EXPECT_FALSE(ShowsText("外しました"));
}

TEST_F(ToastQueueTest, NoToastWhileConnectingButNewsWaitsForTheMarkToGoDown)
{
    Hold connecting = Await(layers->HoldLoading());
    layers->AddToast("つながっています");
    layers->AddNewsToast("おかえりなさい");
    layers->AddNewsToasts({layers, [this] { layers->AddToast(ToastType::Gift, "おみやげがあります"); }});
    Advance(1);
    EXPECT_TRUE(layers->CurrentToasts().empty());

    connecting.Release();
    Advance(1.5);
    // The news comes a second apart, as toasts do; what was dropped stays dropped.
    ASSERT_EQ(layers->CurrentToasts().size(), 2u);
    EXPECT_TRUE(ShowsText("おかえりなさい"));
    EXPECT_TRUE(ShowsText("おみやげがあります"));
    EXPECT_FALSE(ShowsText("つながっています"));
    // With nobody connecting, news is asked for at once.
    bool asked = false;
    layers->AddNewsToasts({layers, [&asked] { asked = true; }});
    EXPECT_TRUE(asked);
}

// News that fails as it is asked for leaves the toasts after it as they are: an ordinary toast that a removal takes out
// of the queue while news is held back is gone, and not told later as news would be.
TEST_F(ToastQueueTest, NewsThatFailsAsItIsAskedForMakesNoLaterToastNews)
{
    EXPECT_THROW(layers->AddNewsToasts({layers, [] { throw Error("no news"); }}), Error);
    layers->AddToast("ひとつめ");
    layers->AddToast("ふたつめ");
    Advance(0.5);
    ASSERT_TRUE(ShowsText("ひとつめ"));
    Hold held = layers->HoldBackNews();
    layers->RemoveAllToasts();
    held.Release();
    Advance(2);
    EXPECT_TRUE(layers->CurrentToasts().empty());
    EXPECT_FALSE(ShowsText("ふたつめ"));
}

// News held back waits, and news that a removal of the toasts takes out of the queue before it showed is told once the
// hold is let go; what showed is not told again.
TEST_F(ToastQueueTest, NewsHeldBackWaitsAndOutlivesTheRemovalOfTheToasts)
{
    layers->AddNewsToast("ひとつめ");
    layers->AddNewsToast("ふたつめ");
    Advance(0.5);
    ASSERT_TRUE(ShowsText("ひとつめ"));
    Hold held = layers->HoldBackNews();
    layers->RemoveAllToasts();
    layers->AddNewsToast("みっつめ");
    Advance(2);
    EXPECT_TRUE(layers->CurrentToasts().empty());
    held.Release();
    Advance(0.5);
    EXPECT_TRUE(ShowsText("ふたつめ"));
    Advance(1);
    EXPECT_TRUE(ShowsText("みっつめ"));
    EXPECT_FALSE(ShowsText("ひとつめ"));
    EXPECT_EQ(layers->CurrentToasts().size(), 2u);
}

TEST_F(LoadingTest, TheIndicatorStaysUntilTwoFramesAfterItsLastRelease)
{
    Await(layers->OpenLoadingAsync(LoadingType::Normal));
    Await(layers->OpenLoadingAsync(LoadingType::Vox));
    EXPECT_EQ(layers->GetLoadingType(), LoadingType::Normal);
    Screenshot("connecting");
    layers->CloseLoading();
    Step(3);
    EXPECT_TRUE(layers->AlreadyLoading());
    layers->CloseLoading();
    layers->CloseLoading();
    Step(1);
    Await(layers->OpenLoadingAsync(LoadingType::Normal));
    Step(3);
    EXPECT_TRUE(layers->Exists(LayerType::Curtain, SubLayerType::Connecting));

    const auto indicator = layers->GetLayer<ConnectingLayer>(LayerType::Curtain, SubLayerType::Connecting);
    layers->CloseLoading();
    Step(2);
    EXPECT_TRUE(indicator);
    Step(2);
    EXPECT_FALSE(indicator);
    EXPECT_EQ(layers->GetLoadingType(), LoadingType::Normal);
}

// The indicator holds back every touch from the frame it is on the screen, while it opens too: a tap that came then
// reached the button under it during the call, or lost its release to it.
TEST_F(LoadingTest, TheIndicatorHoldsBackATapFromTheFrameItComes)
{
    int taps = 0;
    Open(layers->AddPopupLayer(LayerType::Middle))->SetupNotifyOnly("下の画面", "ボタン", "OK", {this, [&] {
                                                                                                     ++taps;
                                                                                                 }});
    Advance(0.5);
    const Vec2 button = Reach("okButton");
    Await(layers->OpenLoadingAsync(LoadingType::Normal));
    TapAt(button);
    PressPointer(button);
    Step();
    layers->CloseLoading();
    Step(ConnectingLayer::ReleaseFrames + 2);
    ASSERT_FALSE(layers->Exists(LayerType::Curtain, SubLayerType::Connecting));
    ReleasePointer();
    Step();
    EXPECT_EQ(taps, 0) << "a tap while the indicator opened, or pressed then";
    TapAt(button);
    Advance(0.1);
    EXPECT_EQ(taps, 1);
}

TEST_F(LoadingTest, TheIndicatorRisesAboveAFooterAndSitsLowWithout)
{
    Await(layers->OpenLoadingAsync(LoadingType::Normal));
    Advance(0.5);
    const float low = BoundsOf("normalLoadingObject").Min().y;
    layers->ClearLoading();
    Step(2);

    Await(layers->AddLayerAsync(LayerType::Back, SubLayerType::PomletMainFooter));
    Await(layers->OpenLoadingAsync(LoadingType::Normal));
    Advance(0.5);
    EXPECT_GT(BoundsOf("normalLoadingObject").Min().y, BoundsOf("shopToggle").Max().y);
    EXPECT_LT(low, BoundsOf("shopToggle").Max().y);
    Screenshot("above-the-footer");
}

TEST_F(LoadingTest, ClearingEndsEveryRequestAndTheBackKeyStopsAtTheIndicator)
{
    Open(layers->AddPopupLayer(LayerType::Front))->SetupNotifyOnly("うしろ", {});
    for (int request = 0; request < 3; ++request)
        Await(layers->OpenLoadingAsync(LoadingType::Normal));
    Advance(0.5);
    EXPECT_TRUE(layers->OnBack());
    EXPECT_TRUE(ShowsText("うしろ"));

    layers->ClearLoading();
    EXPECT_FALSE(layers->AlreadyLoading());
    Await(layers->OpenLoadingAsync(LoadingType::Normal));
    layers->CloseLoading();
    Step(4);
    EXPECT_FALSE(layers->Exists(LayerType::Curtain, SubLayerType::Connecting));
}

TEST_F(LoadingTest, TheCurtainCoversInCreamAndClosesWhenItUncovers)
{
    const auto curtain = Await(layers->AddCurtainAsync());
    EXPECT_TRUE(layers->ExistsCurtain());
    const auto covering = curtain->FadeIn(0.25f);
    Advance(0.1);
    EXPECT_GT(curtain->Coverage(), 0);
    EXPECT_LT(curtain->Coverage(), 1);
    // A second fade first takes the running one to its end.
    const auto again = curtain->FadeIn(0.25f);
    Step();
    EXPECT_TRUE(covering.IsDone());
    Await(again);
    EXPECT_EQ(curtain->Coverage(), 1);
    Screenshot("covered");
    EXPECT_FALSE(layers->OnBack());

    Await(curtain->FadeOut(0.25f));
    EXPECT_FALSE(curtain);
    EXPECT_FALSE(layers->ExistsCurtain());
}

TEST_F(LoadingTest, AFadeOfNoLengthCoversAtOnceAndEndsOnTheNextFrame)
{
    const auto curtain = Await(layers->AddCurtainAsync());
    const auto covering = curtain->FadeIn(0);
    EXPECT_EQ(curtain->Coverage(), 1);
    EXPECT_FALSE(covering.IsDone());
    Step();
    EXPECT_TRUE(covering.IsDone());
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(LoadingTest, TheProgressBarFillsAndCountsTheMegabytes)
{
    const auto screen = Await(layers->AddLayerAsync<ProgressLayer>(LayerType::Curtain, SubLayerType::Progress));
    const auto source = Make<LoadProgress>(1, 0);
    screen->Setup(source, 12.34, true);
    EXPECT_EQ(TextOf("maxLabel"), "/12.3MB");
    source->UpdateDownloadProgress(0.5f);
    Advance(0.2);
    EXPECT_EQ(TextOf("currentLabel"), "6.2MB");
    Screenshot("half");
    EXPECT_TRUE(layers->OnBack());
    EXPECT_TRUE(screen);

    screen->Close();
    Advance(0.5);
    EXPECT_FALSE(screen);
    source->UpdateDownloadProgress(1);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(LayerHandlerTest, TheSplashFadesInAndOutInAboutTwoAndAHalfSeconds)
{
    const auto splash = Await(layers->AddLayerAsync<SplashLayer>(LayerType::Front, SubLayerType::Splash));
    const auto run = splash->Run();
    Advance(1);
    EXPECT_EQ(splash->Alpha(), 1);
    Screenshot("shown");
    Await(run);
    EXPECT_NEAR(Time::Now(), 2.5, 0.1);
    EXPECT_EQ(splash->Alpha(), 0);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST(TelopLinkTest, ALinkLeadsToASceneByNameOrToAGateOfThePark)
{
    struct Case {
        const char* link;
        std::optional<SceneType> scene;
        const char* parameter;
        const char* gate = "";
        const char* area = "";
        bool vox = false;
    };
    const Case cases[] = {
        {"jump/Island/storage", SceneType::Pot, "storage"},
        {"jump/Shop/gppack", SceneType::Shop, "gppack"},
        {"jump/Pot/announcement/id=3", SceneType::Pot, "announcement"},
        {"jump/Park/park/gateid=12", SceneType::Park, "", "12"},
        {"jump/Park/park/gateid=12,areaid=3,isvox= True ", SceneType::Park, "", "12", "3", true},
        {"jump/Park/park/gateid=,areaid=3", SceneType::Park, "", "", "3"},
        {"jump/Foo/x", std::nullopt, ""},
        {"open/Pot/x", std::nullopt, ""},
        {"jump/0/x", std::nullopt, ""},
        {"jump/99/x", std::nullopt, ""},
        {"jump/Unknown/x", std::nullopt, ""},
        {"jump/Park/park/areaid=3", std::nullopt, ""},
        {"jump/Park/park/gateid", std::nullopt, ""},
        {"jump/Park/park", std::nullopt, ""},
        {"jump/Pot", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& each : cases) {
        const auto link = LayerHandler::ParseTelopLink(each.link);
        ASSERT_EQ(link.has_value(), each.scene.has_value()) << each.link;
        if (!link)
            continue;
        EXPECT_EQ(link->scene, *each.scene) << each.link;
        EXPECT_EQ(link->parameter, each.parameter) << each.link;
        EXPECT_EQ(link->gateId, each.gate) << each.link;
        EXPECT_EQ(link->areaId, each.area) << each.link;
        EXPECT_EQ(link->vox, each.vox) << each.link;
    }
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(LoadingTest, AWipeCoversTheScreenFromTheMiddleOutwards)
{
    const auto curtain = Await(layers->AddCurtainAsync());
    const auto covering = curtain->FadeIn(FadeType::In, 1);
    Advance(0.45);
    Screenshot("half");
    const Bitmap picture = Screen::Capture();
    const Rgba8 middle = picture.At(picture.Width() / 2, picture.Height() / 2);
    const Rgba8 corner = picture.At(4, 4);
    EXPECT_GT(middle.g, corner.g);
    Await(covering);
    Await(curtain->FadeOut(FadeType::Out, 0.25f));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(ToastQueueTest, AToastGrowsOnceForTheHeaderAndLetsTheBackKeyPass)
{
    const auto toast = Await(layers->AddLayerOverlappingAsync<ToastLayer>(LayerType::Front, SubLayerType::Toast));
    toast->SetupNotClose("おしらせ");
    const float height = toast->Rectangle().Size().y;
    toast->ExpandForHeaderSize(true);
    toast->ExpandForHeaderSize(true);
    EXPECT_FLOAT_EQ(toast->Rectangle().Size().y, height + ToastLayer::HeaderRoom);
    toast->ExpandForHeaderSize(false);
    EXPECT_FLOAT_EQ(toast->Rectangle().Size().y, height);
    EXPECT_FALSE(layers->OnBack());
    Advance(5);
    EXPECT_TRUE(toast);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(ToastQueueTest, AToastGrowsDownToHoldEveryLineOfALongMessage)
{
    for (const SubLayerType type : {SubLayerType::Toast, SubLayerType::ToastImage}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto shortOne = Await(layers->AddLayerOverlappingAsync<ToastLayer>(LayerType::Front, type));
        shortOne->SetupNotClose("おしらせ");
        const Rect shortBox = shortOne->BoxBounds();
        layers->RemoveAllToasts();
        Advance(0.1);
        const auto longOne = Await(layers->AddLayerOverlappingAsync<ToastLayer>(LayerType::Front, type));
        longOne->SetupNotClose("発見おめでとうございます！\n報酬の2,000GPをプレゼントボックスに格納しました。");
        Advance(0.6);
        Screenshot(type == SubLayerType::Toast ? "plain" : "image");
        const Rect longBox = longOne->BoxBounds();
        const Ref<Text> words = Find<Text>("message");
        const Rect lines = words->GetNode().Get<RectTransform>()->WorldBounds();
        EXPECT_GT(longBox.Size().y, shortBox.Size().y);
        EXPECT_FLOAT_EQ(longBox.Max().y, shortBox.Max().y) << "the box grows downwards from where a toast stands";
        EXPECT_GE(lines.y, longBox.y) << "the lines run out of the box";
        EXPECT_LE(lines.Max().y, longBox.Max().y) << "the lines run out of the box";
        EXPECT_GE(words->LineCount(), 3);
        EXPECT_FALSE(words->Overflows());
        layers->RemoveAllToasts();
        Advance(0.1);
    }
}

TEST_F(ToastQueueTest, AnImageToastShowsItsIconAtItsOwnSizeOrInItsFrame)
{
    layers->AddToast(ToastType::Gift, "A present from Momo has arrived in your gift box!", WithHeader::No);
    Advance(0.6);
    Screenshot("gift");
    ExpectIconInTheMiddleOfTheBox();
    const auto frame = BoundsOf("iconImage").Size();
    layers->RemoveAllToasts();
    Step(2);
    layers->AddToast(ToastType::Check, "Saved", WithHeader::No);
    Advance(0.6);
    Screenshot("check");
    // The stand-in icon is an emoji at its own size, which is larger than the frame: it is made smaller to fit.
    EXPECT_LE(BoundsOf("iconImage").Size().x, frame.x);
    EXPECT_LE(BoundsOf("iconImage").Size().y, frame.y);
    ExpectIconInTheMiddleOfTheBox();
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(LayerHandlerTest, ACanvasSlidesWhatHangsAtItsEdgesOutAndBackIn)
{
    const auto area = layers->GetLayerCanvasTransform(LayerType::Back);
    const float height = area->Size().y;
    layers->ScaleOutLayer(0.1f, 0.2f, Ease::Linear, {LayerType::Back});
    Advance(0.05);
    EXPECT_FLOAT_EQ(area->Size().y, height);
    Advance(0.3);
    EXPECT_FLOAT_EQ(area->Size().y, height + 2000);
    layers->ScaleInLayer(0, 0.2f, Ease::Linear, {LayerType::Back});
    Advance(0.3);
    EXPECT_FLOAT_EQ(area->Size().y, height);
}

} // namespace Verant::Pomlet
