/*
 * Gives players names, comments and messages full of tags and brace patterns, and checks that the
 * game shows them character for character instead of reading them as markup or as places to fill.
 * In most tests another player changes the server's data through requests of his or her own, and
 * then the player's game is driven to a screen, where the literal text is awaited and sometimes
 * measured. The change has to reach the server before the screen that shows it is opened, so each
 * test makes it first. Three fixtures share one name: a friend's on home screens, another player's
 * in the park, and the player's own at the gacha.
 */
#include "support/game/FriendTradeJourney.h"
#include "support/game/ParkGameJourney.h"
#include "support/game/ParkRoomGuest.h"
#include "support/game/ShopGameJourney.h"

#include "app/core/MainMenuType.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/myshop/screens/MyShopReceiptLayer.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/ui/OthersText.h"
#include "bbs/bbs.client.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "myshop/myshop.client.h"
#include "present/present.client.h"
#include "profile/profile.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "trade/trade.client.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// A name that a player may choose: tags, and a place of a pattern. Each screen shows it as typed.
constexpr const char* MarkedName = "<b>Bo{0}</b>";
// One id serves three uses that must agree: Ben's stock, his shop listing, and the name of the
// node that the player taps in the shop.
constexpr const char* Undershirt = "1001-1-022-F";

// Sends the edit over that player's own connection, so the game under test learns the name from
// the server and not from anything set inside it.
void Rename(SecondPlayer& player, const std::string& name)
{
    ::profile::ProfileEditRequest edit;
    edit.set_hom_name(name);
    player.Send(::profile::ProfileClient(player.Invoker()).Edit(edit));
}

/// Ben, the player's friend, takes that name on his own device; the player meets it on every screen that names him.
class PlayersNameJourney : public FriendTradeJourney {
protected:
    // The base goes first, because ben comes from it and is dereferenced right after. Renaming
    // here means that every test of this fixture starts with the server already holding the marked
    // name.
    void SetUp() override
    {
        FriendTradeJourney::SetUp();
        Rename(*ben, MarkedName);
    }

    // Waits for the home scene, so that tests can open a menu with a direct OnMenuButton call. The
    // player must be at home by then, or on the way there.
    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    /// The button of that name in the row of a list that names Ben.
    Ref<Node> InBensRow(std::string_view button)
    {
        for (const Ref<Node>& found : FindAll(button))
            for (Ref<Node> row = found->Parent(); row; row = row->Parent())
                if (std::ranges::any_of(row->GetAllInChildren<Text>(), [](const Ref<Text>& text) {
                        // GetText is compared with what OthersText makes of the name, not with the
                        // typed name itself. The checks that use PlainText compare with the typed
                        // words directly.
                        return text->GetText() == OthersText(MarkedName);
                    }))
                    return found;
        // Null when nothing matches, so callers assert on the result before they dereference it.
        return nullptr;
    }

    /// Ben puts an undershirt of his own on sale, for a price within the player's GP.
    void OpenBensShop()
    {
        // The stock is written straight into Ben's state, and before the listing is sent, so that
        // the one piece offered below is one he holds.
        ben->Edit([](Sandbox::Player self) {
            auto& item = *self.State<stored::Inventory>().add_items();
            item.set_id(Undershirt);
            item.set_stock(1);
        });
        ::myshop::UpsertProductParam listing;
        auto& product = *listing.add_products();
        product.set_item_id(Undershirt);
        product.set_price(100);
        product.set_qty(1);
        ben->Send(::myshop::MyShopClient(ben->Invoker()).UpsertProduct(listing));
    }

    // Starts from the home screen. It returns only once Ben's name is on show, so InBensRow can be
    // called right after it.
    void OpenFriendList()
    {
        Tap("visitToggle");
        WaitFor("friendListButton");
        Advance(0.5);
        Tap("friendListButton");
        WaitForText(MarkedName);
        Advance(1);
    }

    /// Goes to Ben's island by his row of the friend list.
    void VisitBensIsland()
    {
        OpenFriendList();
        const Ref<Node> visit = InBensRow("visitButton");
        // A fatal assertion leaves only this helper, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(visit);
        Tap(*visit);
        WaitForGone("FriendListLayer");
        WaitForVisitedIsland();
    }

