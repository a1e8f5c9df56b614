#include "support/game/GameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "billing/secondcoin.client.h"
#include "engine/net/RpcError.h"
#include "engine/ui/Text.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"

#include <string>

namespace Verant::Pomlet {

namespace {

class GpShopJourney : public GameJourney {
protected:
    /// A player who has bought GP before: 12,000 paid and 500 free.
    void StartWithGp()
    {
        StartOnTheIsland();
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            wallet.set_paid_gp(12000);
            wallet.set_free_gp(500);
        });
        // The island asks for the balances anew.
        Tap("reloadButton");
        WaitForHome();
        RunUntil([&] { return ClientWallet().TotalZevozuz().Value() == 12500; }, "the GP on the island");
    }

    stored::Wallet ServerWallet() { return sandbox.State<stored::Wallet>(); }

    /// What the player's client holds, which every header shows.
    const IUserWalletModel& ClientWallet() { return WaitFor<PotMainOperationScene>()->UserModel().Wallet(); }

    void ExpectTheHeadersShowTheServersWallet()
    {
        const stored::Wallet server = ServerWallet();
        const std::int64_t gp = server.paid_gp() + server.free_gp();
        const std::int64_t dd = server.paid_dd() + server.free_dd();
        RunUntil([&] { return ClientWallet().TotalVerera().Value() == dd; }, "the server's dd in the client");
        EXPECT_EQ(ClientWallet().TotalZevozuz().Value(), gp);
        for (const Ref<Node>& label : FindAll("vereraTab/label"))
            RunUntil([&] { return label->Get<Text>()->GetText() == std::to_string(dd); }, "the dd tab counting");
        for (const Ref<Node>& label : FindAll("zevozuzTab/label"))
            RunUntil([&] { return label->Get<Text>()->GetText() == std::to_string(gp); }, "the GP tab counting");
    }
};

} // namespace

// The dd tab opens the exchange: each row costs its GP and gives its paid and free dd; a confirmed row takes a
// charge number, charges it, and the header shows the balances that the server then holds. The panel stays.
TEST_F(GpShopJourney, TheDdTabExchangesGpForDdAndTheHeaderEndsEqualToTheServer)
{
    StartWithGp();
    const std::int64_t startDd = ServerWallet().paid_dd() + ServerWallet().free_dd();
    Tap("vereraTab/button");
    WaitFor("VereraConvertLayer/itemPrefab[3]");
    EXPECT_EQ(TextOf("VereraConvertLayer/itemPrefab[3]/zevozuzText"), "12,000");
    EXPECT_EQ(TextOf("VereraConvertLayer/itemPrefab[3]/vereraText"), "12,000");
    EXPECT_EQ(TextOf("VereraConvertLayer/itemPrefab[0]/zevozuzText"), "100");
    Screenshot("exchange");

    Tap("VereraConvertLayer/itemPrefab[3]/convertButton");
    WaitForText("12000GPを12000ddに");
    Screenshot("question");
    Tap("PopupLayer/yesButton");
    RunUntil([&] { return ServerWallet().paid_dd() + ServerWallet().free_dd() == startDd + 12000; }, "the charge");
    ExpectTheHeadersShowTheServersWallet();
    EXPECT_EQ(ServerWallet().paid_gp() + ServerWallet().free_gp(), 500);
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::TakeChargeNo), 1);
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::Charge), 1);
    EXPECT_TRUE(IsShown("VereraConvertLayer/itemPrefab[3]"));
    Screenshot("exchanged");

    // Now 500 GP are left: the row of 1,000 is told off without a call.
    Tap("VereraConvertLayer/itemPrefab[1]/convertButton");
    WaitForText("GPが不足しているため変換できません");
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::TakeChargeNo), 1);
    Tap("PopupLayer/okButton");
    Tap("VereraConvertLayer/closeButton");
    WaitForGone("VereraConvertLayer");
    EXPECT_TRUE(IsShown("vereraTab/button"));
}

// A refusal of the server is shown as it comes, and a charge whose answer was lost still ends with the header
// showing what the server holds: the charge counted once.
TEST_F(GpShopJourney, ARefusedOrLostChargeLeavesTheWalletAsTheServerHasIt)
{
    StartWithGp();
    Tap("vereraTab/button");
    WaitFor("VereraConvertLayer/itemPrefab[0]");

    sandbox.Inject(::billing::SecondCoin::TakeChargeNo, Sandbox::Fault::Refuse("Busy", "Not now."));
    Tap("VereraConvertLayer/itemPrefab[0]/convertButton");
    Tap("PopupLayer/yesButton");
    WaitForText("サーバーとの通信に失敗しました");
    Tap("PopupLayer/okButton");
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::Charge), 0);

    sandbox.Inject(::billing::SecondCoin::Charge,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling());
    Tap("VereraConvertLayer/itemPrefab[0]/convertButton");
    Tap("PopupLayer/yesButton");
    RunUntil([&] { return ServerWallet().paid_gp() == 11900; }, "the charge on the server");
    ExpectTheHeadersShowTheServersWallet();
    EXPECT_EQ(ServerWallet().paid_gp() + ServerWallet().free_gp(), 12400);
}

} // namespace Verant::Pomlet
