#include "support/game/ParkGameJourney.h"

#include "app/airlottery/AirLotteryLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "billing/billing.client.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "street/streetairlottery.client.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

constexpr const char* Machine = "8572-1-001-P";
constexpr const char* Gp = "9100-0-001-CU";

/// The air lottery machine in the park's lane, as a player meets it: its draw screen, its odds, a draw a day and the
/// prize that waits in the present box.
class AirLotteryJourney : public ParkGameJourney {
protected:
    /// Straight into an area of the gate's street at noon in Japan, as a link of the island leads there; `onTheIsland`
    /// runs first, once the player has arrived on the island.
    Ref<ParkScene> EnterArea(std::string_view areaId, const std::function<void()>& onTheIsland = {})
    {
        SetDate(DateTime(2026, 5, 1, 3, 0, 0));
        StartOnTheIsland();
        Advance(1);
        if (onTheIsland)
            onTheIsland();
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=" + std::string(areaId));
        const Ref<ParkScene> park = WaitForRoom("the pair in the area");
        Advance(1);
        return park;
    }

    /// The lane's lottery as the sample world sets it, changed by `edit`.
    void EditLane(const std::function<void(::street::StreetAirLotteryInfo&)>& edit)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            for (auto& lottery : *context.EditWorld<::street::GetInfoResponse>("air-lotteries").mutable_lottery_list())
                edit(lottery);
        });
    }

    void TapWhenFree(std::string_view target)
    {
        RunUntil([] { return !Q7Button::AnyProcess(); }, "the buttons free");
        Tap(target);
    }

    /// Opens the lane's machine with this banner and plays until the draw screen has come and its banner has come or
    /// failed. Gives the screen and whether it was seen in some frame while its banner was still on its way.
    std::pair<Ref<AirLotteryLayer>, bool> OpenTheDrawScreen(const std::string& bannerUrl)
    {
        EditLane([&](::street::StreetAirLotteryInfo& lottery) { lottery.set_banner_url(bannerUrl); });
        const Ref<ParkScene> park = EnterArea("AREA_001_02");
        TapObject(*park->Handler(), Machine);
        Ref<AirLotteryLayer> screen;
        const auto loading = [&] {
            return screen->GetNode().FindDescendant("bannerImage")->Get<Q7RawImage>()->IsLoading();
        };
        bool seenWhileLoading = false;
        RunUntil(
            [&] {
                if (!screen && !Scenes::FindAll<AirLotteryLayer>().empty())
                    screen = Scenes::FindAll<AirLotteryLayer>().front();
                if (!screen)
                    return false;
                if (loading() && screen->GetNode().IsActiveInHierarchy() && screen->Alpha() > 0)
                    seenWhileLoading = true;
                return screen->IsTransitionFinished() && !loading();
            },
            "the draw screen open with its banner come or failed");
        return {screen, seenWhileLoading};
    }

    int Gifts() { return sandbox.State<stored::Giftbox>().gifts_size(); }

    /// Each draw of the lane's lottery costs that much GP.
    void PriceTheLane(int gp)
    {
        EditLane([gp](::street::StreetAirLotteryInfo& lottery) {
            lottery.mutable_required_item()->set_item_id(Gp);
            lottery.mutable_required_item()->set_quantity(gp);
        });
    }

    void SetGp(int gp)
    {
        sandbox.EditPlayer([gp](Sandbox::Player player) {
            player.State<stored::Wallet>().set_free_gp(gp);
            player.State<stored::Wallet>().set_paid_gp(0);
        });
    }
};

TEST_F(AirLotteryJourney, TheLanesMachineDrawsOnceADayAndItsPrizeWaitsInThePresentBox)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_02");
    ParkHandlerBase& lane = *park->Handler();
    const int gifts = Gifts();
    Screenshot("lane");
    TapObject(lane, Machine);
    WaitForText("titleText", "ふうせんのエアー抽選器");
    WaitForText("おひとり様1日1回引くことができます");
    EXPECT_FALSE(IsShown("itemCounter")) << "a free draw shows no item to hold";
    EXPECT_FALSE(IsShown("drawDisableImage"));
    Screenshot("draw-screen");

    // The odds, in the order the lottery gives them, with the notice after them.
    TapWhenFree("ratioButton");
    WaitForText("themeNameLabel", "ふうせんのエアー抽選器");
    WaitForText("はなのワンピース");
    WaitForText("30GP");
    WaitForText("りんご × 3");
    WaitForText("60%");
    WaitForText("※当選したアイテムはプレゼントボックスにとどきます。");
    Screenshot("odds");
    TapWhenFree("closeButton");
    WaitForGone("themeNameLabel");

    TapWhenFree("drawButton");
    WaitForText("おめでとうございます！");
    WaitForText("当選アイテムはプレゼントボックスで確認できます。");
    Screenshot("prize");
    EXPECT_EQ(sandbox.CallCount(::street::StreetAirLottery::Draw), 1);
    EXPECT_EQ(Gifts(), gifts + 1);
    TapWhenFree("closeButton");
    WaitForGone("messageText");
    Advance(1);
    EXPECT_FALSE(ShowsText("ふうせんのエアー抽選器")) << "today's one draw is over: the machine stays closed";

    // Tapped again the same day, the machine says that drawing is over and refuses without asking the server.
    TapObject(lane, Machine);
    WaitFor("drawDisableImage");
    Screenshot("drawn-today");
    TapWhenFree("drawButton");
    WaitForText("本日分の抽選は終了しました");
    Screenshot("refused");
    EXPECT_EQ(sandbox.CallCount(::street::StreetAirLottery::Draw), 1);
    EXPECT_EQ(Gifts(), gifts + 1);
}

