/*
 * Checks the screen that lists a gacha's or a lucky bag's items with their rates. Odds builds one
 * fixed set of data, and OpenOdds hands it to the layer with callbacks that record taps and answer
 * questions about wishes and owned items. The tests differ in the type chosen at first and in
 * whether the layer shows a gacha or a bag. Groups are added over several frames, so a test has to
 * advance time before it reads the complete list.
 */
#include "app/shop/odds/ShopRatioLayer.h"

#include "engine/core/Shared.h"
#include "engine/ui/Text.h"
#include "support/game/ScreenTest.h"

#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

// The message is copied into a shared read-only row, which is how the ratio data refers to items.
// The name is made from the id, so rows can be told apart on a screenshot.
ItemRow Item(const std::string& id, ::item_enum::ItemCategory category, ::item_enum::ItemRarity rarity)
{
    ::master::ClientItemMst master;
    master.set_id(id);
    master.set_name("アイテム" + id);
    master.set_category(category);
    master.set_rarity(rarity);
    return MakeShared<const ::master::ClientItemMst>(master);
}

// Makes a row that holds a single item. The rates are plain text without a sign: "0.5" is shown as
// "0.5%".
RatioParam Row(ItemRow item, std::string rate, std::string change = {})
{
    return RatioParam({std::move(item)}, std::move(rate), std::move(change));
}

// The island list is out of rarity order and ends with a currency, to show that the screen sorts
// and filters. The two fashion items share one rarity and so form one group. The coordinates have
// one island and two outfits, which become three groups.
Ratio Odds()
{
    Ratio ratio;
    ratio.ThemeName = "はるのおでかけ";
    ratio.RatioLists.emplace_back(
        "アイランド", ::gacha_enum::ISLAND,
        std::vector<RatioParam>{Row(Item("i1", ::item_enum::island, ::item_enum::NORMAL), "40"),
                                Row(Item("i2", ::item_enum::island, ::item_enum::SUPER_RARE), "0.5", "1.0"),
                                Row(Item("c1", ::item_enum::currency, ::item_enum::NORMAL), "10")});
    ratio.RatioLists.emplace_back(
        "きせかえ", ::gacha_enum::FASHION,
        std::vector<RatioParam>{Row(Item("f1", ::item_enum::fashion, ::item_enum::RARE), "5"),
                                Row(Item("p1", ::item_enum::pomlet_fashion, ::item_enum::RARE), "5")});
    ratio.PotCoord = std::vector<ItemRow>{Item("i1", ::item_enum::island, ::item_enum::NORMAL)};
    ratio.FashionCoord = std::vector<std::vector<ItemRow>>{{Item("f1", ::item_enum::fashion, ::item_enum::RARE)},
                                                           {Item("f1", ::item_enum::fashion, ::item_enum::RARE)}};
    return ratio;
}

class ShopRatioLayerTest : public ScreenTest {
protected:
    // Returns straight after Setup without letting time pass, so that a test can watch the first
    // frame for itself.
    Ref<ShopRatioLayer> OpenOdds(bool isGacha, ::gacha_enum::GachaType type, Callback<> music = {})
    {
        const auto layer = Open(layers->AddLayerAsync<ShopRatioLayer>(LayerType::Middle, SubLayerType::ShopRatioLayer));
        ShopRatioCallbacks callbacks;
        callbacks.onSelect = {this, [this](const std::string& id) { selected.push_back(id); }};
        // Only "f1" has a wish state to follow; for other ids the answer is null, and the screen
        // must treat them as not wished for.
        callbacks.isWishedItem = {this, [this](const std::string& id) {
                                      return id == "f1" ? Ref<const ReactiveProperty<bool>>(wished) : nullptr;
                                  }};
        callbacks.onWish = {this, [this](const std::string& id, bool on) { wishes.push_back(id + (on ? "+" : "-")); }};
        // Owning two of "i1" is what brings up the frame on its row.
        callbacks.getItemHavingCount = {this, [](const std::string& id) { return id == "i1" ? 2 : 0; }};
        layer->Setup(isGacha, type, Odds(), std::move(callbacks), false, std::move(music));
        return layer;
    }

