#include "support/game/InTheirBoxes.h"
#include "support/game/RecordingSound.h"
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/gacha/GachaAgainLayer.h"
#include "app/gacha/GachaAnimLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

#include <map>

namespace Verant::Pomlet {

namespace {

using Symbol = GachaReceiptSymbolType;

class GachaAnimLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TimeUtility::UpdateServerTime(1'719'741'600'000);
    }
    void TearDown() override
    {
        TimeUtility::Reset();
        ScreenTest::TearDown();
    }

    static std::vector<UserItemData> Row(const std::string& id, ::item_enum::ItemRarity rarity, bool isNew = false)
    {
        ::master::ClientItemMst master;
        master.set_id(id);
        master.set_name("ひまわりの" + id);
        master.set_category(::item_enum::island);
        master.set_rarity(rarity);
        return {UserItemData{MakeShared<const ::master::ClientItemMst>(master), 1, isNew}};
    }

    Ref<GachaAnimLayer> Play(std::vector<std::vector<UserItemData>> rows, const PygmyTicket& ticket = {},
                             const std::string& name = "<size=200>ホム</size>")
    {
        const auto layer = Open(layers->AddLayerAsync<GachaAnimLayer>(LayerType::Back, SubLayerType::GachaAnimLayer));
        layer->Setup(name, std::move(rows), ticket, {this, [this] { ++finishes; }},
                     {this, [this](const std::string& id) { tapped.push_back(id); }}, &sound, nullptr);
        return layer;
    }

    float Offset() { return Find("receiptRoot")->Get<RectTransform>()->AnchoredPosition().y; }

    int finishes = 0;
    std::vector<std::string> tapped;
    RecordingSound sound;
};

} // namespace

TEST_F(GachaAnimLayerTest, CrownsFollowTheBestFind)
{
    struct Case {
        ::item_enum::ItemRarity highest;
        int least, most;
    };
    for (const Case& draw : {Case{::item_enum::NORMAL, 1, 3}, Case{::item_enum::RARE, 3, 4},
                             Case{::item_enum::SUPER_RARE, 3, 5}, Case{::item_enum::RETRY, 0, 0}}) {
        std::map<int, int> seen;
        Random random(11);
        for (int run = 0; run < 200; ++run) {
            const auto symbols = GachaAnimLayer::DrawSymbols(draw.highest, random);
            ASSERT_EQ(symbols.size(), 5u);
            const int crowns = static_cast<int>(std::ranges::count(symbols, Symbol::Crown)) +
                               static_cast<int>(std::ranges::count(symbols, Symbol::SuperCrown));
            ++seen[crowns];
            EXPECT_EQ(symbols[2] == Symbol::SuperCrown, crowns == 5) << draw.highest;
        }
        EXPECT_EQ(seen.begin()->first, draw.least) << draw.highest;
        EXPECT_EQ(seen.rbegin()->first, draw.most) << draw.highest;
    }
    Random random(3);
    for (int run = 0; run < 500; ++run) {
        const std::string number = GachaAnimLayer::DrawTicketNumber(random);
        ASSERT_EQ(number.size(), 8u);
        EXPECT_NE(number, "00000000");
        EXPECT_NE(number, "99999999");
    }
}

TEST_F(GachaAnimLayerTest, PrintsTheReceiptLineByLineAndOpensTheDetailsOnlyAtTheEnd)
{
    const auto layer = Play({Row("a", ::item_enum::NORMAL), Row("b", ::item_enum::RARE), Row("c", ::item_enum::RETRY)});
    Advance(0.2);
    EXPECT_TRUE(IsShown("multiFront"));
    EXPECT_FALSE(IsShown("singleFront"));
    EXPECT_TRUE(TextOf("dateText").starts_with("2024.06.30(sun) ")) << TextOf("dateText");
    // The name is the player's words: its tags show as typed.
    EXPECT_EQ(TextOf("nameText"), "<size=200>ホム</size>");
    EXPECT_EQ(FindAll("headerSymbol").size(), 5u);
    EXPECT_EQ(FindAll("newBadge").size(), 0u);

    Advance(14);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(layer->IsFinished());
    // The rare line is announced before it is built up, and each line shown sounds as its rarity.
    EXPECT_EQ(sound.played, (std::vector<std::string>{"se_item_get_n", "se_gacha_announce_r", "se_item_get_r"}));
    // The retry line was passed over: it neither moved the receipt nor showed its thumbnail.
    const float header = 750, item = 104, footer = 340;
    EXPECT_NEAR(Offset(), header + 2 * item + footer - 100 - 30, 0.5);
    Screenshot("end");

    const auto thumbnails = FindAll("itemThumb");
    ASSERT_FALSE(thumbnails.empty());
    Tap(*thumbnails.front());
    EXPECT_EQ(tapped, std::vector<std::string>{"a"});

    // A skip after the end changes nothing and tells nobody again.
    const float end = Offset();
    Tap("skipButton");
    Advance(1);
    EXPECT_EQ(Offset(), end);
    EXPECT_EQ(finishes, 1);
}

