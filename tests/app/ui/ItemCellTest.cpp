/*
 * Checks the item cell and the small tables that supply its pictures, all built from inline
 * markup. The cell tests set a cell up, sometimes twice as a recycled list cell would be, and look
 * at which marks are active and which handler a tap reaches. The table tests ask for keys that are
 * present, absent, doubled or out of range, and switch the shared language to see which picture is
 * returned. The last test measures real cell templates on screen to keep two marks from
 * overlapping.
 */
#include "support/game/ScreenTest.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

using ItemCellTest = ScreenTest;
using namespace ::item_enum;

// A free function, so it needs the running test passed in to show the markup. The cell is looked
// up by the id given here, and its look comes from the template.
Ref<ItemCell> MakeCell(UiTest& test)
{
    const Ref<Node> shown =
        test.Show(R"(<Row anchor="center"><ItemCell id="cell" template="UI/Pomlet/Items/ItemCell"/></Row>)");
    return shown->FindDescendant("cell")->Get<ItemCell>();
}

} // namespace

TEST_F(ItemCellTest, ARecycledTypeIconCellTakesTheNewMarksAndHandler)
{
    const Ref<ItemCell> cell = MakeCell(*this);
    std::vector<std::string> tapped;
    // Switches on the lock, the dimmed thumbnail and the rarity badge, and gives a handler that
    // writes a:, so the second setup has something of each kind to clear.
    cell->Setup("1000-1-001-F", 0, fashion, RARE, EFFECT,
                {this, [&](const std::string& id) { tapped.push_back("a:" + id); }},
                {.isLockIconOn = true, .isThumbnailDisable = true});
    Advance(0.3);
    EXPECT_TRUE(IsShown("itemLockIcon"));
    EXPECT_TRUE(IsShown("rarityIcon"));
    Screenshot("rare-locked");

    // The options are left at their defaults, and that has to switch the earlier marks off instead
    // of leaving them as they were.
    cell->Setup("8000-0-001-RD", ItemTypes::Radidiviv, medicine, SUPER_RARE, ITEM_ATTRIBUTE_NONE,
                {this, [&](const std::string& id) { tapped.push_back("b:" + id); }}, {});
    Advance(0.3);
    EXPECT_FALSE(IsShown("itemLockIcon"));
    EXPECT_FALSE(IsShown("thumbDisable"));
    EXPECT_FALSE(IsShown("rarityIcon"));
    EXPECT_TRUE(cell->GetNode().FindDescendant("thumb")->Get<Q7Image>()->GetSprite()) << "the type icon";
    Tap("cellButton");
    // A single entry with b: shows that the second handler replaced the first and was not added to
    // it.
    EXPECT_EQ(tapped, std::vector<std::string>{"b:8000-0-001-RD"});
}

