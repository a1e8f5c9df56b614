#include "support/game/ScreenTest.h"

#include "app/care/feedshop/FeedShopLayer.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {

using FeedShopLayerTest = ScreenTest;

TEST_F(FeedShopLayerTest, ASeasonsSkinColoursTheShopAndEveryProductAndAShortListRestsAtTheTop)
{
    PomletSkinSetting skin;
    skin.feedShopBgColor = Color::FromRgb(0x102030);
    skin.feedShopButtonColor = Color::FromRgb(0x203040);
    skin.feedShopTitleImageColor = Color::FromRgb(0x304050);
    skin.feedShopTextColor = Color::FromRgb(0x405060);
    skin.feedShopButtonTextColor = Color::FromRgb(0x506070);
    skin.feedShopDotLineColor = Color::FromRgb(0x607080);
    const auto shop = Open(layers->AddLayerAsync<FeedShopLayer>(LayerType::Middle, SubLayerType::FeedShopLayer));
    std::vector<FeedShopListItemData> items{{.ItemId = "8000-1-001-FO", .Name = "apple", .Stock = 3, .Price = 30},
                                            {.ItemId = "8000-1-002-FO", .Name = "berry", .Stock = 1, .Price = 20}};
    shop->Setup(items, FoodTabType::Normal, {}, &skin);
    shop->UpdateItemDataList(items);
    Advance(0.5);
    Screenshot("skin");
    // Two products do not fill the list: they stand at its top, not at its bottom. Screen y points up.
    ASSERT_FALSE(FindAll("nameLabel").empty());
    EXPECT_GT(FindAll("nameLabel").front()->WorldPosition().y, 1334 * 0.55f);

    const auto colours = [this](std::string_view part) {
        std::vector<Color> found;
        for (const Ref<Node>& node : FindAll(part))
            found.push_back(node->Get<Graphic>()->GetColor());
        return found;
    };
    for (const auto& [part, expected] : {std::pair<std::string_view, Color>{"closeIcon", skin.feedShopBgColor},
                                         {"closeButton", skin.feedShopButtonColor},
                                         {"titleIcon", skin.feedShopTitleImageColor},
                                         {"nameLabel", skin.feedShopTextColor},
                                         {"stockLabel", skin.feedShopTextColor},
                                         {"purchaseButton", skin.feedShopButtonColor},
                                         {"purchaseText", skin.feedShopButtonTextColor},
                                         {"dotLine", skin.feedShopDotLineColor}}) {
        const std::vector<Color> shown = colours(part);
        ASSERT_FALSE(shown.empty()) << part;
        for (const Color& colour : shown)
            EXPECT_EQ(colour, expected) << part;
    }
}

} // namespace Verant::Pomlet
