#include "support/SoundCheck.h"
#include "support/TextInk.h"
#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/luckyjumbo/LuckyJumboMainLayer.h"
#include "app/luckyjumbo/LuckyJumboSampleCreatureController.h"
#include "app/luckyjumbo/LuckyJumboScene.h"
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseCompleteLayer.h"
#include "app/luckyjumbo/result/LuckyJumboResultAnimation.h"
#include "app/luckyjumbo/result/LuckyJumboResultLayer.h"
#include "app/luckyjumbo/result/LuckyJumboTicket.h"
#include "app/luckyjumbo/sample/LuckyJumboPrizeSampleLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "luckyjumbo/luckyjumbo.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/luckyjumbo.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Spring = "JUMBO_SPRING";

/// The number lottery, reached by its link: a furnished player with 150 GP, and no tickets of the drawn lottery
/// unless a test keeps them.
class LuckyJumboJourney : public GameJourney {
protected:
    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    /// The main screen's balloon lies clear of the letters of every word on the screen but its own.
    void ExpectTheBalloonClearOfEveryWord()
    {
        const Ref<Node> balloon = Find("balloon");
        ASSERT_TRUE(balloon && balloon->IsActiveInHierarchy());
        const Rect bounds = balloon->Get<RectTransform>()->WorldBounds();
        for (const Ref<Text>& text : WaitFor<LuckyJumboMainLayer>()->GetNode().GetAllInChildren<Text>())
            if (const std::optional<Rect> letters = LetterBounds(*text); letters && !text->GetNode().IsWithin(*balloon))
                EXPECT_FALSE(bounds.Overlaps(*letters)) << "the balloon lies on \"" << text->GetText() << "\"";
    }

    /// Each stamp of a won prize lies beside its row's winning number, clear of every one of its letters.
    void ExpectStampsClearOfTheWinningNumbers()
    {
        int stamped = 0;
        for (const Ref<LuckyJumboResultNumberItem>& row : Scenes::FindAll<LuckyJumboResultNumberItem>()) {
            const Ref<Node> stamp = row->GetNode().FindDescendant("stamp");
            const Ref<Node> number = row->GetNode().FindDescendant("winning");
            ASSERT_TRUE(stamp && number);
            if (!stamp->IsActiveInHierarchy())
                continue;
            ++stamped;
            const std::optional<Rect> letters = LetterBounds(*number->Get<Text>());
            ASSERT_TRUE(letters);
            EXPECT_FALSE(stamp->Get<RectTransform>()->WorldBounds().Overlaps(*letters))
                << "the stamp of prize " << row->Prize() << " lies on " << number->Get<Text>()->GetText();
        }
        EXPECT_GT(stamped, 0);
    }

