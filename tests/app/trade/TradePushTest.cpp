#include "support/game/ScreenTest.h"

#include "app/trade/TradeHandler.h"

using namespace Verant::Pomlet;

namespace {

using TradePushes = ScreenTest;

} // namespace

// Pushed trade notices are kept only from the island's load on, shown once each in the order they came, as typed, and
// forgotten with a new sign-in.
TEST_F(TradePushes, AreKeptWhileReceivingAndShownOnceInTheirOrderAsTyped)
{
    TradeHandler::ClearPush();
    TradeHandler::AddPush("before the island");
    TradeHandler::SetPushReceiveOn();
    EXPECT_TRUE(TradeHandler::IsPushReceiving());
    TradeHandler::AddPush("<b>Ben</b> answered");
    TradeHandler::AddPush("Mimi declined");
    TradeHandler::CreatePush(*layers);
    WaitForText("<b>Ben</b> answered");
    EXPECT_FALSE(ShowsText("before the island"));
    WaitForText("Mimi declined");
    TradeHandler::CreatePush(*layers);
    Advance(8);
    EXPECT_FALSE(ShowsText("Ben"));

    TradeHandler::AddPush("left behind");
    TradeHandler::ClearPush();
    EXPECT_FALSE(TradeHandler::IsPushReceiving());
    TradeHandler::AddPush("after the title");
    TradeHandler::CreatePush(*layers);
    Advance(2);
    EXPECT_FALSE(ShowsText("left behind"));
    EXPECT_FALSE(ShowsText("after the title"));
}