    /// Ben writes a comment on the player's board.
    void BenWritesOnTheBoard(const std::string& comment)
    {
        ::bbs::BbsRequestParam board;
        board.mutable_mycode_request()->set_mycode(player);
        ::bbs::BbsClient bbs(ben->Invoker());
        ::bbs::WriteCommentParam write;
        // A comment is addressed to a thread, so Ben first asks for the player's board and takes
        // the id of its first thread. This relies on the board having at least one.
        write.set_thread_id(ben->Send(bbs.GetBbs(board))->thread_infos(0).thread_id());
        write.set_comment(comment);
        ben->Send(bbs.WriteComment(write));
    }
};

} // namespace

TEST_F(PlayersNameJourney, TheFriendsNameShowsAsTypedInTheListAndOnHisProfile)
{
    OpenFriendList();
    Screenshot("friend-list");
    // Every name of the list is drawn at one size, a name of twelve characters as large as Mimi's short one.
    std::vector<float> sizes;
    // Takes the size from the finished layout, so a name that was shrunk to fit would show up as a
    // smaller number.
    for (const Ref<Node>& name : FindAll("nickname"))
        sizes.push_back(name->Get<Text>()->Layout().FontSize());
    // With a single name the smallest and largest size would be equal whatever happened, and with
    // none std::ranges::min has no defined result.
    ASSERT_GE(sizes.size(), 2U);
    EXPECT_EQ(std::ranges::min(sizes), std::ranges::max(sizes));
    const Ref<Node> profile = InBensRow("profileButton");
    ASSERT_TRUE(profile);
    Tap(*profile);
    WaitFor("ProfileLayer");
    WaitForText(MarkedName);
    Advance(1);
    Screenshot("profile");
}

TEST_F(PlayersNameJourney, TheFriendsCommentWithTagsBracesALineBreakAndALongWordShowsAsTypedOnHisProfile)
{
    const std::string longWord(40, 'W');
    // The {{a|b|c}} group has the form in which server messages carry one text per language, so a
    // screen that resolved it would show a single part. The forty W's offer no space to break at.
    const std::string typed = "<i>{0}</i> {{a|b|c}}\n" + longWord;
    ::profile::ProfileEditRequest edit;
    // Repeats the name from SetUp, because the friend list helpers find Ben by it.
    edit.set_hom_name(MarkedName);
    edit.set_hom_comment(typed);
    ben->Send(::profile::ProfileClient(ben->Invoker()).Edit(edit));
    OpenFriendList();
    const Ref<Node> profile = InBensRow("profileButton");
    ASSERT_TRUE(profile);
    Tap(*profile);
    WaitFor("ProfileLayer");
    WaitForText("homComment", typed);
    Advance(1);
    Screenshot("profile-comment");
    const Ref<Text> shown = Find("homComment")->Get<Text>();
    EXPECT_FALSE(shown->Overflows());
    // Each line's right edge is held against the width of the text's own node. The half unit of
    // slack absorbs float rounding: at a width of 300, an edge at 300.4 passes and one at 300.6
    // fails.
    const float width = RectTransform::Of(shown->GetNode())->Width();
    for (const TextLayout::Line& line : shown->Layout().Lines())
        EXPECT_LE(line.right, width + 0.5F) << "a line runs out of the comment's well";
    // The typed break alone accounts for two lines. Wrapping of the long word can only add to
    // that, hence a lower bound and not an exact count.
    EXPECT_GE(shown->LineCount(), 2) << "the line break stands";
}

// On Ben's island the header names him, his shop carries his name with the word for shop, and what the player buys
// there waits in the gift box under that name, as typed.
TEST_F(PlayersNameJourney, TheFriendsNameShowsAsTypedOnHisIslandHisShopAndInThePresentBox)
{
    OpenBensShop();

    // Stops the test if the visit failed; otherwise the steps below would run on the wrong screen.
    ASSERT_NO_FATAL_FAILURE(VisitBensIsland());
    WaitForText(MarkedName);
    Screenshot("island-header");

    Tap("myShopButton");
    WaitFor<MyShopLayer>();
    // The expected text is <b>Bo{0}</b>のお店. If the joined words went through formatting once more,
    // the name's own {0} would be replaced and this wait would fail.
    const std::string shopName = std::string(MarkedName) + "のお店";
    WaitForText(shopName);
    Advance(2);
    Screenshot("shop");
    Tap(Undershirt);
    WaitFor("buyButton");
    Tap("buyButton");
    WaitFor<MyShopItemConfirmLayer>();
    Tap("yesButton");
    WaitForText("商品を購入しました");
    WaitFor<MyShopReceiptLayer>();
    // The part before the slash limits the search to that layer. The receipt is closed before the
    // shop.
    Tap("MyShopReceiptLayer/okButton");
    WaitForGone("MyShopReceiptLayer");
    Tap("MyShopLayer/closeButton");
    WaitForGone("MyShopLayer");
    WaitForVisitedIsland();
    // The gift box is opened from the home scene further down, so the player has to leave Ben's
    // island first.
    Tap("backButton");
    WaitForGone("careFreeButton");
    WaitForHome();
    Advance(1);

    // A present of Ben's own waits beside the purchase, under his name.
    ::present::SendPresentRequest present;
    present.set_mycode(player);
    auto& apple = *present.add_item_list();
    apple.set_id("8000-1-001-FO");
    apple.set_cnt(1);
    present.set_price(10);
    present.set_message("{0}<b>!</b>");
    // Id "0" marks words of the sender's own, which travel in message. A fixed message goes by
    // another id, such as "1", with message left empty.
    present.set_ap_message_id("0");
    ben->Send(::present::PresentClient(ben->Invoker()).SendPresent(present));
    Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitFor<GiftboxListLayer>();
    WaitForText(shopName);
    WaitForText(MarkedName);
    WaitForText("{0}<b>!</b>");
    Advance(1);
    Screenshot("present-box");
}

