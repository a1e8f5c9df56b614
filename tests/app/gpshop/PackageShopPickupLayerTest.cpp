#include "support/game/ScreenTest.h"

#include "app/gpshop/PackageShopLayer.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Shared.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/FlowLayout.h"
#include "sale/message/marketshop.pb.h"

namespace Verant::Pomlet {

namespace {

using PackageShopPickupLayerTest = ScreenTest;

Ref<const PackageShopLayoutData> Bundle(const std::string& name, const ItemMasterRepository& items,
                                        std::string_view size = "M")
{
    ::message::MarketShopProductInfo product;
    product.mutable_bill_product()->set_product_name(name);
    product.set_limit_count_reset_type("UL");
    return MakeShared<const PackageShopLayoutData>("pack", Share(product), "", "はなのセット", size, items, "¥480");
}

} // namespace

// The sheet is as tall as its first card with the cards' own gap after it, and lets 50 of the next one peep out: a
// wider gap between the cards makes the sheet taller by as much.
TEST_F(PackageShopPickupLayerTest, TheSheetFitsItsFirstCardWithTheCardsGap)
{
    const auto sheet =
        Open(layers->AddLayerAsync<PackageShopPickupLayer>(LayerType::Middle, SubLayerType::PackageShopPickupLayer));
    const Ref<ItemMasterRepository> items = Make<ItemMasterRepository>();
    const std::vector bundles{Bundle("はなのワンピースセット", *items), Bundle("おにわセット", *items)};
    const auto heightWithGap = [&](float gap) {
        Find<FlowLayout>("itemParent")->SetGap(gap);
        sheet->Setup(bundles, {}, {}, {}, {});
        Advance(0.1);
        return Find<RectTransform>("sheet")->Height();
    };
    const float narrow = heightWithGap(16);
    EXPECT_FLOAT_EQ(heightWithGap(40) - narrow, 24);
    Advance(1);
    Screenshot("sheet");
}

// Small cards come while the sheet still waits to rise, before its opening would hide the card templates: the height
// is measured from the row of cards shown all the same, as tall as when the cards come after the sheet has risen.
TEST_F(PackageShopPickupLayerTest, CardsThatComeWhileTheSheetWaitsGiveTheSameHeight)
{
    const Ref<ItemMasterRepository> items = Make<ItemMasterRepository>();
    const std::vector bundles{Bundle("ちいさなセット", *items, "S"), Bundle("おにわセット", *items)};
    const auto heightWhenCardsComeAfter = [&](double seconds) {
        const auto sheet = Open(
            layers->AddLayerAsync<PackageShopPickupLayer>(LayerType::Middle, SubLayerType::PackageShopPickupLayer));
        Advance(seconds);
        sheet->Setup(bundles, {}, {}, {}, {});
        Advance(1);
        const float height = Find<RectTransform>("sheet")->Height();
        sheet->Close();
        Advance(1);
        return height;
    };
    const float late = heightWhenCardsComeAfter(1);
    EXPECT_FLOAT_EQ(heightWhenCardsComeAfter(0), late);
}

} // namespace Verant::Pomlet