    void Arrive(bool keepDrawnTickets = false)
    {
        StartOnTheIsland();
        if (!keepDrawnTickets)
            sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::LuckyJumboTickets>().Clear(); });
    }

    void OpenLottery()
    {
        Hub()->OnScheme("jump/LuckyJumbo");
        WaitFor<LuckyJumboMainLayer>();
        const auto scene = WaitFor<LuckyJumboScene>();
        RunUntil([&] { return !scene->GetLayerHandler().ExistsCurtain(); }, "the way in to end");
    }

    void SetSold(int run, int single)
    {
        sandbox.Edit([run, single](Sandbox::Context& context) {
            auto& sales = context.Shared<stored::LuckyJumboSales>(std::string("lucky-jumbo/") + Spring);
            sales.set_run_sold(run);
            sales.set_single_sold(single);
        });
    }

    int HeldTickets()
    {
        int held = 0;
        sandbox.EditPlayer([&held](Sandbox::Player player) {
            const auto& terms = player.State<stored::LuckyJumboTickets>().terms();
            if (const auto found = terms.find(Spring); found != terms.end())
                held = found->second.tickets_size();
        });
        return held;
    }

    /// Gives the spring term times from now, in seconds, and a stock poll every two seconds; the other terms are over.
    void SetSpringTimes(int startIn, int endIn, int exchangeIn, int exchangeEndIn)
    {
        const std::int64_t now = sandbox.Now();
        sandbox.Edit([=](Sandbox::Context& context) {
            for (auto& term : *context.EditWorld<stored::LuckyJumboWorld>("lucky-jumbos").mutable_terms())
                if (term.shop().shop_id() == Spring) {
                    auto& shop = *term.mutable_shop();
                    shop.set_start_at(now + startIn * 1000LL);
                    shop.set_end_at(now + endIn * 1000LL);
                    shop.set_ex_start_at(now + exchangeIn * 1000LL);
                    shop.set_ex_end_at(now + exchangeEndIn * 1000LL);
                    shop.set_stock_update_interval(2000);
                } else {
                    // No other term runs meanwhile.
                    term.mutable_shop()->set_ex_end_at(now - 1);
                }
        });
    }

    std::int64_t Gp()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.paid_gp() + wallet.free_gp();
    }

    Ref<LuckyJumboResultAnimation> OpenResults()
    {
        Tap("showResultButton");
        WaitFor<LuckyJumboResultLayer>();
        return WaitFor<LuckyJumboResultAnimation>();
    }

    /// Swipes the top card away by hand and waits until the next one has been judged.
    void SwipeTopCard(const Ref<LuckyJumboResultAnimation>& draw)
    {
        RunUntil([&] { return !draw->IsPlayingAnim(); }, "the winning animation's end");
        const int left = draw->LastTicketNum();
        Drag("swipe", {-500, 0});
        RunUntil([&] { return draw->LastTicketNum() == left - 1; }, "the card to slide away");
    }

    std::string TopNumber(const Ref<LuckyJumboResultAnimation>& draw)
    {
        return draw->TicketInstances().empty() ? "" : draw->TicketInstances().front()->LotNumber();
    }

    /// The gifts of the lottery that wait in the player's box.
    int LotteryGifts()
    {
        int gifts = 0;
        sandbox.EditPlayer([&gifts](Sandbox::Player player) {
            for (const auto& gift : player.State<stored::Giftbox>().gifts())
                gifts += gift.title().find("ナンバーくじ") != std::string::npos ? 1 : 0;
        });
        return gifts;
    }

    /// Taps the popups away until none is left, a purchase's end among them.
    void CloseEveryPopup()
    {
        RunUntil(
            [&] {
                for (const char* button : {"okButton", "PopupLayer/closeButton"})
                    if (IsShown(button)) {
                        Tap(button);
                        return false;
                    }
                return true;
            },
            "the popups closed");
    }

    void ChooseCount(int count)
    {
        for (int step = 1; step < count; ++step)
            Tap("plusButton");
        WaitForText("ticketNumText", std::to_string(count));
    }
};

} // namespace