TEST_F(ItemCellTest, RarityBadgesFollowCategoryAndRarity)
{
    const Ref<ItemCell> cell = MakeCell(*this);
    // The category decides first: fruit has no badge even when super rare and with allRarity set.
    // For fashion, RARE has one in any case and NORMAL only with allRarity.
    struct Case {
        ItemCategory category;
        ItemRarity rarity;
        bool allRarity, shown;
    };
    for (const Case& c :
         {Case{fruit, SUPER_RARE, true, false}, Case{currency, RARE, false, false}, Case{fashion, NORMAL, false, false},
          Case{fashion, NORMAL, true, true}, Case{fashion, RARE, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.rarity);
        cell->SetRarityIcon(c.category, c.rarity, c.allRarity);
        EXPECT_EQ(cell->GetNode().FindDescendant("rarityIcon")->IsActiveSelf(), c.shown);
    }

    // This type brings its own icon. Hiding the icons and showing them again must give it back
    // without another setup.
    cell->Setup("2000-0-001-IR", ItemTypes::IslandRamble, island, RARE, ITEM_ATTRIBUTE_NONE, {}, {});
    const Ref<Node> ramble = cell->GetNode().FindDescendant("rumbleIcon");
    EXPECT_TRUE(ramble->IsActiveSelf());
    cell->SetIconActive(false);
    EXPECT_FALSE(ramble->IsActiveSelf());
    cell->SetIconActive(true);
    EXPECT_TRUE(ramble->IsActiveSelf());
}

TEST_F(ItemCellTest, RewardAmountsAndTables)
{
    // The limit adds a plus sign and does not cut the number: 1200 is over 999 and reads ×1200+. A
    // limit of 0 means none, and without the count style neither × nor plus is written.
    EXPECT_EQ(RewardItem::FormatAmount(1200, true, 999), "×1200+");
    EXPECT_EQ(RewardItem::FormatAmount(1200, true, 0), "×1200");
    EXPECT_EQ(RewardItem::FormatAmount(3, false, 999), "3");

    const Ref<Node> digits = Show(R"(<Node><NumberSpriteHolder>
        <items key="10" value="emoji:🔟"/><items key="-1" value="emoji:➖"/><items key="3" value="emoji:🍀"/>
      </NumberSpriteHolder></Node>)");
    const Ref<NumberSpriteHolder> table = digits->GetInChildren<NumberSpriteHolder>(Search::IncludeInactive);
    // 10 and -1 are in the table and are refused all the same, because neither is a single digit;
    // 3 shows that a listed digit is found.
    EXPECT_FALSE(table->Get(10));
    EXPECT_FALSE(table->Get(-1));
    EXPECT_TRUE(table->Get(3));
}

TEST_F(ItemCellTest, TablesByNameAndByLanguage)
{
    const Ref<Node> tables = Show(R"(<Node>
        <GpSpriteHolder><items key="gp_100" value="emoji:💎"/><items key="GP_100" value="emoji:🔷"/></GpSpriteHolder>
        <IntKeySpriteHolder><items key="6" jaSprite="emoji:💧" enSprite="emoji:🚿" zhtwSprite="emoji:🌧"/>
        </IntKeySpriteHolder>
        <GachaReceiptPygmyTicketSettings><itemList key="1200" sprite="emoji:🎫" color="#E0A030"/>
          <itemList key="1200" sprite="emoji:🎟"/></GachaReceiptPygmyTicketSettings>
      </Node>)");
    const auto gp = tables->GetInChildren<GpSpriteHolder>(Search::IncludeInactive);
    EXPECT_EQ(gp->Get("GP_100"), Resources::Load<Sprite>("emoji:🔷")) << "names are compared exactly";
    // Begins with a listed name, which must not be enough to match.
    EXPECT_FALSE(gp->Get("gp_1000"));

    const auto guide = tables->GetInChildren<IntKeySpriteHolder>(Search::IncludeInactive);
    // Japanese and Traditional Chinese have pictures of their own; Korean has none and gets the
    // English one.
    for (const auto& [language, picture] :
         {std::pair{"ja", "emoji:💧"}, {"zh-TW", "emoji:🌧"}, {"en", "emoji:🚿"}, {"ko", "emoji:🚿"}}) {
        LocalizeManager::Instance().SetCurrentLang(language);
        EXPECT_EQ(guide->Get(6), Resources::Load<Sprite>(picture)) << language;
    }
    // Puts the shared language back, as the tests that run later expect Japanese.
    LocalizeManager::Instance().SetCurrentLang("ja");
    EXPECT_FALSE(guide->Get(2));

    const auto tickets = tables->GetInChildren<GachaReceiptPygmyTicketSettings>(Search::IncludeInactive);
    const auto* ticket = tickets->Get(item_type_enum::GACHA_TICKET_1_DAY);
    // Must stop the test when nothing is found, since the lines after it read through the pointer.
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->sprite, Resources::Load<Sprite>("emoji:🎫")) << "the first entry of a type wins";
    // The colour has to come from the same entry as the picture; the second entry for this key
    // names no colour.
    EXPECT_EQ(ticket->color, *Color::Parse("#E0A030"));
    EXPECT_FALSE(tickets->Get(item_type_enum::GACHA_TICKET_7_DAY));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// The paw that marks an island item with a small creature stands clear of the count and the lock beside it.
TEST_F(ItemCellTest, ARamblingCreaturesMarkStandsClearOfWhatSharesItsCorner)
{
    // The cell's element name, its template, and the neighbour that shares the corner with the
    // mark.
    struct Case {
        std::string_view cell, path, beside;
    };
    for (const Case& each : {Case{"ShopGachaItemCell", "UI/Pomlet/Shop/ShopGachaItemCell", "cellStock"},
                             Case{"GuaranteeItemCell", "UI/Pomlet/Gacha/Guarantee/GuaranteeItemCell", "stockLabel"},
                             Case{"TradeRequestItem", "UI/Pomlet/Trade/TradeRequestItem", "itemLockIcon"}}) {
        SCOPED_TRACE(each.path);
        const Ref<Node> shown =
            Show(Format(R"(<Row anchor="center"><{0} id="cell" template="{1}"/></Row>)", each.cell, each.path));
        const Ref<Node> mark = shown->FindDescendant("rumbleIcon");
        const Ref<Node> beside = shown->FindDescendant(each.beside);
        // Either one may be hidden in the bare template, and the test is about the moment when
        // both are seen.
        mark->SetActive(true);
        beside->SetActive(true);
        // A neighbour with text gets a two-digit count to give it some width; the lock icon has no
        // text and is measured as it is.
        if (const auto text = beside->Get<Text>())
            text->SetText("×99");
        Advance(0.1);
        EXPECT_FALSE(mark->Get<RectTransform>()->ScreenBounds().Overlaps(beside->Get<RectTransform>()->ScreenBounds()));
        // The cell is taken down and a frame is run before the next pass shows another one under
        // the same id.
        shown->Destroy();
        Step();
    }
}

} // namespace Verant::Pomlet