    // Reads the titles without markup, in the order in which the nodes are found, so a comparison
    // also checks the order of the groups.
    std::vector<std::string> GroupTitles()
    {
        std::vector<std::string> titles;
        for (const Ref<Node>& title : FindAll("groupTitle"))
            titles.push_back(title->Get<Text>()->PlainText());
        return titles;
    }

    Ref<ReactiveProperty<bool>> wished = MakeShared<ReactiveProperty<bool>>(true);
    std::vector<std::string> selected;
    std::vector<std::string> wishes;
};

} // namespace

TEST_F(ShopRatioLayerTest, ListsTheChosenTypesItemsByRarityOneGroupAFrame)
{
    const auto layer = OpenOdds(true, ::gacha_enum::FASHION);
    Step(1);
    EXPECT_TRUE(IsShown("ISLAND"));
    EXPECT_TRUE(IsShown("FASHION"));
    EXPECT_FALSE(IsShown("ALL"));
    EXPECT_EQ(FindAll("groupTitle").size(), 1u) << "one group a frame";
    Advance(0.5);
    EXPECT_EQ(GroupTitles(), std::vector<std::string>{"レア"});
    EXPECT_TRUE(IsShown("gachaNote"));
    EXPECT_TRUE(IsShown("row/wishOn")) << "the wish list holds it";

    // Super rare comes before normal, so row 0 is "i2" although the data lists "i1" first. The
    // taps and rates below rely on that order.
    Tap("ISLAND");
    Advance(0.5);
    EXPECT_EQ(layer->CurrentType(), ::gacha_enum::ISLAND);
    EXPECT_EQ(GroupTitles(), (std::vector<std::string>{"スーパーレア", "ノーマル"}));
    EXPECT_EQ(FindAll("row").size(), 2u) << "the currency is not listed";
    EXPECT_EQ(TextOf("row[0]/rateLabel"), "0.5%");
    EXPECT_EQ(TextOf("row[0]/ratioChange"), "1.0%");
    EXPECT_TRUE(IsShown("row[1]/getFrame"));
    Screenshot("island");
    Tap("row[0]/cellButton");
    EXPECT_EQ(selected, std::vector<std::string>{"i2"});
    Tap("row[0]/wishlistButton");
    // "i2" was not wished for, so the tap asks to turn the wish on, recorded as a plus sign.
    EXPECT_EQ(wishes, std::vector<std::string>{"i2+"});

    layer->UpdateCoordList();
    Advance(0.5);
    EXPECT_EQ(GroupTitles(), (std::vector<std::string>{"アイランド", "モデル1", "モデル2"}));
}

TEST_F(ShopRatioLayerTest, ADefaultTypeWithoutATabShowsTheFirstList)
{
    // Odds has no list of the unknown type, so the screen falls back to the island list with its
    // two rarity groups.
    const auto layer = OpenOdds(true, ::gacha_enum::GACHA_TYPE_UNKNOWN);
    Advance(0.5);
    EXPECT_EQ(layer->CurrentType(), ::gacha_enum::ISLAND);
    EXPECT_EQ(GroupTitles().size(), 2u);
}

TEST_F(ShopRatioLayerTest, ALuckyBagHasOneTabAndClosesBackToTheShopsMusic)
{
    int music = 0;
    // The data still holds two lists, but a bag shows no tabs and takes its single heading from
    // the first. The counter is captured by reference and goes up when the music callback runs.
    const auto layer = OpenOdds(false, ::gacha_enum::GACHA_TYPE_UNKNOWN, {this, [&] { ++music; }});
    Advance(0.5);
    EXPECT_FALSE(IsShown("tabRoot"));
    EXPECT_EQ(TextOf("singleTabText"), "アイランド") << "the kind reads in Japanese, as every label of the screen does";
    EXPECT_TRUE(IsShown("luckyBagNote"));
    // The layer handles the back key itself, and the callback has run exactly once after the
    // closing time.
    EXPECT_TRUE(layers->OnBack());
    Advance(0.5);
    EXPECT_EQ(music, 1);
}

} // namespace Verant::Pomlet