// The draw screen comes at once, its banner's frame waiting for the banner, and the banner takes the picture's
// proportions at the screen's width once it has come; a banner that cannot come leaves its frame empty.
TEST_F(AirLotteryJourney, TheDrawScreenComesAtOnceAndItsBannerTakesThePicturesShape)
{
    const auto [screen, seenWhileLoading] = OpenTheDrawScreen("sandbox://images/club-castle-day-1.png");
    EXPECT_TRUE(seenWhileLoading) << "the draw screen was kept unseen while its banner came";
    EXPECT_TRUE(IsShown("bannerFrame"));
    const Ref<Texture>& picture = Find("bannerImage")->Get<Q7RawImage>()->GetTexture();
    ASSERT_TRUE(picture);
    const Rect banner = Find<RectTransform>("bannerImage")->LocalRect();
    EXPECT_NEAR(banner.height, banner.width * picture->Height() / picture->Width(), 1);
    Screenshot("tall-banner");
}

TEST_F(AirLotteryJourney, TheDrawScreenWhoseBannerCannotComeKeepsItsFrame)
{
    OpenTheDrawScreen("sandbox://images/no-such-banner.png");
    EXPECT_TRUE(IsShown("bannerFrame")) << "the banner's frame stands whether or not its picture came";
    Screenshot("no-banner");
    TapWhenFree("cancelButton");
    WaitForGone("AirLotteryLayer");
}

TEST_F(AirLotteryJourney, ADrawThatCostsGpNamesItsPriceAndRefusesAPlayerWhoHoldsTooLittle)
{
    PriceTheLane(50);
    const Ref<ParkScene> park = EnterArea("AREA_001_02", [&] { SetGp(40); });
    TapObject(*park->Handler(), Machine);
    WaitForText("50GPを");
    WaitForText("itemCounterText", "40");
    WaitFor("drawDisableImage");
    Screenshot("short");
    TapWhenFree("drawButton");
    WaitForText("GPが足りません");
    Screenshot("refused");
    EXPECT_EQ(sandbox.CallCount(::street::StreetAirLottery::Draw), 0);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 40);
}

TEST_F(AirLotteryJourney, ADrawPaidInGpReadsTheWalletAgainBeforeThePrizeShows)
{
    PriceTheLane(50);
    const Ref<ParkScene> park = EnterArea("AREA_001_02", [&] { SetGp(120); });
    TapObject(*park->Handler(), Machine);
    WaitForText("itemCounterText", "120");
    EXPECT_FALSE(IsShown("drawDisableImage"));
    const int balances = sandbox.CallCount(::billing::Billing::GetUserBillingAmount);
    TapWhenFree("drawButton");
    WaitForText("おめでとうございます！");
    EXPECT_GT(sandbox.CallCount(::billing::Billing::GetUserBillingAmount), balances);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 70);
}

TEST_F(AirLotteryJourney, ADrawThatLeavesAnotherForTodayOpensTheMachineAgainOnceThePrizeIsSeen)
{
    ::street::DrawResponse another;
    another.mutable_got_item()->set_item_id("8000-1-001-FO");
    another.mutable_got_item()->set_quantity(3);
    another.set_is_remain_draw_count_today(true);
    sandbox.Inject(::street::StreetAirLottery::Draw, Sandbox::Fault::Reply(another));
    const Ref<ParkScene> park = EnterArea("AREA_001_02");
    TapObject(*park->Handler(), Machine);
    TapWhenFree("drawButton");
    WaitForText("おめでとうございます！");
    WaitForText("りんごが当選いたしました！");
    TapWhenFree("closeButton");
    WaitForText("titleText", "ふうせんのエアー抽選器");
    EXPECT_FALSE(IsShown("drawDisableImage")) << "today's next draw is open";
}

TEST_F(AirLotteryJourney, AMachineWhoseLotteryIsOverIsSceneryAndTheRoomAsksForNoList)
{
    EditLane([](::street::StreetAirLotteryInfo& lottery) {
        lottery.set_end_time(DateTime(2026, 4, 1, 0, 0, 0).UnixMilliseconds());
    });
    const Ref<ParkScene> park = EnterArea("AREA_001_02");
    const int lists = sandbox.CallCount(::street::StreetAirLottery::GetInfo);
    TapObject(*park->Handler(), Machine);
    Advance(2);
    EXPECT_FALSE(IsShown("drawButton"));
    EXPECT_EQ(sandbox.CallCount(::street::StreetAirLottery::GetInfo), lists);
}

} // namespace
} // namespace Verant::Pomlet