TEST_F(LuckyJumboJourney, TenTicketsAreBoughtAfterTheQuestionAndTheScreenShowsWhatIsHeldNow)
{
    Arrive();
    SetSold(123, 0);
    OpenLottery();
    WaitForText("countText", "99,877");
    RunUntil(
        [&] {
            for (const Ref<Node>& banner : FindAll("bannerImage"))
                if (banner->Get<Q7RawImage>()->GetTexture())
                    return true;
            return false;
        },
        "a banner's picture");
    Screenshot("main");

    Tap("buyButton");
    WaitFor<LuckyJumboBuyTicketsLayer>();
    WaitForText("beforeGpText", "150");
    ChooseCount(10);
    WaitForText("gpSumText", "100");
    WaitForText("afterGpText", "50");
    Screenshot("count");
    Tap("LuckyJumboBuyTicketsLayer/buyButton");
    WaitForText("100GPを使用して");
    WaitForText("くじ10枚を購入しますか");
    Screenshot("question");
    Tap("yesButton");
    WaitFor<LuckyJumboPurchaseCompleteLayer>();
    WaitForText("くじ10枚を購入しました");
    WaitForText("【当選発表日時】");
    Screenshot("bought");
    EXPECT_EQ(HeldTickets(), 10);
    EXPECT_EQ(Gp(), 50);
    const auto buys = sandbox.Requests(::luckyjumbo::LuckyJumbo::BuyLuckyJumbo);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys.back().buy_cnt(), 10);
    EXPECT_FALSE(buys.back().is_buy_single());

    Tap("LuckyJumboPurchaseCompleteLayer/okButton");
    WaitForGone("LuckyJumboPurchaseCompleteLayer");
    WaitForText("beforeTicketText", "10");
    WaitForText("beforeGpText", "50");
    WaitForText("ticketNumText", "1");
    EXPECT_TRUE(Find<Q7Button>("viewMyTicketsButton")->IsInteractable());
    Tap("LuckyJumboBuyTicketsLayer/closeButton");
    WaitForGone("LuckyJumboBuyTicketsLayer");

    // The help is the lottery's page, which the server serves.
    Tap("LuckyJumboMainLayer/helpButton");
    RunUntil([&] { return Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the lottery's help page");
    Screenshot("help");
    PressBack();
    WaitForGone("WebViewPopup");

    Tap("viewMyTicketsButton");
    WaitFor("LuckyJumboViewMyTicketsLayer");
    WaitForText("所持数:10/50");
    WaitForText("00-00123");
    WaitForText("00-00129");
    Screenshot("tickets");
    Tap("LuckyJumboViewMyTicketsLayer/closeButton");
    WaitForGone("LuckyJumboViewMyTicketsLayer");
    Tap("LuckyJumboMainLayer/closeButton");
    WaitForHome();
}

TEST_F(LuckyJumboJourney, TooFewConsecutiveNumbersOfferSingleTicketsAndTooFewOfAnySayWhy)
{
    Arrive();
    SetSold(79995, 0);
    OpenLottery();
    Tap("buyButton");
    WaitFor<LuckyJumboBuyTicketsLayer>();
    ChooseCount(10);
    Tap("LuckyJumboBuyTicketsLayer/buyButton");
    Tap("yesButton");
    WaitForText("残数不足のため連番になりませんが");
    Screenshot("warning");
    Tap("yesButton");
    WaitFor<LuckyJumboPurchaseCompleteLayer>();
    const auto buys = sandbox.Requests(::luckyjumbo::LuckyJumbo::BuyLuckyJumbo);
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_TRUE(buys.back().is_buy_single()) << "the same count again, singly";
    EXPECT_EQ(buys.back().buy_cnt(), 10);
    EXPECT_EQ(HeldTickets(), 10);
    Tap("LuckyJumboPurchaseCompleteLayer/okButton");
    WaitForGone("LuckyJumboPurchaseCompleteLayer");

    // Another player takes all but two; a single purchase of three is refused with its reason, and the count frees.
    SetSold(80000, 19998);
    ChooseCount(3);
    Tap("buyIndividuallyToggle");
    Tap("LuckyJumboBuyTicketsLayer/buyButton");
    WaitForText("すべてバラでの購入になります");
    Tap("yesButton");
    WaitForText("バラの残数不足のため購入ができません");
    Tap("okButton");
    WaitForGone("ColoringPopup");
    EXPECT_TRUE(Find<Q7Slider>("slider")->IsInteractable());

    // Sold out: the notice closes the purchase.
    SetSold(80000, 20000);
    Tap("LuckyJumboBuyTicketsLayer/buyButton");
    Tap("yesButton");
    WaitForText("くじは完売しました");
    Tap("okButton");
    WaitForGone("LuckyJumboBuyTicketsLayer");
    EXPECT_EQ(HeldTickets(), 10);
    EXPECT_EQ(Gp(), 50);
}

TEST_F(LuckyJumboJourney, TheDrawIsSwipedTicketByTicketAndThePrizesGoToTheGiftBox)
{
    Arrive(true);
    OpenLottery();
    WaitForText("countText", "抽選結果発表中");
    Screenshot("exchange");
    const auto draw = OpenResults();
    WaitForText("＊＊ー６６１１９");
    WaitForText("最大1本");
    WaitForText("最大10,000本");
    Screenshot("cover");

    // The cover, then two losers; the count tells how many still lie under the top card. The drum roll ends as the
    // next card is shown, and a loser sounds its own note. A clip's first sounding fetches it first, which takes the
    // machine's time, so the note is waited for.
    SoundCheck sound(*this);
    const auto heard = sound.Listen("first-swipe", [&] {
        SwipeTopCard(draw);
        RunUntil([] { return SoundCheck::HasBegun("se_lottery_lost"); }, "the loser's note");
    });
    for (const char* clip : {"se_lottery_snareroll_end", "se_lottery_lost"})
        EXPECT_EQ(heard.Counted().contains(clip) ? heard.Counted().at(clip) : 0, 1) << clip;
    EXPECT_EQ(TopNumber(draw), "31200");
    WaitForText("残り8枚");
    SwipeTopCard(draw);
    SwipeTopCard(draw);
    EXPECT_EQ(TopNumber(draw), "31202");
    EXPECT_TRUE(draw->IsPlayingAnim()) << "the fifth prize's animation";
    Screenshot("fifth");
    for (const char* next : {"31203", "31218", "31204"}) {
        SwipeTopCard(draw);
        EXPECT_EQ(TopNumber(draw), next);
    }
    // A third prize lies under the top card: it sways.
    RunUntil([&] { return draw->IsShaking(); }, "the sway");
    Screenshot("sway");
    SwipeTopCard(draw);
    EXPECT_EQ(TopNumber(draw), "52470");
    SwipeTopCard(draw);
    RunUntil([&] { return draw->IsShaking(); }, "the sway before the first prize");
    SwipeTopCard(draw);
    EXPECT_EQ(TopNumber(draw), "66119");
    EXPECT_EQ(draw->LastTicketNum(), 0);
    RunUntil([&] { return draw->IsFinished(); }, "the end of the draw");
    WaitFor("receiveButton");
    Screenshot("first");
    ExpectStampsClearOfTheWinningNumbers();
    EXPECT_EQ(sandbox.Requests(::luckyjumbo::LuckyJumbo::RedeemLuckyJumboPrize).size(), 0u);

    Tap("LuckyJumboResultLayer/receiveButton");
    WaitFor("LuckyJumboPrizeListLayer");
    WaitForText("景品をうけとりました");
    WaitForText("参加賞");
    Screenshot("prizes");
    Tap("LuckyJumboPrizeListLayer/okButton");
    WaitFor("LuckyJumboReceiveConfirmPopupLayer");
    Screenshot("receipt");
    Tap("LuckyJumboReceiveConfirmPopupLayer/okButton");
    WaitFor<GiftboxListLayer>();
    // Read on the gifts themselves: the ticker above the box tells of the lottery too.
    WaitForText("giftListLayout", "ナンバーくじ");
    Screenshot("giftbox");
    EXPECT_EQ(sandbox.Requests(::luckyjumbo::LuckyJumbo::RedeemLuckyJumboPrize).size(), 1u);
}

TEST_F(LuckyJumboJourney, SkippingSlidesTheLosersAwayAndStopsAtAPrize)
{
    Arrive(true);
    OpenLottery();
    const auto draw = OpenResults();
    SwipeTopCard(draw);
    WaitFor("skipButton");
    Tap("skipButton");
    RunUntil([&] { return !draw->IsSkipping(); }, "the slide to stop");
    EXPECT_EQ(TopNumber(draw), "31202") << "the fifth prize stops the slide with its animation";
    EXPECT_TRUE(draw->IsPlayingAnim());
    // The last slide's card is still on its way out.
    RunUntil([&] { return draw->LastTicketNum() == 6; }, "the count");
    Screenshot("stopped");

    // A draw left before its end starts again from the cover, and its prizes still wait.
    Tap("LuckyJumboResultLayer/closeButton");
    WaitForGone("LuckyJumboResultLayer");
    const auto again = OpenResults();
    EXPECT_EQ(again->LastTicketNum(), 9);
    EXPECT_FALSE(IsShown("LuckyJumboResultLayer/receiveButton"));
    EXPECT_EQ(sandbox.Requests(::luckyjumbo::LuckyJumbo::RedeemLuckyJumboPrize).size(), 0u);
}

TEST_F(LuckyJumboJourney, ThePrizeSamplesWanderAndTheFingerCarriesOne)
{
    Arrive();
    OpenLottery();
    const auto controller = WaitFor<LuckyJumboSampleCreatureController>();
    Tap("bannerButton");
    WaitFor<LuckyJumboPrizeSampleLayer>();
    WaitForText("ポムたちが あそびにきたよ");
    RunUntil([&] { return controller->RambleMiniPomlets().size() == 2; }, "the two wandering prizes");
    RunUntil([&] { return !!Find<Q7RawImage>("bgImage")->GetTexture(); }, "the sample's picture");
    Screenshot("samples");

    // The ladybird is put where nothing covers it, and carried to the right by the finger.
    const auto camera = Find<Camera>("LuckyJumboCreatureCamera");
    const auto ladybird = controller->RambleMiniPomlets().front();
    const auto banana = controller->RambleMiniPomlets().back();
    RunUntil([&] { return ladybird->Agent()->Operable(); }, "the ladybird to take a hand");
    banana->SetPosition({4, 1, 0});
    ladybird->SetPosition({-2, -3, 0});
    const Vec3 grip = camera->WorldToScreen(ladybird->GetNode().WorldPosition() + Vec3(0, 0.3, 0));
    PressPointer(Vec2(grip));
    MovePointer(Vec2(grip) + Vec2(200, 0), 10);
    EXPECT_GT(ladybird->GetNode().WorldPosition().x, -1) << "it follows the finger";
    EXPECT_EQ(ladybird->GetDirection(), AvatarDef::Direction::RIGHT_DOWN);
    Screenshot("carried");
    ReleasePointer();
    Advance(1);

    // Closing stops the wanderers; the next opening makes nothing new.
    Tap("LuckyJumboPrizeSampleLayer/closeButton");
    WaitForGone("LuckyJumboPrizeSampleLayer");
    Tap("bannerButton");
    WaitFor<LuckyJumboPrizeSampleLayer>();
    EXPECT_EQ(controller->RambleMiniPomlets().front(), ladybird);
    EXPECT_EQ(controller->RambleMiniPomlets().size(), 2u);
    Tap("LuckyJumboPrizeSampleLayer/closeButton");
    WaitForGone("LuckyJumboPrizeSampleLayer");
    Tap("LuckyJumboMainLayer/closeButton");
    WaitForHome();
}

// The main screen follows the term's clock: the stock that others buy, the end of the sales, and the exchange that
// opens later in the same visit; after the exchange the results are refused and the lottery is closed.
TEST_F(LuckyJumboJourney, TheMainScreenFollowsTheTermsClockAndTheStockOthersBuy)
{
    Arrive();
    SetSpringTimes(-3600, 20, 40, 60);
    OpenLottery();
    WaitFor("buyButton");
    WaitForText("countText", "100,000");
    // Mimi buys a run of ten while the player looks on: the next poll shows what is left.
    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(1000); });
    ::luckyjumbo::BuyInfo buy;
    buy.set_shop_id(Spring);
    buy.set_buy_cnt(10);
    EXPECT_EQ(mimi.Send(::luckyjumbo::LuckyJumboClient(mimi.Invoker()).BuyLuckyJumbo(buy))->buy_reply_type(),
              ::luckyjumbo::NONE);
    WaitForText("countText", "99,990");
    EXPECT_EQ(HeldTickets(), 0) << "Mimi's tickets are hers";

    Advance(21);
    WaitFor("buyEndButton");
    EXPECT_FALSE(IsShown("buyButton"));
    Tap("buyEndButton");
    WaitForText("販売期間が終了しました");
    Screenshot("waiting");
    ExpectTheBalloonClearOfEveryWord();

    Advance(20);
    WaitFor("showResultButton");
    WaitForText("countText", "抽選結果発表中");
    Screenshot("exchange");

    Advance(20);
    Tap("showResultButton");
    WaitForText("景品交換期間が終了しました");
    Tap("okButton");
    WaitForGone("ColoringPopup");
    Tap("LuckyJumboMainLayer/closeButton");
    WaitForHome();

    Hub()->OnScheme("jump/LuckyJumbo");
    WaitForText("店じまいしました");
    EXPECT_FALSE(ShowsText("くじが見つかりません")) << "a closed lottery is no error";
    Screenshot("closed");
    Tap("okButton");
    WaitForHome();
}

