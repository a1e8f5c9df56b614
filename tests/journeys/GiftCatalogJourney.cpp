#include "support/game/GameJourney.h"

#include "app/giftcatalog/GiftCatalogLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/ui/widgets/Q7Button.h"
#include "bourse/bourse.client.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "myisland/myisland.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/bourse.pb.h"
#include "sandbox/state/giftbox.pb.h"

#include <algorithm>
#include <string>

namespace Verant::Pomlet {

namespace {

constexpr const char* Wings = "1001-1-036-F";
constexpr const char* PomFruit = "6000-1-001-FR";
constexpr const char* Coconut = "6000-1-002-FR";

/// The gift catalogue of a furnished player, who holds ten bronze, six silver and three gold lot tickets: goods
/// ordered for tickets and sent to the gift box, an entry into a prize draw, and fruits picked for several orders.
class GiftCatalogJourney : public GameJourney {
protected:
    /// Comes in with the sample world's events beside the island, the catalogue's among them.
    void StartWithTheSampleEvents()
    {
        ListSampleEventsBesideTheIsland();
        StartOnTheIsland();
        // The returning gacha's reminder comes first.
        WaitForText("復刻ガチャ開催中！");
        TapText("とじる");
        Advance(1);
    }

    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    void OpenCatalogue()
    {
        if (!IsShown("reloadButton"))
            StartOnTheIsland();
        Hub()->OnScheme("bourse/id=1");
        WaitFor<GiftCatalogLayer>();
        WaitForText("goldCount", "x3");
        Advance(1);
    }

    /// The lot tickets of a grade, which the player holds as goods.
    int Tickets(::score_enum::UserScoreType grade)
    {
        return ServerStock("1500-1-00" + std::to_string(static_cast<int>(grade)) + "-LT");
    }

    /// The pieces of an item that wait for the player in the gift box.
    int Waiting(const std::string& id)
    {
        int pieces = 0;
        sandbox.EditPlayer([&](Sandbox::Player self) {
            for (const auto& gift : self.State<stored::Giftbox>().gifts())
                if (gift.item_id() == id)
                    pieces += gift.qty();
        });
        return pieces;
    }

    /// Opens the bronze fruit selection's order, the question of how many orders on screen.
    void AskForFruits()
    {
        OpenCatalogue();
        Tap("bronzeTab");
        WaitForText("木の実セレクション");
        Tap(*FindAll("detailButton").at(0));
        WaitForText("こちらの賞品と交換しますか？");
        Advance(1);
    }

    void CloseNotice()
    {
        WaitForText("プレゼントボックスにお贈りしました");
        TapText("OK");
        WaitForGone("PopupLayer");
    }
};

} // namespace

// The main road, from the island's event: the gold tab lists the butterfly wings with two exchanges left; two are
// ordered on the stepper, the tickets go, the wings wait in the gift box, and the tab shows the ticket left.
TEST_F(GiftCatalogJourney, GoodsOrderedForTicketsWaitInTheGiftBox)
{
    StartWithTheSampleEvents();
    Tap("eventHeader/button");
    // The catalogue's banner stands where its event stands among the sample world's.
    int events = 0;
    int catalogue = -1;
    sandbox.Edit([&](Sandbox::Context& context) {
        const auto& listed =
            context.World<::myisland::MyIslandReply>("home-screen").event_menu_list().event_menu_list();
        events = listed.size();
        for (int index = 0; index < listed.size(); ++index)
            if (listed[index].tap_path() == "jump/Pot/bourse/id=1")
                catalogue = index;
    });
    ASSERT_GE(catalogue, 0);
    RunUntil([&] { return std::ssize(FindAll("eventHeader/bannerImage")) == events; }, "the event banners");
    Advance(1);
    Tap(*FindAll("eventHeader/bannerImage").at(static_cast<std::size_t>(catalogue)));
    WaitFor<GiftCatalogLayer>();
    WaitForText("goldCount", "x3");
    Advance(1);
    WaitForText("交換制限:");
    WaitForText("2/3");
    Screenshot("gold");
    Tap(*FindAll("detailButton").at(0));
    WaitFor("GiftCatalogConfirmPopupLayer");
    WaitForText("こちらの賞品と交換しますか？");
    WaitForText("unitPriceText", "×1");
    Advance(1);
    // A stepper button that cannot step lies under its cover, which lets the tap through to be refused.
    EXPECT_TRUE(IsShown("decreaseDisableObject"));
    EXPECT_FALSE(IsShown("increaseDisableObject"));
    Tap("increaseButton");
    WaitForText("cntText", "2");
    WaitForText("ticketAmountAfter", "1");
    EXPECT_FALSE(IsShown("decreaseDisableObject"));
    EXPECT_TRUE(IsShown("increaseDisableObject"));
    Tap("increaseButton");
    Advance(0.5);
    WaitForText("cntText", "2");
    EXPECT_EQ(TextOf("cntText"), "2") << "no more than the exchanges left";
    Screenshot("confirm");
    Tap("okButton");
    CloseNotice();
    EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_3), 1);
    EXPECT_EQ(Waiting(Wings), 2);
    const auto order = sandbox.Requests(::bourse::Bourse::ExchangeScoreForProductList).back();
    EXPECT_EQ(order.qty(), 2);
    EXPECT_EQ(order.item_list_size(), 0);
    WaitForText("goldCount", "x1");
    WaitForText("0/3");
    Screenshot("after");

    // The other tabs, by their toggles.
    Tap("silverTab");
    WaitForText("はなかんむり");
    WaitForText("silverCount", "x6");
    Tap("closeButton");
    WaitForGone("GiftCatalogLayer");
}

