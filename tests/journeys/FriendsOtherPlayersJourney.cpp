#include "support/game/FriendsGameJourney.h"

#include "block/block.client.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "friend/friend.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/friend.pb.h"
#include "support/game/SecondPlayer.h"

#include <algorithm>
#include <string>

namespace Verant::Pomlet {

namespace {

/// The friend list while other players ask, answer, withdraw, end a friendship and block, over the protocol.
class FriendsOtherPlayersJourney : public FriendsGameJourney {};

} // namespace

// Haru, another player, asks the player to be friends: the request waits on the received tab with his words, and
// accepting it makes the two friends.
TEST_F(FriendsOtherPlayersJourney, ARequestFromAnotherPlayerIsAcceptedFromTheReceivedTab)
{
    SecondPlayer haru(*this, sandbox, "keeper");
    const std::string player = OpenHarusRequest(haru, "0", "Hello from the busy isle! {0}");
    WaitForText("Hello from the busy isle! {0}");
    Advance(1);
    Screenshot("answer");
    Tap("FriendAcceptingPopupLayer/yesButton");
    WaitForText("フレンド申請を承認しました");
    WaitForGone("acceptingButton");
    const auto friends = haru.State<stored::Friends>();
    EXPECT_EQ(std::ranges::count(friends.mycodes(), player), 1);
    Tap("friendTab");
    WaitForText("ハル");
}

// A request that Haru withdraws while the player's received tab still shows it cannot be answered: the server's words
// say so, and the tab comes again from the server without it, rather than offer it for ever. So does the sent tab for
// a request that Kumo answered meanwhile.
TEST_F(FriendsOtherPlayersJourney, ARequestWithdrawnOrAnsweredMeanwhileLeavesItsTabOnceTheServerSaysSo)
{
    SecondPlayer haru(*this, sandbox, "keeper");
    const std::string player = AskedBy(haru);
    OpenFriendList();
    Tap("acceptingTab");
    WaitForText("ハル");
    Advance(1);
    ::common::MycodeRequest toPlayer;
    toPlayer.set_mycode(player);
    haru.Send(::friend_::FriendClient(haru.Invoker()).RequestCancel(toPlayer));
    const int lists = sandbox.CallCount(::friend_::Friend::GetIncomingRequestList);
    Tap("acceptingButton");
    WaitForText("このフレンド申請はもうありません");
    RunUntil([&] { return sandbox.CallCount(::friend_::Friend::GetIncomingRequestList) > lists; }, "the tab again");
    TapText("OK");
    WaitForGone("acceptingButton");
    EXPECT_FALSE(ShowsText("ハル"));
    EXPECT_FALSE(IsShown("FriendAcceptingPopupLayer"));
    Screenshot("withdrawn");

    // The player's own request, which Haru accepted while the sent tab showed it, cannot be withdrawn.
    CloseFriendList();
    FindPlayerByCode(haru.Mycode(), "ハル");
    Advance(1);
    Tap("requestButton");
    WaitFor("FriendRequestPopupLayer");
    Advance(1);
    Tap("yesButton");
    WaitForText("フレンド申請しました");
    Advance(1);
    Tap("applyingTab");
    WaitFor("cancelButton");
    Advance(1);
    haru.Send(::friend_::FriendClient(haru.Invoker()).Accept(toPlayer));
    Tap("cancelButton");
    WaitForText("このフレンド申請はもうありません");
    TapText("OK");
    WaitForGone("cancelButton");
    Tap("friendTab");
    WaitForText("ハル");
}

// Haru's own words, as long as a request's may be, with a line break and a word longer than the popup is wide, show
// whole and as typed: every line of them, none cut short.
TEST_F(FriendsOtherPlayersJourney, ARequestsLongWordsShowWholeAndAsTypedWhenAnswered)
{
    SecondPlayer haru(*this, sandbox, "keeper");
    const std::string words = "<b>{0}</b> {{a|b|c}}\n" + std::string(60, 'W') + "\n" + std::string(100, 'i');
    OpenHarusRequest(haru, "0", words);
    WaitForText("FriendAcceptingPopupLayer/applicationText", words);
    Advance(1);
    Screenshot("long-words");
    const Ref<Text> shown = Find("FriendAcceptingPopupLayer/applicationText")->Get<Text>();
    EXPECT_EQ(shown->PlainText(), words);
    EXPECT_FALSE(shown->Overflows());
    EXPECT_GE(shown->LineCount(), 4) << "the line breaks stand and the long word wraps";
    const float width = RectTransform::Of(shown->GetNode())->Width();
    for (const TextLayout::Line& line : shown->Layout().Lines())
        EXPECT_LE(line.right, width + 0.5F) << "a line runs out of the popup";
}

// A request sent with one of the ready-made messages shows that message when it is answered.
TEST_F(FriendsOtherPlayersJourney, ARequestWithAReadyMadeMessageShowsItWhenAnswered)
{
    SecondPlayer haru(*this, sandbox, "keeper");
    OpenHarusRequest(haru, "1");
    WaitForText("FriendAcceptingPopupLayer/applicationText", "なかよくしてね！");
    Advance(1);
    Screenshot("ready-made");
}

// What the list shows is what the server holds: a friend who ends the friendship while the list shows her is gone
// once a present to her is refused, and one who blocks the player is gone when the list opens again, though its page
// was still held in memory; and the blocker is no one to be found by ID either, so that nothing of theirs reaches the
// player blocked.
TEST_F(FriendsOtherPlayersJourney, AFriendWhoEndsTheFriendshipOrBlocksThePlayerLeavesTheList)
{
    std::string player;
    sandbox.EditPlayer([&](Sandbox::Player self) { player = self.Mycode(); });
    ::common::MycodeRequest toPlayer;
    toPlayer.set_mycode(player);
    OpenFriendList();
    WaitForText("friendCountText", "フレンド : 2/300人");
    WaitForText("ソラ");
    // Sora ends the friendship while the list shows her: a present to her is refused and she leaves the list.
    SecondPlayer sora(*this, sandbox, "sora");
    sora.Send(::friend_::FriendClient(sora.Invoker()).Delete(toPlayer));
    Tap("sendButton[0]");
    WaitForText("フレンドにだけ送れます");
    TapText("OK");
    WaitForText("friendCountText", "フレンド : 1/300人");
    WaitForText("ミミ");
    EXPECT_FALSE(ShowsText("ソラ"));
    CloseFriendList();
    OpenFriendList();
    WaitForText("friendCountText", "フレンド : 1/300人");
    EXPECT_FALSE(ShowsText("ソラ"));
    CloseFriendList();

    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Send(::block::BlockClient(mimi.Invoker()).Block(toPlayer));
    OpenFriendList();
    WaitForText("friendCountText", "フレンド : 0/300人");
    EXPECT_FALSE(ShowsText("ミミ"));
    Screenshot("left");
    Tap("searchTab");
    WaitForText("おすすめ");
    Advance(1);
    EXPECT_FALSE(ShowsText("ミミ"));
    Tap("mycodeTypeToggles");
    Advance(0.5);
    const int searches = sandbox.CallCount(::friend_::Friend::GetUserList);
    Search("searchInputField", "MIMI0001");
    RunUntil([&] { return sandbox.CallCount(::friend_::Friend::GetUserList) > searches; }, "the search's call");
    Advance(1);
    EXPECT_FALSE(ShowsText("ミミ"));
    Screenshot("not-found");
}

// Mimi blocks the player while the player has her profile open from the list: the player's next tap on what would
// reach her (a visit, her shop) is answered with the one wording of a block, that she cannot be found, her profile
// closes as a gone player's does, and the list and its count leave her out without being opened again.
TEST_F(FriendsOtherPlayersJourney, AProfileWhosePlayerBlocksThePlayerGoesAtTheNextTapAndTheListLeavesHerOut)
{
    for (const char* act : {"ProfileLayer/buttonVisit", "ProfileLayer/myShopVisitButton"}) {
        SCOPED_TRACE(act);
        ::common::MycodeRequest toPlayer;
        sandbox.EditPlayer([&](Sandbox::Player self) { toPlayer.set_mycode(self.Mycode()); });
        OpenFriendList();
        WaitForText("ミミ");
        const std::string count = TextOf("friendCountText");
        // Her friendship begins anew after each round, and her row moves with her friend points.
        Tap(TextOf("nickname[0]") == "ミミ" ? "profileButton[0]" : "profileButton[1]");
        WaitForText("homName", "ミミ");
        Advance(1);
        SecondPlayer mimi(*this, sandbox, "mimi");
        mimi.Send(::block::BlockClient(mimi.Invoker()).Block(toPlayer));

        Tap(act);
        WaitForText("このユーザーは見つかりません");
        EXPECT_FALSE(ShowsText("おでかけできる島が見つかりませんでした"))
            << "the one wording of a block, no other reason";
        TapText("OK");
        WaitForGone("ProfileLayer");
        RunUntil([&] { return TextOf("friendCountText") != count; }, "the count without her");
        EXPECT_FALSE(ShowsText("ミミ"));
        Advance(1);
        Screenshot("gone");
        mimi.Send(::block::BlockClient(mimi.Invoker()).Unblock(toPlayer));
        CloseFriendList();
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(toPlayer.mycode()),
                                           context.PlayerByMycode("MIMI0001"), context.Now());
        });
    }
}

} // namespace Verant::Pomlet