// The GP shop opened over the lottery follows its banners: the bundles' banner opens the bundle shop over the lottery,
// which stays.
TEST_F(LuckyJumboJourney, TheGpShopsBundleBannerOpensTheBundlesOverTheLottery)
{
    Arrive();
    OpenLottery();
    Tap("zevozuzTab/button");
    WaitFor("ZevozuzShopLayer/shopItems[2]/buyButton");
    RunUntil([&] { return !IsShown("Connecting"); }, "the shop's cards filled in");
    Advance(1);
    Tap("ZevozuzShopLayer/bannerScrollSnap/button");
    WaitFor("PackageShopLayer");
    Screenshot("bundles");
    EXPECT_TRUE(WaitFor<LuckyJumboScene>()) << "the lottery stays under the bundles";
    EXPECT_TRUE(IsShown("LuckyJumboMainLayer"));
}

// A lottery sold out says so in the player's language.
TEST_F(LuckyJumboJourney, ASoldOutCountIsToldInThePlayersLanguage)
{
    Arrive();
    SetSold(80000, 20000);
    ChangeLanguage("zh-TW");
    OpenLottery();
    WaitForText("countText", "已售完");
    Screenshot("sold-out-zh-TW");
}

// A purchase whose call fails, drops or loses its answer after the server acted takes its GP once for its tickets
// or not at all, and the purchase screen lets the player choose again.
TEST_F(LuckyJumboJourney, AFailedPurchaseNeitherMakesNorLosesGpOrTickets)
{
    Arrive();
    OpenLottery();
    Tap("buyButton");
    WaitFor<LuckyJumboBuyTicketsLayer>();
    const std::int64_t worth = Gp() + 10LL * HeldTickets();
    for (const Sandbox::Fault& fault :
         {Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"), Sandbox::Fault::Drop(),
          Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling(),
          Sandbox::Fault::Refuse("GachaMaintenance", "メンテナンス中です")}) {
        sandbox.Inject(::luckyjumbo::LuckyJumbo::BuyLuckyJumbo, fault);
        Tap("LuckyJumboBuyTicketsLayer/buyButton");
        Tap("yesButton");
        RunUntil(
            [&] {
                return IsShown("LuckyJumboPurchaseCompleteLayer") || IsShown("okButton") || IsShown("startButton") ||
                       (IsShown("slider") && Find<Q7Slider>("slider")->IsInteractable());
            },
            "the purchase to settle");
        CloseEveryPopup();
        sandbox.ClearFaults();
        EXPECT_EQ(Gp() + 10LL * HeldTickets(), worth) << "no GP is made or lost";
        if (IsShown("startButton")) {
            // The error took the player back to the title: the lottery is opened again.
            Tap("startButton");
            WaitForHome();
            OpenLottery();
            Tap("buyButton");
            WaitFor<LuckyJumboBuyTicketsLayer>();
        }
        RunUntil([&] { return Find<Q7Slider>("slider")->IsInteractable(); }, "the count to be free again");
    }
    EXPECT_EQ(HeldTickets(), 1) << "the answer that was lost was the purchase itself";
    WaitForText("beforeTicketText", "1");
    WaitForText("beforeGpText", std::to_string(Gp()));
}