// A prize draw asks for the conditions first; the entry takes a ticket, sends nothing, and tells of the entry.
TEST_F(GiftCatalogJourney, APrizeDrawIsEnteredOnceTheConditionsAreAgreed)
{
    OpenCatalogue();
    WaitForText("在庫:5");
    Tap(*FindAll("detailButton").at(1));
    WaitForText("こちらの賞品に応募しますか？");
    Advance(1);
    // OK lies under its cover, in the off look with OK's own words, until the conditions are agreed.
    EXPECT_EQ(TextOf("disableButtonText"), "応募する");
    Screenshot("not-agreed");
    Tap("disableButton");
    WaitForText("応募条件に同意してください");
    TapText("OK");
    WaitForGone("PopupLayer");
    Tap("agreeToggle");
    Advance(0.5);
    Screenshot("agreed");
    Tap("okButton");
    WaitFor("GiftCatalogResultPopupLayer");
    WaitForText("応募を受け付けました");
    Advance(1);
    Screenshot("entered");
    EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_3), 2);
    Tap("GiftCatalogResultPopupLayer/okButton");
    WaitForText("在庫:4");
}

// Three orders of the fruit selection: the selection asks for three picks, two pom fruit and a coconut, the popup
// sums them up, and the fruits wait in the gift box, five for each pick.
TEST_F(GiftCatalogJourney, FruitsPickedForSeveralOrdersAreSentTogether)
{
    AskForFruits();
    Tap("increaseButton");
    Tap("increaseButton");
    WaitForText("cntText", "3");
    Tap("okButton");
    WaitFor("FruitMultiSelectionLayer");
    WaitForText("limitCountMaxText", "3");
    Advance(1);
    EXPECT_FALSE(Find<Q7Button>("generateButton")->IsInteractable());
    const auto cells = FindAll("selectButton");
    ASSERT_GE(cells.size(), 2U);
    Tap(*cells.at(0));
    WaitForText("limitCountText", "1");
    Tap(*cells.at(0));
    WaitForText("limitCountText", "2");
    Tap(*cells.at(1));
    WaitForText("limitCountText", "3");
    Screenshot("picked");
    Tap("generateButton");
    WaitFor("FruitMultiSelectionConfirmPopupLayer");
    Advance(1);
    Screenshot("summed");
    // The list of the fruit to give is as tall as its two rows, with no empty paper below them.
    const std::vector<Ref<Node>> rows = FindAll("FruitMultiSelectionConfirmPopupLayer/bgButton");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_LT(Find("FruitMultiSelectionConfirmPopupLayer/listLayout")->Get<RectTransform>()->Height(),
              2.5F * rows.front()->Get<RectTransform>()->Height());
    const int pom = Waiting(PomFruit);
    Tap("FruitMultiSelectionConfirmPopupLayer/okButton");
    CloseNotice();
    const auto order = sandbox.Requests(::bourse::Bourse::ExchangeScoreForProductList).back();
    EXPECT_EQ(order.qty(), 3);
    EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_1), 4);
    EXPECT_EQ(Waiting(PomFruit) + Waiting(Coconut) - pom, 15);
}

// A fruit on offer that the game's item master does not know yet is listed among the picks to confirm, by its id:
// what goes in the exchange is all shown before it goes.
TEST_F(GiftCatalogJourney, EveryFruitPickedIsListedBeforeTheExchangeEvenOneTheGameDoesNotKnow)
{
    constexpr const char* Unknown = "6000-1-999-FR";
    ::bourse::FruitSelectionResponse offer;
    for (const char* id : {PomFruit, Unknown}) {
        auto& fruit = *offer.add_fruit_list();
        fruit.set_item_id(id);
        fruit.set_amount(1);
    }
    sandbox.Inject(::bourse::Bourse::GetFruitSelection, Sandbox::Fault::Reply(offer));
    AskForFruits();
    Tap("increaseButton");
    WaitForText("cntText", "2");
    Tap("okButton");
    WaitForText("limitCountMaxText", "2");
    Advance(1);
    const auto cells = FindAll("selectButton");
    ASSERT_EQ(cells.size(), 2U);
    Tap(*cells.at(0));
    Tap(*cells.at(1));
    WaitForText("limitCountText", "2");
    Tap("generateButton");
    WaitFor("FruitMultiSelectionConfirmPopupLayer");
    Advance(1);
    WaitForText(std::string(Unknown) + " x1");
    EXPECT_EQ(FindAll("FruitMultiSelectionConfirmPopupLayer/bgButton").size(), 2U);
    Tap("FruitMultiSelectionConfirmPopupLayer/cancelButton");
    WaitForGone("FruitMultiSelectionConfirmPopupLayer");
    EXPECT_TRUE(sandbox.Requests(::bourse::Bourse::ExchangeScoreForProductList).empty());
}

