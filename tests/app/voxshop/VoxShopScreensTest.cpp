/*
 * Drives the supporters' shop and its purchase popup as a player would: each test opens a layer,
 * hands it goods built from store and master messages, lets time pass, then finds nodes by name to
 * tap and measure. Callbacks record into local variables, which show whether a tap got through.
 * The current language belongs to a shared manager, so a test that changes it has to set it back.
 */
#include "app/voxshop/VoxShopScreens.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/voxshop/VoxShopData.h"
#include "app/voxshop/VoxShopPopups.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/game/InTheirBoxes.h"
#include "support/game/ScreenTest.h"

#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"
#include "store/store.pb.h"

namespace Verant::Pomlet {
namespace {

class VoxShopScreensTest : public ScreenTest {
protected:
    // Builds a good whose one id serves as product, listed item and master item alike, so that the
    // three messages agree. The category arrives as a plain int and is cast to the enum when it is
    // set; the lookup handed over answers 0 for every id.
    static std::shared_ptr<SupportersShopItemData> Supporters(const std::string& id, const std::string& description,
                                                              int category = ::item_enum::fashion)
    {
        ::store::ProductInfo product;
        product.set_product_id(id);
        product.set_price(90);
        product.mutable_item_list()->Add()->set_item_id(id);
        product.mutable_supporters_item_shop_info()->set_release_year(2022);
        product.mutable_supporters_item_shop_info()->set_release_month(11);
        ::master::ClientItemMst item;
        item.set_id(id);
        item.set_name("Pom-Coloured Beanie");
        item.set_description(description);
        item.set_category(static_cast<::item_enum::ItemCategory>(category));
        return std::make_shared<SupportersShopItemData>(product, item, [](const std::string&) { return 0; });
    }
};

} // namespace

TEST_F(VoxShopScreensTest, ASupportersDescriptionTooLongForItsCellEndsInAnEllipsisWithinIt)
{
    const auto shop =
        Open(layers->AddLayerAsync<VoxSupportersShopLayer>(LayerType::Back, SubLayerType::VoxSupportersShopLayer));
    const std::string longWords = "A knitted beanie in the colours of your closest pomlet, warm all winter long and "
                                  "soft as the first snow on the island.";
    shop->Setup({Supporters("beanie", longWords), Supporters("cap", "A cap.")}, {}, {}, {});
    Advance(0.5);
    Screenshot("cells");
    int cut = 0;
    for (const Ref<Node>& node : FindAll("description")) {
        const Ref<Text> text = node->Get<Text>();
        // A cell passes only if its text fits in at most two lines. The ellipsis is looked for in
        // the text itself, so the shortening has to be done on the string and not just in the
        // drawing.
        EXPECT_FALSE(text->Overflows()) << text->GetText();
        EXPECT_LE(text->LineCount(), 2) << text->GetText();
        // Three dots are needed to count, so the single full stop that ends "A cap." is not taken
        // for a cut.
        cut += text->GetText().ends_with("...") ? 1 : 0;
    }
    EXPECT_EQ(cut, 1) << "only the long one is cut";
}

TEST_F(VoxShopScreensTest, TheTabMarkerMovesUnderTheTabChosenAndTheChosenTabAgainDoesNothing)
{
    const auto shop =
        Open(layers->AddLayerAsync<VoxSupportersShopLayer>(LayerType::Back, SubLayerType::VoxSupportersShopLayer));
    std::vector<VoxShopDefines::SupportersItemCategory> chosen;
    shop->Setup({Supporters("dress", "A dress.")}, {},
                {this, [&](VoxShopDefines::SupportersItemCategory tab) { chosen.push_back(tab); }}, {});
    Advance(0.5);
    // World bounds put the marker and the tabs in the same coordinates, whatever their parents
    // are.
    const auto centreOf = [&](std::string_view name) {
        return Find(name)->Get<RectTransform>()->WorldBounds().Center().x;
    };
    // Before any tap the marker already stands under the first choice, within one unit.
    EXPECT_NEAR(centreOf("selectTab"), centreOf("dizTab"), 1);
    Tap("islandTab");
    Advance(0.5);
    EXPECT_NEAR(centreOf("selectTab"), centreOf("islandTab"), 1) << "the marker stands under the island tab";
    EXPECT_EQ(shop->SelectedTabType(), VoxShopDefines::SupportersItemCategory::Island);
    Tap("islandTab");
    Advance(0.5);
    // One entry for two taps: neither the opening of the shop nor the repeated tap reports a tab.
    EXPECT_EQ(chosen, std::vector{VoxShopDefines::SupportersItemCategory::Island})
        << "the chosen tab again does nothing";
    Screenshot("island-tab");
}

// A good bought up to its limit lies under its cover, which reads in ink like any button that is off, with its
// steppers off too; the purchase still takes the tap, to say why, and it all keeps within its box in every language.
TEST_F(VoxShopScreensTest, AGoodBoughtUpToItsLimitReadsOffInInkAndStillTakesThePurchaseTap)
{
    ::store::ProductInfo product;
    product.set_product_id("4000-1-001-F");
    product.set_price(90);
    // One bought of one allowed leaves nothing to buy, which is what brings the covers up.
    product.mutable_stock_item_info()->set_buy_limit(1);
    product.mutable_stock_item_info()->set_buy_count(1);
    product.mutable_supporters_item_shop_info()->set_release_year(2022);
    product.mutable_supporters_item_shop_info()->set_release_month(11);
    ::master::ClientItemMst item;
    item.set_id("4000-1-001-F");
    item.set_name("うきわ");
    // The same good serves all three languages, since no purchase goes through to change its
    // counts.
    const auto good = std::make_shared<SupportersShopItemData>(product, item, [](const std::string&) { return 0; });
    for (const char* language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        // The language is set before the popup opens, so that its texts are laid out in it from
        // the start.
        LocalizeManager::Instance().SetCurrentLang(language);
        int purchases = 0;
        const auto popup = Open(layers->AddLayerAsync<VoxSupportersShopPurchasePopupLayer>(
            LayerType::Front, SubLayerType::VoxSupportersShopPurchasePopupLayer));
        // Only the number of calls matters, so the callback takes whatever arguments it is given.
        popup->Setup(good, 150, {this, [&purchases](auto&&...) { ++purchases; }});
        Advance(0.5);
        for (const char* cover : {"disable", "minusDisable", "plusDisable"})
            EXPECT_TRUE(IsShown(cover)) << cover;
        EXPECT_EQ(Find("disable")->GetAllInChildren<Text>().front()->GetColor(), DisabledButtonLook::Label);
        EXPECT_TRUE(Find<Q7Button>("purchaseButton")->IsInteractable());
        Tap("purchaseButton");
        // The refused tap answers with a balloon. Waiting for it here means the box check below
        // measures the balloon too.
        WaitFor("overBalloon");
        ExpectEverythingInItsBox(popup->GetNode(), language);
        Screenshot(std::string("bought-up-") + language);
        // The popup has to be gone before the next language opens its own, or a search by name
        // could find the old nodes.
        Await(layers->ClearLayerAsync(LayerType::Front));
        Step(2);
        // Counted after the popup has closed, so a purchase reported late would show up as well.
        EXPECT_EQ(purchases, 0);
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