// The receipt rises out of the till's edge and is read through it as a page: what the edge hides at a moment of the
// show is on its way, not cut off.
TEST_F(GachaAnimLayerTest, TheReceiptRisingOutOfTheTillIsNotTakenForTextCutShort)
{
    const auto layer = Play({Row("a", ::item_enum::NORMAL), Row("b", ::item_enum::RARE)});
    for (int step = 1; step <= 16; ++step) {
        Advance(0.25);
        ExpectEverythingInItsBox(layer->GetNode(), Format("{0} s into the show", step * 0.25));
    }
}

// The list's title stands right over its first line, for a plain name as for one printed at the largest size.
TEST_F(GachaAnimLayerTest, TheFirstLineFollowsTheListTitleWithoutAGap)
{
    for (const std::string name : {"ポムっこ", "<size=200>ホム</size>"}) {
        Play({Row("a", ::item_enum::NORMAL)}, {}, name);
        Advance(0.2);
        const Rect title = Find("shoppingListTitle")->Get<RectTransform>()->ScreenBounds();
        const Rect line = Find("item0")->Get<RectTransform>()->ScreenBounds();
        const Rect header = Find("shoppingListTitle")->Parent()->Get<RectTransform>()->ScreenBounds();
        EXPECT_LE(title.y - line.Max().y, 40) << name;
        EXPECT_GE(title.y, line.Max().y) << name;
        // A large name pushes the header up but never off the top of its paper.
        EXPECT_LE(Find("headerEventImageParent")->Get<RectTransform>()->ScreenBounds().Max().y, header.Max().y) << name;
        Await(layers->ClearLayerAsync(LayerType::Back));
    }
}

// The drawn items stand centred on their panel whatever their number, and the skip button stays clear of the
// receipt at every height it rises to.
TEST_F(GachaAnimLayerTest, TheItemsStandCentredAndTheSkipButtonClearOfTheReceipt)
{
    for (const int count : {3, 10}) {
        std::vector<std::vector<UserItemData>> rows;
        rows.reserve(count);
        for (int index = 0; index < count; ++index)
            rows.push_back(Row(std::to_string(index), ::item_enum::NORMAL));
        Play(std::move(rows));
        const Rect skip = Find("skipButton")->Get<RectTransform>()->ScreenBounds();
        for (const double step : {1.5, 4.0, 30.0}) {
            Advance(step);
            // Only what has risen out of the till shows.
            const auto receipt = Find("receiptRoot");
            const Rect shown = receipt->Get<RectTransform>()->ScreenBounds().Intersection(
                receipt->Parent()->Get<RectTransform>()->ScreenBounds());
            EXPECT_FALSE(shown.IsEmpty()) << count;
            EXPECT_FALSE(skip.Overlaps(shown)) << count;
        }
        Screenshot("items-" + std::to_string(count));

        const auto thumbnails = FindAll("itemThumb");
        ASSERT_EQ(thumbnails.size(), static_cast<std::size_t>(count));
        float left = 1e9f, right = -1e9f;
        for (const auto& thumbnail : thumbnails) {
            const Rect bounds = thumbnail->Get<RectTransform>()->ScreenBounds();
            left = std::min(left, bounds.x);
            right = std::max(right, bounds.Max().x);
        }
        const Rect panel = Find("multiItemBg")->Get<RectTransform>()->ScreenBounds();
        EXPECT_NEAR((left + right) / 2, panel.Center().x, 1) << count;
        EXPECT_FALSE(skip.Overlaps(panel)) << count;
        // Each rarity mark lies over its own item.
        std::vector<Ref<Node>> marks;
        for (const auto& mark : Find("rarityRoot")->Children())
            if (mark->IsActiveInHierarchy())
                marks.push_back(mark);
        ASSERT_EQ(marks.size(), thumbnails.size());
        for (std::size_t index = 0; index < marks.size(); ++index) {
            const Vec2 mark = marks[index]->Get<RectTransform>()->ScreenBounds().Center();
            const Vec2 item = thumbnails[index]->Get<RectTransform>()->ScreenBounds().Center();
            EXPECT_NEAR(mark.x, item.x, 1) << count << " " << index;
            EXPECT_NEAR(mark.y, item.y, 1) << count << " " << index;
        }
        Await(layers->ClearLayerAsync(LayerType::Back));
    }
}