// The list of the friends whose shops are open, reached from his shop, names his shop as typed.
TEST_F(PlayersNameJourney, TheFriendsShopShowsAsTypedInTheListOfOpenShops)
{
    OpenBensShop();

    ASSERT_NO_FATAL_FAILURE(VisitBensIsland());
    Tap("myShopButton");
    WaitFor<MyShopLayer>();
    Advance(1);
    Tap("listButton");
    const Ref<Node> list = Find("FriendListLayer");
    // Ben's shop screen carries the same words, so waiting for the text alone could be satisfied
    // there. The search below stays inside the list and accepts only nodes named shopName.
    const std::string shown = OthersText(std::string(MarkedName) + "のお店");
    RunUntil(
        [&] {
            return std::ranges::any_of(list->GetAllInChildren<Text>(), [&](const Ref<Text>& text) {
                return text->GetNode().Name() == "shopName" && text->GetText() == shown;
            });
        },
        "his shop's name as typed");
    Advance(1);
    Screenshot("open-shops");
    const Ref<Node> shop = InBensRow("visitButton");
    ASSERT_TRUE(shop);
    EXPECT_FALSE(BoundsOf("sortSelectButton").Overlaps(RectTransform::Of(*shop)->ScreenBounds()))
        << "the bar of the count and the order stands over the list, clear of its rows";
}

TEST_F(PlayersNameJourney, TheFriendsNameShowsAsTypedOnTheBoardAndOnHisTrade)
{
    // Written before the board is opened, so the comment is already there when the board loads.
    BenWritesOnTheBoard("やあ");
    OpenOwnBoard();
    WaitForText(MarkedName);
    Advance(1);
    Screenshot("board");
    PressBack();
    WaitForGone("BbsPageLayer");
    WaitForHome();

    ::trade::TradeRequestParam offer;
    offer.set_mycode(player);
    offer.set_message("どう？");
    auto& item = *offer.add_item_list();
    item.set_item_id("8000-1-002-FO");
    item.set_qty(2);
    offer.set_commission_total(20);
    ben->Send(::trade::TradeClient(ben->Invoker()).SendTradeRequest(offer));
    Hub()->OnMenuButton(Pot::MainMenuType::Trade);
    // The trade menu opens the same layer type as the gift box menu, so this wait alone does not
    // tell the two apart.
    WaitFor<GiftboxListLayer>();
    WaitForText(MarkedName);
    Advance(1);
    Screenshot("trades");
    Tap("confirmationButton");
    WaitFor<TradeConfirmLayer>();
    WaitForText(MarkedName);
    Advance(1);
    Screenshot("trade");
}

