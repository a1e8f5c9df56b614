#include "support/game/ShopGameJourney.h"

#include "chatgen1/roadmap/roadmap.client.h"
#include "friend/friend.client.h"
#include "gacha/gacha.client.h"
#include "sale/shop/shop.client.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
#include "tree/tree.client.h"

namespace Verant::Pomlet {

namespace {

/// A call that the server takes and never answers, on one of the screens of a new player's first day.
struct Unanswered {
    const char* name;
    /// Holds the call unanswered and acts as the player does until the game makes it.
    void (*act)(class UnansweredCallsJourney& journey);
};

/// Each call that the servers leave unanswered ends after the configured wait as a lost connection, which leads back
/// to the title, and the player comes home from there, where the game would otherwise wait on its connecting mark or
/// its curtain for ever.
class UnansweredCallsJourney : public ShopGameJourney, public testing::WithParamInterface<Unanswered> {
public:
    UnansweredCallsJourney() { answerSeconds = 1; }

    void WaterTheTree()
    {
        sandbox.Inject(::tree::Tree::WaterV2, Sandbox::Fault::Hold());
        WaitForIslandTaps();
        TapAt(TreeCrown());
    }

    void OpenTheShop()
    {
        sandbox.Inject(::shop::Shop::GetList, Sandbox::Fault::Hold());
        Tap("shopToggle");
        Tap("itemShopButton");
    }

    void DrawInTheShop()
    {
        sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(1000); });
        EnterShop();
        OpenMeadow();
        sandbox.Inject(::gacha::Gacha::TurnCoin, Sandbox::Fault::Hold());
        Tap("lotteryButton");
        WaitFor("ShopConfirmLayer/buttonArea");
        Tap("ShopConfirmLayer/confirmButton[1]");
    }

    void WalkIntoThePark()
    {
        sandbox.Inject(::roadmap::RoadMap::GetJoinGateInfo, Sandbox::Fault::Hold());
        Tap("visitToggle");
        WaitFor("parkButton");
        Advance(0.5);
        Tap("parkButton");
    }

    void OpenTheFriends()
    {
        sandbox.Inject(::friend_::Friend::GetFriendList, Sandbox::Fault::Hold());
        Tap("visitToggle");
        WaitFor("friendListButton");
        Advance(0.5);
        Tap("friendListButton");
    }
};

} // namespace

TEST_P(UnansweredCallsJourney, EndsAsALostConnectionFromWhichThePlayerComesHome)
{
    StartOnTheIsland();
    Advance(1);
    GetParam().act(*this);
    WaitForText("通信エラーが発生しました");
    UiTest::Screenshot("no-answer");
    sandbox.Release();
    TapText("OK");
    WaitForText("はじめる");
    EXPECT_TRUE(HomeAgainFromTheTitle());
    Screenshot("home-again");
}

namespace {

const Unanswered Calls[] = {
    {"Island", [](UnansweredCallsJourney& journey) { journey.WaterTheTree(); }},
    {"Shop", [](UnansweredCallsJourney& journey) { journey.OpenTheShop(); }},
    {"Gacha", [](UnansweredCallsJourney& journey) { journey.DrawInTheShop(); }},
    {"ParkGate", [](UnansweredCallsJourney& journey) { journey.WalkIntoThePark(); }},
    {"Friends", [](UnansweredCallsJourney& journey) { journey.OpenTheFriends(); }},
};

std::string NameOf(const testing::TestParamInfo<Unanswered>& info)
{
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Screens, UnansweredCallsJourney, testing::ValuesIn(Calls), NameOf);

} // namespace Verant::Pomlet