// Once the show is over, the footer that rises under it to draw again or leave covers none of the drawn items, nor does
// the balloon over its retry, for one draw as for ten in two lines.
TEST_F(GachaAnimLayerTest, TheFooterAfterTheShowLeavesEveryDrawnItemInSight)
{
    for (const auto& [count, item] : {std::pair{1, "singleItemThumb"}, std::pair{10, "itemThumb"}}) {
        std::vector<std::vector<UserItemData>> rows;
        rows.reserve(count);
        for (int index = 0; index < count; ++index)
            rows.push_back(Row(std::to_string(index), ::item_enum::NORMAL));
        Play(std::move(rows));
        Advance(40);
        Open(layers->AddLayerAsync<GachaAgainLayer>(LayerType::Middle, SubLayerType::GachaAgainLayer));
        Advance(1);
        const Rect footer = Find("GachaAgainLayer/bg")
                                ->Get<RectTransform>()
                                ->ScreenBounds()
                                .Union(Find("GachaAgainLayer/retryBalloon")->Get<RectTransform>()->ScreenBounds());
        const auto drawn = FindAll(item);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count));
        for (const auto& thumbnail : drawn) {
            const Rect card = thumbnail->Get<RectTransform>()->ScreenBounds();
            EXPECT_FALSE(card.Overlaps(footer)) << count;
            // The picture fills its card, which is the larger for a single draw.
            const Rect picture = thumbnail->FindDescendant("thumb")->Get<RectTransform>()->ScreenBounds();
            EXPECT_GT(picture.width, card.width * 0.8f) << count;
        }
        Screenshot("footer-" + std::to_string(count));
        Await(layers->ClearLayerAsync(LayerType::Middle));
        Await(layers->ClearLayerAsync(LayerType::Back));
    }
}

// A new item's badge leaves the corners of its cell in sight: the cell's own badges and the receipt's rarity marks.
TEST_F(GachaAnimLayerTest, TheNewBadgeCoversNoneOfTheCellsCornerMarks)
{
    std::vector<std::vector<UserItemData>> rows;
    for (int index = 0; index < 10; ++index)
        rows.push_back(Row(std::to_string(index), index % 2 ? ::item_enum::RARE : ::item_enum::NORMAL, true));
    Play(std::move(rows));
    Advance(40);
    const auto badges = FindAll("newBadge");
    ASSERT_EQ(badges.size(), 10u);
    std::vector<Rect> marks;
    for (const char* mark : {"markIcon", "markR", "markSR", "itemThumb/rarityIcon"})
        for (const auto& node : FindAll(mark))
            marks.push_back(node->Get<RectTransform>()->ScreenBounds());
    ASSERT_GE(marks.size(), 20u);
    for (const auto& badge : badges)
        for (const Rect& mark : marks)
            EXPECT_FALSE(badge->Get<RectTransform>()->ScreenBounds().Overlaps(mark))
                << badge->Get<RectTransform>()->ScreenBounds().x << "," << badge->Get<RectTransform>()->ScreenBounds().y
                << " " << badge->Get<RectTransform>()->ScreenBounds().width << "x"
                << badge->Get<RectTransform>()->ScreenBounds().height << " mark " << mark.x << "," << mark.y << " "
                << mark.width << "x" << mark.height;
    Screenshot();
}

