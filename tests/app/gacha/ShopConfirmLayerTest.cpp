/*
 * Checks the purchase sheet in its three forms: normal gacha, tutorial and lucky bag. Each test
 * opens a sheet, calls the matching Setup, and reads the buttons built for it by the names of
 * their child nodes. The forms differ in who closes the sheet: a normal draw leaves it open for
 * the caller, while the tutorial draw and the lucky bag purchase close it themselves. One test
 * also reads pixels from the rendered screen, since dimming cannot be seen in the node tree.
 */
#include "support/Pixels.h"
#include "support/game/ScreenTest.h"

#include "app/gacha/ShopConfirmLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/billing_enum.pb.h"
#include "enum/gacha_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

// Keeps what the callbacks report in members, which start empty for each test because GoogleTest
// builds a new fixture every time.
class ShopConfirmLayerTest : public ScreenTest {
protected:
    Ref<ShopConfirmLayer> OpenSheet()
    {
        return Open(layers->AddLayerAsync<ShopConfirmLayer>(LayerType::Middle, SubLayerType::ShopConfirmLayer));
    }

    // A gacha with a list price of 120, a current price of 100 and a ten-draw price of 900. The
    // turn types given decide which draw buttons the sheet offers, and a test changes other fields
    // before Setup.
    static ::gacha::DetailInfo Gacha(std::initializer_list<::gacha_enum::TurnType> turnTypes)
    {
        ::gacha::DetailInfo info;
        info.set_gacha_id(7);
        info.set_type(::gacha_enum::ISLAND);
        info.set_origin_price(120);
        info.set_price(100);
        info.set_price_multi(900);
        for (const auto turnType : turnTypes)
            info.add_turn_types(turnType);
        return info;
    }

    std::vector<Ref<ShopConfirmButton>> Buttons(const ShopConfirmLayer& sheet)
    {
        return sheet.GetNode().GetAllInChildren<ShopConfirmButton>();
    }

    // Visible means active together with all parents. A part that does not exist counts as not
    // shown, so a misspelt name would pass a negative check unnoticed.
    static bool Shows(const ShopConfirmButton& button, std::string_view part)
    {
        const Ref<Node> node = button.GetNode().FindDescendant(part);
        return node && node->IsActiveInHierarchy();
    }

    // The part must exist and carry a Text, since neither is checked. It also reads labels that
    // are hidden, so visibility needs Shows.
    static std::string Label(const ShopConfirmButton& button, std::string_view part)
    {
        return button.GetNode().FindDescendant(part)->Get<Text>()->PlainText();
    }

    std::vector<::gacha_enum::TurnType> chosen;
    int tickets = 0;
    int closes = 0;
};

} // namespace

