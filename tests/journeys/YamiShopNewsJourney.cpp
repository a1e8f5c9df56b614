/*
 * Follows the stain in the shop's news to the hidden shop. The date is set before the game starts,
 * and the last check reads the request that the sandbox recorded.
 */
#include "support/game/ShopGameJourney.h"

#include "app/shop/ShopScene.h"
#include "app/yamishop/YamiShopScene.h"
#include "sandbox/services/HiddenShopRules.h"
#include "store/store.client.h"

namespace Verant::Pomlet {

namespace {

class YamiShopNewsJourney : public ShopGameJourney {};

} // namespace

TEST_F(YamiShopNewsJourney, TheGachaShopsNewsShowsTheStainOnItsDayAndLeadsToTheHiddenShop)
{
    std::int64_t day = Sandbox::GameDay(JourneyDate.UnixMilliseconds());
    // Searches forward from the journey's own date.
    while (Sandbox::HiddenShopRules::StainOn(day) != ::store_enum::ZIVEVO_SHOP)
        ++day;
    // Noon keeps the clock inside the found day while the journey runs.
    SetDate(DateTime::FromUnixMilliseconds(Sandbox::HiddenShopRules::DayStart(day)).AddHours(12));
    StartOnTheIsland();
    EnterShop();
    WaitFor("ShopNewsLayer/yamiShopButton");
    Advance(1);
    Screenshot("news-stain");
    Tap("ShopNewsLayer/yamiShopButton");
    WaitFor<YamiShopScene>();
    WaitForText("ちょうのはね");
    EXPECT_EQ(sandbox.Requests(::store::Store::GetDetail).back().stain_location(), ::store_enum::ZIVEVO_SHOP);
}

} // namespace Verant::Pomlet
