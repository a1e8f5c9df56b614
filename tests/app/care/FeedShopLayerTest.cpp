/*
 * Opens the feed shop in a screen test and checks what its list looks like, first under a skin
 * with its own colours and then with longer Chinese texts. Products reach the shop through Setup
 * and UpdateItemDataList, time is advanced so that the cells can settle, and the nodes are then
 * looked up by name. The second test takes its texts from the sample world's master file, so foods
 * added there are checked as well.
 */
#include "support/game/ScreenTest.h"
#include "support/game/WrappedLines.h"

#include "app/care/feedshop/FeedShopLayer.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/Languages.h"
#include "app/localization/LocalizeManager.h"
#include "engine/core/Files.h"
#include "engine/ui/Graphic.h"
#include "sandbox/frame/Options.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <regex>

namespace Verant::Pomlet {

using FeedShopLayerTest = ScreenTest;

namespace {

/// The sample world's foods, each with its Chinese description.
std::vector<FeedShopListItemData> WorldFoodsInChinese()
{
    const std::string world = Files::Read(Sandbox::DefaultWorldFolder() / "masters" / "items" / "food.txtpb");
    // The first group is the id, the second the third part of a {{a|b|c}} text, here c. [^\n]*
    // keeps both on one line, so an id is never paired with the description of a later food.
    const std::regex food(R"re(id: "([^"]+)"[^\n]*description: "\{\{[^|}]*\|[^|}]*\|([^}]*)\}\}")re");
    std::vector<FeedShopListItemData> foods;
    // The iterator points into world and food, so both must stay named locals that outlive the
    // loop.
    for (auto match = std::sregex_iterator(world.begin(), world.end(), food); match != std::sregex_iterator(); ++match)
        foods.push_back({.ItemId = (*match)[1], .Name = "?", .Description = (*match)[2], .Stock = 1, .Price = 10});
    return foods;
}

} // namespace

TEST_F(FeedShopLayerTest, ASeasonsSkinColoursTheShopAndEveryProductAndAShortListRestsAtTheTop)
{
    // The six colours all differ, so a part painted in another part's role fails the comparison
    // below.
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
    // front() needs the check above it. The bound is about 734, and the first product's name has
    // to stand higher than that.
    EXPECT_GT(FindAll("nameLabel").front()->WorldPosition().y, 1334 * 0.55f);

    // Gathers the colour of each node with this name, so a part that is repeated per product is
    // checked in both cells and not just in the first.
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
        // Without this an unknown part name would give an empty list, and the loop after it would
        // pass without comparing anything.
        ASSERT_FALSE(shown.empty()) << part;
        for (const Color& colour : shown)
            EXPECT_EQ(colour, expected) << part;
    }
}

// Each food's Chinese description wraps in the shop's list without leaving one or two letters alone on its last line.
TEST_F(FeedShopLayerTest, TheFoodsChineseDescriptionsWrapWithoutALoneLetter)
{
    LocalizeManager::Instance().SetCurrentLang(Q7Define::LanguageChineseTraditional);
    const std::vector<FeedShopListItemData> foods = WorldFoodsInChinese();
    // Guards against a pattern that no longer fits the file: with no foods the loop below would
    // check nothing and still pass.
    ASSERT_GT(foods.size(), 5u);
    const auto shop = Open(layers->AddLayerAsync<FeedShopLayer>(LayerType::Middle, SubLayerType::FeedShopLayer));
    shop->Setup({}, FoodTabType::Normal, {}, nullptr);
    // A few at a time, so that every one of them has a cell on the screen.
    constexpr std::ptrdiff_t Shown = 3;
    const std::ptrdiff_t count = std::ssize(foods);
    // Seven foods would go in as 0-2, 3-5 and 6; std::min keeps the last group from reaching past
    // the end.
    for (std::ptrdiff_t first = 0; first < count; first += Shown) {
        shop->UpdateItemDataList({foods.begin() + first, foods.begin() + std::min(first + Shown, count)});
        Advance(0.5);
        ExpectNoWrappedLineOfOneOrTwoLetters(shop->GetNode());
    }
    Screenshot("foods-zh-TW");
    // The language is held by the shared manager and not by this test, so Japanese is set again
    // for whatever runs next in the process.
    LocalizeManager::Instance().SetCurrentLang(Q7Define::LanguageJapanese);
}

} // namespace Verant::Pomlet