// A receipt whose call fails or loses its answer puts the prizes into the gift box once, or leaves them waiting.
TEST_F(LuckyJumboJourney, AFailedReceiptNeitherMakesNorLosesPrizes)
{
    Arrive(true);
    OpenLottery();
    for (const Sandbox::Fault& fault :
         {Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"),
          Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()}) {
        const auto draw = OpenResults();
        for (int swipe = 0; swipe < 9; ++swipe)
            SwipeTopCard(draw);
        RunUntil([&] { return draw->IsFinished(); }, "the end of the draw");
        WaitFor("LuckyJumboResultLayer/receiveButton");
        sandbox.Inject(::luckyjumbo::LuckyJumbo::RedeemLuckyJumboPrize, fault);
        Tap("LuckyJumboResultLayer/receiveButton");
        RunUntil([&] { return IsShown("LuckyJumboPrizeListLayer") || IsShown("okButton") || IsShown("startButton"); },
                 "the receipt to settle");
        sandbox.ClearFaults();
        const int gifts = LotteryGifts();
        EXPECT_TRUE(gifts == 0 || gifts == 5) << gifts << " gifts: all the prizes or none";
        if (IsShown("LuckyJumboPrizeListLayer")) {
            EXPECT_EQ(gifts, 5);
            Tap("LuckyJumboPrizeListLayer/okButton");
            Tap("LuckyJumboReceiveConfirmPopupLayer/closeButton");
            WaitForGone("LuckyJumboResultLayer");
            break;
        }
        CloseEveryPopup();
        if (IsShown("startButton")) {
            Tap("startButton");
            WaitForHome();
            OpenLottery();
            continue;
        }
        Tap("LuckyJumboResultLayer/closeButton");
        WaitForGone("LuckyJumboResultLayer");
    }
    EXPECT_EQ(LotteryGifts(), 5);
    // Received: the results list the winners, and a second receipt is not offered.
    Tap("showResultButton");
    WaitFor("receiveDisableButton");
    EXPECT_FALSE(IsShown("LuckyJumboResultLayer/receiveButton"));
    WaitForText("00-66119");
    Screenshot("received");
}

} // namespace Verant::Pomlet
