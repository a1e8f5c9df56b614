#include "support/game/GameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/luckyjumbo/LuckyJumboMainLayer.h"
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseCompleteLayer.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "luckyjumbo/luckyjumbo.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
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

    std::int64_t Gp()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.paid_gp() + wallet.free_gp();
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

} // namespace Verant::Pomlet
