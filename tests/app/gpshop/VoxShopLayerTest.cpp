/*
 * Runs the club shop through three languages with one plan marked both active and subscribed, and
 * watches the purchase callback to learn what a tap asks for. Each round sets the language before
 * the layer opens, fills the layer through Setup, and clears it before the next round begins.
 */
#include "support/game/InTheirBoxes.h"
#include "support/game/ScreenTest.h"

#include "app/gpshop/VoxShopLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "billing/billing.pb.h"
#include "engine/core/Shared.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

using VoxShopLayerTest = ScreenTest;

} // namespace

// A member's join button says so in the off look and still takes the tap, which asks for nothing to be bought; the
// words keep within the button in every language.
TEST_F(VoxShopLayerTest, AMembersJoinButtonLooksOffSaysSoAndStillTakesTheTapInEveryLanguage)
{
    ::billing::ProductInfo product;
    product.set_product_id("island.pomlet.app.vox.monthly");
    const SubscriptionLayoutData plan{
        .ProductInfo = Share(std::move(product)), .Price = "¥480", .IsVox = true, .Active = true, .IsSubscribed = true};
    for (const char* language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        LocalizeManager::Instance().SetCurrentLang(language);
        // A fresh list for each language, so the single null expected below counts this round's
        // tap alone.
        std::vector<const SubscriptionLayoutData*> asked;
        const auto shop = Open(layers->AddLayerAsync<VoxShopLayer>(LayerType::Front, SubLayerType::VoxShopLayer));
        shop->Setup({plan}, nullptr, {.homName = "Pommie", .voxMemberId = "V0001"},
                    {.onBuy = {this, [&asked](const SubscriptionLayoutData* chosen) { asked.push_back(chosen); }}});
        Advance(0.5);
        const Ref<Text> joined = Find<Text>("buttonDisableText");
        EXPECT_EQ(joined->GetText(), Localize("V.O.X.クラブに入会済み"));
        EXPECT_TRUE(Find("buttonDisableText")->GetInParents<Q7Button>()->IsInteractable());
        ExpectEverythingInItsBox(shop->GetNode(), language);
        Screenshot(std::string("member-") + language);
        TapAt(Reach("buttonDisableText"));
        Advance(0.5);
        // An empty list would mean the button swallowed the tap, and a pointer to the plan would
        // mean a purchase was asked for.
        EXPECT_EQ(asked, std::vector<const SubscriptionLayoutData*>{nullptr});
        Await(layers->ClearLayerAsync(LayerType::Front));
        Step(2);
    }
    // The language lives in the shared LocalizeManager and outlasts this test, so the tests that
    // follow get Japanese.
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