TEST_F(ShopConfirmLayerTest, OffersACoinRowWithTheDividerOnTheSingleDrawAndTheListPriceOfTenDraws)
{
    auto info = Gacha({::gacha_enum::SINGLE, ::gacha_enum::MULTI});
    // Asks for the discount badge. The prices themselves come from the separate fields set in
    // Gacha.
    info.set_discount_rate(10);
    const auto sheet = OpenSheet();
    sheet->Setup(::billing_enum::primary_coin, "夏祭り", info, 2,
                 {this, [this](::gacha_enum::TurnType type) { chosen.push_back(type); }}, {},
                 {this, [this] { ++closes; }});
    Advance(0.5);
    EXPECT_EQ(TextOf("confirmLabel"), "アイランドガチャ");

    const auto buttons = Buttons(*sheet);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(Label(*buttons[0], "turnCountLabel"), "1回");
    EXPECT_TRUE(Shows(*buttons[0], "partitionObject"));
    EXPECT_FALSE(Shows(*buttons[0], "multiGachaRibbonObject"));
    EXPECT_EQ(Label(*buttons[0], "originLabel"), "120");
    EXPECT_EQ(Label(*buttons[0], "discountLable"), "100");
    EXPECT_EQ(Label(*buttons[1], "turnCountLabel"), "10回");
    EXPECT_FALSE(Shows(*buttons[1], "partitionObject"));
    EXPECT_TRUE(Shows(*buttons[1], "multiGachaRibbonObject"));
    // There is no list price for ten draws in the data, so it is derived from the single one: 10 ×
    // 120 = 1200, beside the 900 actually charged.
    EXPECT_EQ(Label(*buttons[1], "originLabel"), "1200");
    EXPECT_EQ(Label(*buttons[1], "discountLable"), "900");
    // The crossed pair of list price and current price takes the place of the plain price label.
    EXPECT_FALSE(Shows(*buttons[1], "priceLabel"));
    EXPECT_TRUE(Shows(*buttons[1], "discountBadge"));
    EXPECT_EQ(Label(*buttons[1], "buttonLabel"), "GP\nでまわす");
    Screenshot("coins");

    // A turn button leaves the sheet open; the caller force-closes it, which tells nobody.
    Tap(*buttons[1]->GetNode().FindDescendant("confirmButton"));
    EXPECT_EQ(chosen, std::vector{::gacha_enum::MULTI});
    EXPECT_TRUE(IsShown("confirmLabel"));
    // A forced removal skips the close callback, so closes must still be 0 after the transition
    // time has passed.
    Await(layers->ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::ShopConfirmLayer}));
    Advance(0.5);
    EXPECT_EQ(closes, 0);
}

TEST_F(ShopConfirmLayerTest, AGachaWithoutTurnTypesOffersOneFreeSingleDrawAndTheTicketRowFirst)
{
    // An empty list of turn types still yields one single draw. With the ticket row switched on
    // that makes two buttons, and the price of 0 makes the draw free even though the list price
    // stays at 120.
    auto info = Gacha({});
    info.set_price(0);
    info.set_use_ticket(true);
    info.set_type(::gacha_enum::MIX);
    const auto sheet = OpenSheet();
    sheet->Setup(::billing_enum::secondary_coin, "夏祭り", info, 2,
                 {this, [this](::gacha_enum::TurnType type) { chosen.push_back(type); }}, {this, [this] { ++tickets; }},
                 {this, [this] { ++closes; }});
    Advance(0.5);
    EXPECT_EQ(TextOf("confirmLabel"), "夏祭りガチャ");

    const auto buttons = Buttons(*sheet);
    ASSERT_EQ(buttons.size(), 2u);
    // The ticket row comes first and costs one ticket.
    EXPECT_EQ(Label(*buttons[0], "turnCountLabel"), "1回");
    EXPECT_EQ(Label(*buttons[0], "priceLabel"), "1枚");
    EXPECT_EQ(Label(*buttons[0], "buttonLabel"), "ガチャチケ\nでまわす");
    EXPECT_FALSE(Shows(*buttons[0], "partitionObject"));
    // Free, so no discount.
    EXPECT_EQ(Label(*buttons[1], "priceLabel"), "0");
    EXPECT_TRUE(Shows(*buttons[1], "freeBadge"));
    EXPECT_FALSE(Shows(*buttons[1], "discountBadge"));
    EXPECT_EQ(Label(*buttons[1], "buttonLabel"), "verera\nでまわす");

    // The ticket row has its own callback and leaves the sheet open, so the draw button can be
    // tapped right after it.
    Tap(*buttons[0]->GetNode().FindDescendant("confirmButton"));
    EXPECT_EQ(tickets, 1);
    Tap(*buttons[1]->GetNode().FindDescendant("confirmButton"));
    EXPECT_EQ(chosen, std::vector{::gacha_enum::SINGLE});
    // Outside Japanese the coin is called dd, as the header calls it, and the theme's name stands apart from the word.
    for (const auto& [language, word] : {std::pair{"en", "dd\nto draw"}, std::pair{"zh-TW", "dd\n來轉"}}) {
        // The texts are chosen when Setup runs, so each language is set first and the button is
        // then set up again.
        LocalizeManager::Instance().SetCurrentLang(language);
        buttons[1]->Setup(::billing_enum::secondary_coin, ::gacha_enum::SINGLE, 0, 0, false, true, false, {}, {});
        EXPECT_EQ(Label(*buttons[1], "buttonLabel"), word) << language;
    }
    for (const auto& [language, title] : {std::pair{"en", "夏祭り Gacha"}, std::pair{"zh-TW", "夏祭り轉蛋"}}) {
        LocalizeManager::Instance().SetCurrentLang(language);
        // Repeats Setup on an open sheet. Its draw callbacks are empty now, but the close callback
        // is passed again because the close button is tapped at the end of the test.
        sheet->Setup(::billing_enum::secondary_coin, "夏祭り", info, 2, {}, {}, {this, [this] { ++closes; }});
        EXPECT_EQ(TextOf("confirmLabel"), title) << language;
    }
    // The manager is a shared instance, so Japanese has to be restored or the later tests would
    // read labels in another language.
    LocalizeManager::Instance().SetCurrentLang("ja");
    EXPECT_TRUE(IsShown("confirmLabel"));

    Tap("closeButton");
    Advance(0.5);
    // One report, although Setup ran three times: a new Setup replaces the close callback and does
    // not add another.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsShown("confirmLabel"));
}