TEST_F(PlayersNameJourney, AFriendsCommentWithTagsBracesALineBreakAndALongWordShowsAsTypedWithinItsRow)
{
    const std::string longWord(90, 'W');
    const std::string typed = "<color=red>{0}</color> {{やあ|Hi|嗨}} [b]\n" + longWord;
    BenWritesOnTheBoard(typed);
    OpenOwnBoard();
    // Waits for the first typed line only; the full text, break and long word included, is
    // compared further down.
    WaitForText("<color=red>{0}</color> {{やあ|Hi|嗨}} [b]");
    Advance(1);
    Screenshot("board-comment");

    Ref<Text> shown;
    // Looks for the message that holds all ninety W's in a row. If the word were cut or had
    // characters put into it, nothing would match and shown would stay null.
    for (const Ref<Node>& message : FindAll("message"))
        if (const Ref<Text> text = message->Get<Text>(); text && text->PlainText().find(longWord) != std::string::npos)
            shown = text;
    ASSERT_TRUE(shown) << "the long word is shown whole";
    EXPECT_EQ(shown->PlainText(), typed);
    EXPECT_FALSE(shown->Overflows());
    const float width = RectTransform::Of(shown->GetNode())->Width();
    for (const TextLayout::Line& line : shown->Layout().Lines())
        EXPECT_LE(line.right, width + 0.5F) << "a line runs out of the comment's bubble";
    // The typed break gives two lines, so a third appears only if something wraps as well.
    EXPECT_GE(shown->LineCount(), 3) << "the line break stands, and the long word wraps";
}

/// Mimi, in the park beside the player, under a name of her own choosing.
class PlayersNameParkJourney : public ParkGameJourney {};

TEST_F(PlayersNameParkJourney, AnotherPlayersNameShowsAsTypedInTheRoomsLog)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    Park::ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    // Comes before she speaks, so that her line is logged under the new name.
    Rename(mimi.Player(), MarkedName);
    mimi.Say("<b>やっほー</b>");
    const Ref<Park::ParkChatLogHandler> log = room.GetParkChatLogHandler();
    // The null check runs first, so SwitchLogLayer is called only on a handler that exists; a
    // false result from it ends the test too.
    ASSERT_TRUE(log && log->SwitchLogLayer());
    WaitForText(MarkedName);
    WaitForText("<b>やっほー</b>");
    Advance(0.5);
    Screenshot("log");
}

TEST_F(PlayersNameParkJourney, AnotherPlayersLineWithTagsAndALongWordShowsAsTypedWithinItsBalloon)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    Park::ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.StandAt({30, 26, 0}, {34, 27, 0});
    RunUntil(
        [&] {
            // Looked up afresh on every poll, since it is null until Mimi has joined. Her line
            // waits for this because the balloon is reached through her avatar.
            const Ref<Park::ParkPlayer> player = room.Players().Get(mimi.Player().Mycode());
            return player && player->Ready() && room.Players().IsSelfReady();
        },
        "Mimi in the room");
    // As long as a line can be: a tag, and a word that the balloon's width cannot hold.
    const std::string line = "<b>" + std::string(17, 'W');
    // Twenty characters: three for the tag, which is left unclosed on purpose of the check, and
    // seventeen W's.
    mimi.Say(line);
    // Walks from player to avatar to balloon on each call and gives null where a link is missing
    // or the balloon is inactive. That makes it usable as a polling condition at any moment.
    const auto balloonText = [&]() -> Ref<Text> {
        const Ref<Park::ParkPlayer> player = room.Players().Get(mimi.Player().Mycode());
        const Ref<Park::ParkHom> diz = player ? player->Diz() : nullptr;
        if (!diz || !diz->MessageBalloon() || !diz->MessageBalloon()->IsActive())
            return nullptr;
        return diz->MessageBalloon()->GetNode().FindDescendant("messageText")->Get<Text>();
    };
    RunUntil([&] { return balloonText() && balloonText()->PlainText() == line; },
             "Mimi's words over her avatar, as typed");
    Advance(1); // The balloon pops up.
    Screenshot("balloon");
    // Fetched again after the pop-up and used without a null check, so it counts on the balloon
    // still being up a second later.
    const Ref<Text> shown = balloonText();
    EXPECT_FALSE(shown->Overflows());
    const float width = RectTransform::Of(shown->GetNode())->Width();
    for (const TextLayout::Line& each : shown->Layout().Lines())
        EXPECT_LE(each.right, width + 0.5F) << "a line runs out of the balloon";
}

/// The player under a name with tags and a place of a pattern, at the gacha.
class PlayersNameShopJourney : public ShopGameJourney {};

TEST_F(PlayersNameShopJourney, TheOwnNameShowsAsTypedOnTheGachaReceipt)
{
    // No request is sent here: the name is written into the sandbox's world before the game
    // starts, so the player has it from the first profile load.
    sandbox.Edit(
        [](Sandbox::Context& context) { context.EditWorld<stored::Profile>("new-player").set_hom_name(MarkedName); });
    StartOnTheIsland();
    EnterShop();
    OpenMeadow();
    DrawOnceForGp();
    WaitForText("GachaAnimLayer/nameText", MarkedName);
    Screenshot("receipt");
}

} // namespace Verant::Pomlet
