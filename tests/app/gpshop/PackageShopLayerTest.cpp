#include "support/game/ScreenTest.h"

#include "app/gpshop/PackageShopLayer.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Shared.h"
#include "sale/message/marketshop.pb.h"

namespace Verant::Pomlet {

namespace {

using PackageShopLayerTest = ScreenTest;

Ref<const PackageShopLayoutData> Bundle(const std::string& name, std::string_view size,
                                        const ItemMasterRepository& items)
{
    ::message::MarketShopProductInfo product;
    product.mutable_bill_product()->set_product_name(name);
    product.set_limit_count_reset_type("UL");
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

} // namespace Verant::Pomlet