TEST_F(ShopConfirmLayerTest, TheTutorialOffersOnlyTheFreeTenDrawsAndClosesBeforeItReports)
{
    const auto sheet = OpenSheet();
    // Starts as true so that the false expected at the end can only come from the callback having
    // run.
    bool openWhenChosen = true;
    sheet->SetupTutorial(::billing_enum::primary_coin, "はじめて", Gacha({::gacha_enum::SINGLE, ::gacha_enum::MULTI}),
                         0,
                         {this,
                          [&](::gacha_enum::TurnType type) {
                              chosen.push_back(type);
                              // Evaluated while the choice is being reported: a sheet that is
                              // closing has an unfinished transition or is no longer shown.
                              openWhenChosen = sheet->IsTransitionFinished() && IsShown("confirmLabel");
                          }},
                         {});
    Advance(0.5);
    EXPECT_TRUE(IsShown("gray"));
    const auto buttons = Buttons(*sheet);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(Label(*buttons[0], "priceLabel"), "100");
    EXPECT_FALSE(Shows(*buttons[0], "freeBadge"));
    // The ten draws cost 900 in the data but are offered at 0, while the single draw keeps its
    // price of 100 and gets no free badge.
    EXPECT_EQ(Label(*buttons[1], "priceLabel"), "0");
    EXPECT_TRUE(Shows(*buttons[1], "freeBadge"));
    const Vec3 target = buttons[1]->GetNode().WorldPosition();
    // The arrow points at the free ten-draw button's own position, with the depth left out.
    EXPECT_EQ(sheet->TutorialArrowPosition(), Vec2(target.x, target.y));
    Screenshot("tutorial");

    // The grey covers all but the free draw, and what it covers is inert besides.
    EXPECT_FALSE(buttons[0]->GetNode().FindDescendant("confirmButton")->Get<Q7Button>()->IsInteractable());
    EXPECT_FALSE(Find<Q7Button>("closeButton")->IsInteractable());
    // The back key must not offer a way out of the tutorial: nothing is chosen and the sheet
    // stays.
    layers->OnBack();
    Advance(0.5);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(IsShown("confirmLabel"));

    Tap(*buttons[1]->GetNode().FindDescendant("confirmButton"));
    EXPECT_EQ(chosen, std::vector{::gacha_enum::MULTI});
    EXPECT_FALSE(openWhenChosen);
}

