#include "support/game/InTheirBoxes.h"
#include "support/game/ScreenTest.h"

#include "app/gpshop/PackageShopLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Shared.h"
#include "engine/ui/Text.h"
#include "sale/message/marketshop.pb.h"

namespace Verant::Pomlet {

namespace {

using PackageShopLayerTest = ScreenTest;

Ref<const PackageShopLayoutData> Bundle(const std::string& name, std::string_view size,
                                        const ItemMasterRepository& items, int onceLeft = -1)
{
    ::message::MarketShopProductInfo product;
    product.mutable_bill_product()->set_product_name(name);
    // A bundle sold once a player has a count left; the others are sold without end.
    product.set_limit_count_reset_type(onceLeft < 0 ? "UL" : "OT");
    product.set_buy_remain_count(std::max(onceLeft, 0));
    return MakeShared<const PackageShopLayoutData>("pack", Share(product), "", "はなのセット", size, items, "¥480");
}

} // namespace

// A size is a card's name or number in the exact case; a number that names no card leaves the bundle unshown, and any
// other text makes a small card.
TEST(PackageShopLayoutData, TheSizeIsANameOrANumberAndAnUnknownNumberNoCard)
{
    const ItemMasterRepository items;
    using enum PackageShopListItemSize;
    const std::pair<std::string_view, std::optional<PackageShopListItemSize>> cases[] = {
        {"S", S},
        {"M", M},
        {"L", L},
        {"0", S},
        {"1", M},
        {"2", L},
        {"XL", S},
        {"m", S},
        {"", S},
        {" 2", L},
        {"+1", M},
        {"5", std::nullopt},
        {"-1", std::nullopt},
        {"3", std::nullopt},
    };
    for (const auto& [text, size] : cases)
        EXPECT_EQ(Bundle("セット", text, items)->Size, size) << '"' << text << '"';
}

TEST_F(PackageShopLayerTest, ABundleOfAnUnknownNumberedSizeIsNotShown)
{
    const auto shop = Open(layers->AddLayerAsync<PackageShopLayer>(LayerType::Middle, SubLayerType::PackageShopLayer));
    const ItemMasterRepository items;
    shop->Setup({Bundle("はなのワンピースセット", "M", items), Bundle("まぼろしのセット", "5", items),
                 Bundle("おにわセット", "XL", items)},
                {}, {}, {}, {});
    Advance(0.5);
    EXPECT_TRUE(ShowsText("はなのワンピースセット"));
    EXPECT_TRUE(ShowsText("おにわセット"));
    EXPECT_FALSE(ShowsText("まぼろしのセット"));
}

// A sold-out bundle's purchase wears the off look, in its row and its detail alike, and its tap hops the sold-out note
// instead of buying; all of it keeps within its box in every language.
TEST_F(PackageShopLayerTest, ASoldOutBundleLooksOffAndItsTapHopsItsNoteInEveryLanguage)
{
    const ItemMasterRepository items;
    for (const char* language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        LocalizeManager::Instance().SetCurrentLang(language);
        std::vector<std::string> bought;
        const PackageAction buy{this, [&bought](const auto& bundle) {
                                    bought.push_back(bundle->MarketShopProductInfo->bill_product().product_name());
                                }};
        const auto shop =
            Open(layers->AddLayerAsync<PackageShopLayer>(LayerType::Middle, SubLayerType::PackageShopLayer));
        shop->Setup({Bundle("はじめての庭セット", "M", items, 0), Bundle("はなのワンピースセット", "M", items, 1)}, buy,
                    {}, {}, {}, {.name = "Pommie", .gpValue = 150});
        Advance(0.5);
        const std::vector<Ref<Node>> purchases = FindAll("purchaseButton");
        ASSERT_EQ(purchases.size(), 2U);
        EXPECT_EQ(purchases[0]->GetAllInChildren<Text>().front()->GetColor(), DisabledButtonLook::Label);
        EXPECT_NE(purchases[1]->GetAllInChildren<Text>().front()->GetColor(), DisabledButtonLook::Label);
        Tap(*purchases[0]);
        EXPECT_TRUE(bought.empty());
        EXPECT_TRUE(IsShown("disableObject"));
        ExpectEverythingInItsBox(shop->GetNode(), language);
        Screenshot(std::string("sold-out-") + language);
        Tap(*purchases[1]);
        EXPECT_EQ(bought, std::vector<std::string>{"はなのワンピースセット"});
        Await(layers->ClearLayerAsync(LayerType::Middle));
        Step(2);
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