// The cashier is named in the player's language, as the label before it is, and so is the kind of each item drawn,
// whose key is an English placeholder that a Japanese player reads in Japanese too.
TEST_F(GachaAnimLayerTest, TheReceiptReadsInThePlayersLanguage)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ja", "zezジャ", "アイランドアイテム"}, {"en", "Zezja", "Island Item"}, {"zh-TW", "澤茲佳", "小島道具"}};
    for (const auto& [language, cashier, kind] : cases) {
        LocalizeManager::Instance().SetCurrentLang(language);
        const auto layer = Play({Row("a", ::item_enum::NORMAL)});
        Advance(0.2);
        EXPECT_EQ(TextOf("cashierText"), cashier) << language;
        EXPECT_EQ(TextOf("itemTypeText"), kind) << language;
        if (std::string_view(language) != "ja")
            EXPECT_NE(TextOf("cashierLabel"), "レジ") << language;
        Await(layers->ClearLayerAsync(LayerType::Back));
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

TEST_F(GachaAnimLayerTest, ASkipStopsAtTheNextNewRareFindThenLandsWhereTheShowWould)
{
    const auto layer = Play({Row("a", ::item_enum::NORMAL), Row("b", ::item_enum::NORMAL),
                             Row("c", ::item_enum::SUPER_RARE, true), Row("d", ::item_enum::NORMAL)});
    Advance(1.5);
    Tap("skipButton");
    // Rows 0 and 1 are shown at once, and row 2 waits for its build-up.
    EXPECT_EQ(FindAll("itemThumb/thumb").size(), 2u);
    Advance(3);
    EXPECT_EQ(FindAll("itemThumb/thumb").size(), 2u);
    EXPECT_FALSE(layer->IsFinished());
    Tap("skipButton");
    Advance(1);
    EXPECT_EQ(FindAll("itemThumb/thumb").size(), 4u);
    // Lines shown by a skip are silent; the new super rare one kept its announcement.
    EXPECT_EQ(sound.played, std::vector<std::string>{"se_gacha_announce_sr"});
    EXPECT_EQ(finishes, 1);
    EXPECT_NEAR(Offset(), 750 + 104 * 4 + 340 - 100 - 30, 0.5);
}

TEST_F(GachaAnimLayerTest, AReceiptTakenAwayMidShowEndsNothing)
{
    Play({Row("a", ::item_enum::RARE)}, PygmyTicket{1500, "〜2024.07.07(sun)", true});
    Advance(6);
    Await(layers->ForceRemoveLayerAsync(LayerType::Back, {SubLayerType::GachaAnimLayer}));
    const std::size_t heard = sound.played.size();
    Advance(20);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(sound.played.size(), heard);
}

TEST_F(GachaAnimLayerTest, TheTicketStubComesLastAndASecondSkipOnlySkipsTheStub)
{
    const auto layer = Play({Row("a", ::item_enum::NORMAL)}, PygmyTicket{1501, "〜2024.07.07(sun)", true});
    Advance(0.2);
    EXPECT_TRUE(IsShown("singleFront"));
    EXPECT_EQ(TextOf("pygmyTicketDate"), "〜2024.07.07(sun)");
    Tap("skipButton");
    Advance(0.6);
    // The rows are done; the stub follows by itself until it is skipped.
    EXPECT_FALSE(layer->IsFinished());
    Advance(0.5);
    Tap("skipButton");
    Advance(0.6);
    EXPECT_EQ(finishes, 1);
    const float end = 240 + 750 + 104 + 340 - 100 - 50;
    EXPECT_NEAR(Offset(), end, 0.5);
    // The stub's own ending still runs, but the end comes only once, and further taps move nothing.
    Advance(3);
    Tap("skipButton");
    Advance(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_NEAR(Offset(), end, 0.5);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(GachaAnimLayerTest, ASeasonsSkinRecoloursTheReceiptAndReplacesItsDecorations)
{
    PomletSkinSetting skin;
    skin.gachaBgColor = Color(0.2f, 0.4f, 0.6f, 1);
    skin.gachaTextColor = Color(0.5f, 0.1f, 0.1f, 1);
    skin.gachaEndMessageImage = LoadTemplate(R"(<Text name="seasonMessage" text="Merry" translate="false"/>)");
    skin.gachaReceiptSymbolSpriteHolder = LoadTemplate(
        R"(<GachaReceiptSymbolSpriteHolder><items key="0" value="emoji:🎄"/><items key="1" value="emoji:⛄"/>
             <items key="2" value="emoji:🎅"/></GachaReceiptSymbolSpriteHolder>)");
    const auto layer = Open(layers->AddLayerAsync<GachaAnimLayer>(LayerType::Back, SubLayerType::GachaAnimLayer));
    layer->Setup("ホム", {Row("a", ::item_enum::NORMAL)}, {}, {}, {}, &sound, &skin);
    Advance(0.2);
    EXPECT_EQ(Find<Graphic>("bg")->GetColor(), skin.gachaBgColor);
    EXPECT_EQ(Find<Graphic>("dateText")->GetColor(), skin.gachaTextColor);
    // The season's own end message stands in for the receipt's.
    EXPECT_EQ(TextOf("endMessageParent"), "Merry");
    EXPECT_TRUE(IsShown("endMessageParent/seasonMessage"));
}

} // namespace Verant::Pomlet