// A button's badges stand clear of its count, and in the first run only the free draw stands above the grey: the
// divider after it stays as dim as the other one, where it shone at the row's end like the edge of a further cell.
TEST_F(ShopConfirmLayerTest, TheBadgesClearTheCountAndOnlyTheFreeDrawStandsAboveTheGrey)
{
    const auto sheet = OpenSheet();
    sheet->SetupTutorial(::billing_enum::primary_coin, "はじめて", Gacha({::gacha_enum::SINGLE, ::gacha_enum::MULTI}),
                         0, {}, {});
    Advance(0.5);
    const auto buttons = Buttons(*sheet);
    ASSERT_EQ(buttons.size(), 2u);
    // Screen rectangle of a button's part, the common ground for the layout check and for the
    // pixel lookup below.
    const auto bounds = [](const ShopConfirmButton& button, std::string_view part) {
        return button.GetNode().FindDescendant(part)->Get<RectTransform>()->ScreenBounds();
    };
    // Screen y grows upwards, so a badge stands clear when its lower edge is at least 4 above the
    // top edge of the count.
    const Rect count = bounds(*buttons[1], "turnCountLabel");
    for (const char* badge : {"freeBadge", "multiGachaRibbonObject"})
        EXPECT_GE(bounds(*buttons[1], badge).y, count.Max().y + 4) << badge;

    const Bitmap picture = Screen::Capture();
    // Takes the colour at the middle of a button's divider. The picture's rows run from the top
    // while screen y runs from the bottom, so y = 0 maps to the last row, Height() - 1.
    const auto shade = [&](const ShopConfirmButton& button) {
        const Vec2 middle = bounds(button, "partitionObject").Center();
        return picture.At(static_cast<int>(middle.x), picture.Height() - 1 - static_cast<int>(middle.y));
    };
    const Rgba8 last = shade(*buttons[1]);
    const Rgba8 first = shade(*buttons[0]);
    // The differences of the three colour channels are added up, so being off by 2 in each still
    // passes, while a divider lit above the grey would not.
    EXPECT_LE(std::abs(last.r - first.r) + std::abs(last.g - first.g) + std::abs(last.b - first.b), 6)
        << testing::PrintToString(last) << " beside " << testing::PrintToString(first);
}

TEST_F(ShopConfirmLayerTest, ALuckyBagTellsHowManyMayStillBeBoughtAndItsListPrice)
{
    struct Case {
        int limit;
        int price;
        std::string label;
        bool discount;
    };
    // With a limit of 3 and 1 already bought, 2 remain and the label says so. A limit of 0 means
    // no limit, so that line is left out. The list price of 1000 appears only where the bag costs
    // less.
    for (const Case& bag : {Case{3, 800, "福袋A \nを購入しますか？\n※あと2回購入できます", true},
                            Case{0, 1000, "福袋A \nを購入しますか？", false}}) {
        const auto sheet = OpenSheet();
        int bought = 0;
        // The confirm text uses the second name, the bag's own, and does not show the first.
        sheet->SetupForLuckyBag("ふくぶくろ", "福袋A", bag.price, 1000, bag.limit, 1, {this, [&] { ++bought; }});
        Advance(0.5);
        EXPECT_EQ(TextOf("confirmLabel"), bag.label);
        EXPECT_FALSE(IsShown("subLabel"));
        EXPECT_FALSE(IsShown("gachaTypeIcon"));
        const auto buttons = Buttons(*sheet);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(Shows(*buttons[0], "originLabel"), bag.discount);
        if (bag.discount)
            EXPECT_EQ(Label(*buttons[0], "originLabel"), "1000");
        EXPECT_EQ(Label(*buttons[0], "buttonLabel"), "GP\nで購入する");
        // Unlike a normal draw, buying closes the sheet by itself, which is why each case opens a
        // new one.
        Tap(*buttons[0]->GetNode().FindDescendant("confirmButton"));
        Advance(0.5);
        EXPECT_EQ(bought, 1);
        EXPECT_FALSE(IsShown("confirmLabel"));
    }
}

} // namespace Verant::Pomlet