// The fruits on offer come in the order and of the kind the player chooses, the choice read as it is shown: a kind
// that is on reads on its honey as a bold label must (a contrast of 3 or more).
TEST_F(GiftCatalogJourney, TheFruitsOnOfferFollowTheChosenOrderAndKind)
{
    AskForFruits();
    Tap("okButton");
    WaitFor("FruitSelectionLayer");
    Advance(1);
    ASSERT_EQ(FindAll("selectButton").size(), 2U) << "both kinds at first";
    Tap("sortButton");
    WaitFor("FruitSelectionFilterPopupLayer");
    Advance(1);
    Tap("sortStockDesc");
    Tap("filterToggle");
    Tap("dozodozazToggle");
    Advance(0.5);
    Screenshot("colour-medicine-only");
    const Ref<Node> kind = Find("radidivivToggle");
    const Ref<Node> chosenFill = *std::ranges::find_if(
        kind->Children(), [](const Ref<Node>& child) { return child->Get<Panel>() && child->IsActiveInHierarchy(); });
    EXPECT_GE(ContrastRatio(kind->GetInChildren<Text>()->GetColor(), chosenFill->Get<Panel>()->Fill()), 3);
    const int asked = sandbox.CallCount(::bourse::Bourse::GetFruitSelection);
    Tap("confirmButton");
    RunUntil([&] { return sandbox.CallCount(::bourse::Bourse::GetFruitSelection) > asked; }, "the fruits asked again");
    const auto request = sandbox.Requests(::bourse::Bourse::GetFruitSelection).back();
    EXPECT_EQ(request.fruit_order(), ::bourse_enum::FRUIT_ORDER_AMOUNT);
    EXPECT_EQ(request.order_type(), ::common_enum::DESCENDING);
    EXPECT_TRUE(request.is_radidiviv());
    EXPECT_FALSE(request.is_dozodozaz());
    RunUntil([&] { return FindAll("selectButton").size() == 1; }, "only the colour medicine's fruit");
}

// A fruit chosen from the island's link to the fruits is ordered with OK whatever the tickets held: a player short
// of them is told so by the server, and neither a ticket nor a fruit moves.
TEST_F(GiftCatalogJourney, AFruitChosenFromTheLinkIsOrderedAndTheServerRefusesItWithoutTheTickets)
{
    StartOnTheIsland();
    SetServerStock("1500-1-001-LT", 1); // the bronze fruits cost two
    Hub()->OnScheme("recipe/bourseId=1/openfruits");
    WaitFor("RecipeListLayer");
    Advance(1);
    PressBack();
    WaitFor("FruitSelectionLayer");
    Advance(1);
    Tap(*FindAll("selectButton").at(0));
    WaitForText("こちらの木の実と交換しますか？");
    Advance(1);
    EXPECT_FALSE(IsShown("disableButton")) << "a chosen fruit's order stands open";
    Screenshot("fruit-short-of-tickets");
    const int fruits = Waiting(PomFruit);
    Tap("okButton");
    RunUntil([&] { return sandbox.CallCount(::bourse::Bourse::ExchangeScoreForProductList) == 1; }, "the order");
    WaitForText("くじチケットが不足しています");
    Advance(1);
    Screenshot("refused");
    EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_1), 1);
    EXPECT_EQ(Waiting(PomFruit), fruits);
}

// An order that fails, drops or loses its answer after the server acted spends each ticket once, for wings that
// wait in the box, or not at all.
TEST_F(GiftCatalogJourney, AFailedOrderNeitherMakesNorLosesATicketOrAGift)
{
    OpenCatalogue();
    const int together = Tickets(::score_enum::GACHA_LOT_GRADE_3) + Waiting(Wings);
    for (const Sandbox::Fault& fault :
         {Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"), Sandbox::Fault::Drop(),
          Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()}) {
        if (!IsShown("GiftCatalogLayer"))
            OpenCatalogue();
        sandbox.Inject(::bourse::Bourse::ExchangeScoreForProductList, fault);
        Tap(*FindAll("detailButton").at(0));
        WaitFor("GiftCatalogConfirmPopupLayer");
        Advance(1);
        Tap("okButton");
        RunUntil(
            [&] {
                if (IsShown("okButton"))
                    Tap("okButton");
                return !IsShown("GiftCatalogConfirmPopupLayer") && !IsShown("okButton") && !IsSettling();
            },
            "the order's end");
        sandbox.ClearFaults();
        HomeAgainFromTheTitle();
        Advance(1);
        EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_3) + Waiting(Wings), together);
    }
    EXPECT_EQ(Waiting(Wings), 1) << "the lost answer's repeat was answered from the first: one order, not two";
}

} // namespace Verant::Pomlet
