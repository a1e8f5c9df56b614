#include "support/game/FriendsGameJourney.h"

#include "app/ui/widgets/Q7Image.h"
#include "support/RecordingDevice.h"
#include "support/game/SecondPlayer.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendAcceptingPopupLayer.h"
#include "app/friend/FriendListLayer.h"
#include "app/friend/FriendTreeListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/profile/ProfileFooter.h"
#include "app/profile/ProfileLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "block/block.client.h"
#include "engine/core/FrameLoop.h"
#include "engine/device/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/HitTest.h"
#include "enum/friend_enum.pb.h"
#include "friend/friend.client.h"
#include "friend/tag.client.h"
#include "island/visitor.client.h"
#include "notice/notice.client.h"
#include "present/coin_present.client.h"
#include "profile/profile.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "tree/tree.client.h"
#include "user/user_setting.pb.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace Verant::Pomlet {

namespace {

using namespace ::friend_enum;
using namespace std::chrono_literals;

/// The friend list, opened from the island's visit menu.
class FriendsJourney : public FriendsGameJourney {};

} // namespace

// The friends come in the stored order with their counts; a stored order and filter go with the request and show on
// the sort bar; a search among the friends narrows the list and an empty one brings it back.
TEST_F(FriendsJourney, TheListShowsTheFriendsInTheStoredOrderAndFiltersAndSearchesAmongThem)
{
    const auto first = ListRequestOf([&] { OpenFriendList(); });
    EXPECT_EQ(first.list_param().offset(), 0);
    EXPECT_EQ(first.list_param().limit(), 50);
    EXPECT_EQ(first.order(), FRIENDPOINT_DESC);
    EXPECT_TRUE(first.inclusion_list().empty());
    WaitForText("フレンドポイント順");
    EXPECT_TRUE(IsShown("sortDescIconObject"));
    WaitForText("friendCountText", "フレンド : 2/300人");
    WaitForText("sendCountText", "今日GPを贈れる人数:5人");
    WaitForText("ソラ");
    WaitForText("ミミ");
    // Each friend shows a face, not the empty silhouette.
    RunUntil(
        [&] {
            const auto faces = FindAll("thumbnail1");
            return !faces.empty() && std::ranges::all_of(faces, [](const Ref<Node>& face) {
                return !face->IsActiveInHierarchy() || face->Get<Q7RawImage>()->GetTexture();
            });
        },
        "the friends' faces");
    // A toast over the list rests at the top, where it slid in. It comes once the faces are in, since they take as
    // long to come as the machine is busy, and a toast stays only three seconds.
    ILayerHandler& layers = WaitFor<PotMainOperationScene>()->LayerHandler();
    layers.RemoveAllToasts();
    layers.AddToast("21dd、出ました");
    const auto toasts = ToastsAtRest();
    Screenshot("friends");
    ASSERT_FALSE(toasts.empty()) << "the toast is gone before the list settled";
    ExpectToastsAtTheTop(toasts);

    const auto searched = ListRequestOf([&] { Search("searchInputField", "ソ"); });
    EXPECT_EQ(searched.search_text(), "ソ");
    EXPECT_EQ(searched.search_type(), NICKNAME);
    WaitForGone("ミミ");
    EXPECT_TRUE(ShowsText("ソラ"));
    Screenshot("searched");
    Search("searchInputField", "");
    WaitForText("ミミ");
    CloseFriendList();

    // The order and filter that the sort popup stores are those of the next opening.
    UserPrefs& prefs = WaitFor<PotScene>()->LocalData();
    prefs.SetString(LocalSaveKey::FriendOrderType, "NameAsc");
    prefs.SetBool(LocalSaveKey::FriendFilterTypeHarvestable, true);
    const auto sorted = ListRequestOf([&] { OpenFriendList(); });
    EXPECT_EQ(sorted.order(), NAME_ASC);
    ASSERT_EQ(sorted.inclusion_list_size(), 1);
    EXPECT_EQ(sorted.inclusion_list(0), HARVESTABLE);
    WaitForText("名前順");
    EXPECT_TRUE(IsShown("sortAscIconObject"));
    EXPECT_TRUE(IsShown("filterOn"));
    WaitForText("friendCountText", "絞り込み : 1人");
    EXPECT_FALSE(ShowsText("ソラ"));
    Screenshot("filtered");
}

// The search tab recommends players until the player searches; a search by ID finds a stranger, with a request
// button on the row.
TEST_F(FriendsJourney, TheSearchTabRecommendsPlayersAndFindsOneByID)
{
    OpenFriendList();
    // A second tab tapped at once after the first is dropped, not queued.
    const Vec2 applying = Reach("applyingTab");
    TapAt(Reach("searchTab"));
    TapAt(applying);
    WaitForText("おすすめ");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetFeaturedList), 1);
    EXPECT_TRUE(IsShown("UserSearchLayer"));
    EXPECT_FALSE(ShowsText("もうすぐ遊べるようになります"));
    Tap("mycodeTypeToggles");
    Advance(0.5);
    WaitForText("placeholder", "IDで検索");
    const int searches = sandbox.CallCount(::friend_::Friend::GetUserList);
    Search("searchInputField", " KUMO0003 ");
    // The search is sent at once but reaches the server later on a busy machine.
    RunUntil([&] { return sandbox.CallCount(::friend_::Friend::GetUserList) > searches; }, "the search's call");
    const auto request = sandbox.Requests(::friend_::Friend::GetUserList).back();
    EXPECT_EQ(request.search_type(), MYCODE);
    EXPECT_EQ(request.search_text(), "KUMO0003");
    WaitForText("クモ");
    EXPECT_TRUE(IsShown("requestButton"));
    Screenshot("found");

    // A request to the one found takes the row away, and the search's empty-list message says where it waits.
    Advance(1);
    Tap("requestButton");
    WaitFor("FriendRequestPopupLayer");
    Advance(1);
    Tap("yesButton");
    RunUntil([&] { return IsShown("requestSentText"); }, "the search's message on the sent request");
    EXPECT_EQ(Find("requestSentText")->Parent()->Name(), "nodata");
    EXPECT_FALSE(IsShown("searchNotFoundText"));
    Screenshot("request-sent");

    // Back on the friends, the list comes again with its strip.
    Tap("friendTab");
    WaitForText("ソラ");
    WaitFor("sendCountText");
}

/// The friend list in a language that the device speaks from the start, with the words of a sent request's toast.
struct ToastLanguage {
    const char* language;
    const char* sent;
};
class FriendsInLanguageJourney : public FriendsGameJourney, public ::testing::WithParamInterface<ToastLanguage> {
protected:
    void SetUp() override
    {
        device.info.language = GetParam().language;
        FriendsGameJourney::SetUp();
    }

    /// The names on the rows of the open friend list that show one.
    std::vector<Ref<Text>> RowNames()
    {
        std::vector<Ref<Text>> shown;
        for (const Ref<Text>& name : Find<FriendListLayer>("FriendListLayer")->GetNode().GetAllInChildren<Text>())
            if (name->GetNode().Name() == "nickname" && name->GetNode().IsActiveInHierarchy() &&
                !name->GetText().empty())
                shown.push_back(name);
        return shown;
    }

    /// Once the list has settled, with the player of the row that the act took away gone from its first place and no
    /// screen coming or going, the toast still rests at the top, where it slid in, whatever rows came in under it.
    void ExpectTheToastAtTheTopOnceSettled(const std::string& gone, const std::string& picture)
    {
        RunUntil([&] { return !IsSettling() && (RowNames().empty() || RowNames().front()->PlainText() != gone); },
                 "the list settled without the row that the act took away");
        const auto toasts = ToastsAtRest();
        Screenshot(picture + "-" + GetParam().language);
        ASSERT_FALSE(toasts.empty()) << "the toast is gone before the list settled";
        ExpectToastsAtTheTop(toasts);
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, FriendsInLanguageJourney,
                         ::testing::Values(ToastLanguage{"ja", "フレンド申請しました"},
                                           ToastLanguage{"zh-TW", "已送出好友申請"},
                                           ToastLanguage{"en", "Friend request sent"}));

// A request sent from the search's recommendations takes the player's row off the list, and the rows below move up
// into its place: once the list has settled, the toast that says the request went rests at the top. So does a second
// one once the sent tab, opened while it shows, has brought in the two requests' rows under it.
TEST_P(FriendsInLanguageJourney, TheRequestsToastRestsAtTheTopOnceTheListHasSettled)
{
    OpenFriendList();
    Tap("searchTab");
    const auto requestTheFirst = [&] {
        WaitFor("requestButton");
        Advance(1);
        const std::string requested = RowNames().front()->PlainText();
        Tap("requestButton");
        WaitFor("FriendRequestPopupLayer");
        Advance(1);
        Tap("yesButton");
        WaitForText(GetParam().sent);
        return requested;
    };
    WaitFor("requestButton");
    ASSERT_GE(RowNames().size(), 2U) << "the recommendations";
    ExpectTheToastAtTheTopOnceSettled(requestTheFirst(), "sent");
    RunUntil([&] { return Scenes::FindAll<ToastLayer>().empty(); }, "the toast gone");

    requestTheFirst();
    Tap("applyingTab");
    RunUntil([&] { return RowNames().size() == 2; }, "the two requests on the sent tab");
    ExpectTheToastAtTheTopOnceSettled({}, "sent-tab");
}

// Requests from three players wait on the received tab; one accepted and one declined each leave it, the rows below
// moving up: the toast of each rests at the top once the list has settled.
TEST_P(FriendsInLanguageJourney, TheToastsOfAnAcceptedAndADeclinedRequestRestAtTheTop)
{
    for (const char* neighbour : {"hana", "koume", "kumo"}) {
        SecondPlayer asking(*this, sandbox, neighbour);
        AskedBy(asking);
    }
    OpenFriendList();
    Tap("acceptingTab");
    RunUntil([&] { return RowNames().size() == 3; }, "the three requests");
    Advance(1);
    for (const auto& [answer, name] : {std::pair{"FriendAcceptingPopupLayer/yesButton", "accepted"},
                                       std::pair{"FriendAcceptingPopupLayer/noButton", "declined"}}) {
        const std::string answered = RowNames().front()->PlainText();
        const int toasts = static_cast<int>(Scenes::FindAll<ToastLayer>().size());
        Tap("acceptingButton");
        WaitFor("FriendAcceptingPopupLayer");
        Advance(1);
        Tap(answer);
        RunUntil([&] { return static_cast<int>(Scenes::FindAll<ToastLayer>().size()) > toasts; }, "the toast");
        ExpectTheToastAtTheTopOnceSettled(answered, name);
        RunUntil([&] { return Scenes::FindAll<ToastLayer>().empty(); }, "the toast gone");
    }
}

// A double tap on a received request's accept button opens its question once and leaves it open. The second tap lands
// while the question still opens and takes no touches, so it passes through to the curtain; let go once the question
// has opened, it is still the rest of the first tap, where before it closed the question at once, answering nothing.
TEST_F(FriendsJourney, ADoubleTapOnARequestsAcceptButtonLeavesItsQuestionOpen)
{
    SecondPlayer asking(*this, sandbox, "hana");
    AskedBy(asking);
    OpenFriendList();
    Tap("acceptingTab");
    WaitForText("はな");
    Advance(1);
    const Vec2 accept = Reach("acceptingButton");
    TapAt(accept);
    const Ref<FriendAcceptingPopupLayer> question = WaitFor<FriendAcceptingPopupLayer>();
    // Once the connecting sign has gone, which takes the curtain away and gives it back, the curtain alone lies in
    // front of the button.
    RunUntil(
        [&] {
            const Ref<Node> reached = HitTest(accept);
            return question->Interactable() ||
                   (Scenes::FindAll<ConnectingLayer>().empty() && reached && reached->Name() == "curtain");
        },
        "the question's curtain over the button");
    ASSERT_FALSE(question->Interactable()) << "the question opened before the second tap";
    PressPointer(accept);
    RunUntil([&] { return question->Interactable(); }, "the question open");
    Advance(Q7Button::LockDuration);
    ReleasePointer();
    Advance(1);
    Screenshot("after-a-double-tap");
    EXPECT_FALSE(question->HasBegunClosing()) << "the second tap closed the question";
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetIncomingRequest), 1);
    Tap("FriendAcceptingPopupLayer/yesButton");
    WaitForText("フレンド申請を承認しました");
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::Accept), 1);
}

// A friend's island is visited from the list, whose screens close first; watered there, the friend shows no more
// water mark on the list reopened at once, which comes from memory with only a count asked of the server.
TEST_F(FriendsJourney, AFriendVisitedFromTheListShowsAsWateredWhenTheListComesBackFromMemory)
{
    OpenFriendList();
    WaitForText("ソラ");
    EXPECT_TRUE(IsShown("friendWater"));
    // Two taps on the visit button start one visit.
    const Vec2 visit = Reach("visitButton[0]");
    TapAt(visit);
    TapAt(visit);
    WaitForGone("FriendListLayer");
    WaitForVisitedIsland();
    ASSERT_EQ(sandbox.Requests(::island::Visitor::GetFriendVisitorHome).size(), 1U);
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetFriendVisitorHome).back().mycode(), "SORA0002");
    const std::int64_t gp = GameGp();
    WaitForIslandTaps();
    TapAt(TreeCrown());
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    WaitForGpCounted(gp);
    // The visited island's footer opens the list over the island, from memory, with Sora watered.
    const int beforeIsland = sandbox.CallCount(::friend_::Friend::GetFriendList);
    Tap("friendListButton");
    WaitForText("フレンドリスト");
    WaitForText("ソラ");
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetFriendList), beforeIsland);
    EXPECT_FALSE(IsShown("friendWater"));
    Screenshot("on-the-island");
    CloseFriendList();
    Tap("backButton");
    WaitForGone("careFreeButton");
    WaitForHome();
    Advance(1);

    const int lists = sandbox.CallCount(::friend_::Friend::GetFriendList);
    OpenFriendList();
    WaitForText("ソラ");
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetFriendList), lists);
    EXPECT_FALSE(IsShown("friendWater"));
    Screenshot("watered");
}

// The footprints show who came today under the day's header, with what they did and a new mark, since the player
// had not looked before and the visit raised its notice; looking clears the notice.
TEST_F(FriendsJourney, TheFootprintsShowTodaysVisitorsWithWhatTheyDidAndMarkThemNew)
{
    std::string mycode;
    sandbox.EditPlayer([&](Sandbox::Player player) { mycode = player.Mycode(); });
    SecondPlayer sora(*this, sandbox, "sora");
    sora.WaterTreeOf(mycode);
    Tap("reloadButton");
    WaitForHome();
    Advance(1);

    Tap("visitToggle");
    WaitFor("footprintButton");
    Advance(0.5);
    Tap("footprintButton");
    WaitForText("足あとリスト");
    WaitForText("Today");
    WaitForText("ソラ");
    EXPECT_TRUE(IsShown("newBadge"));
    EXPECT_TRUE(IsShown("visitorWater"));
    EXPECT_FALSE(IsShown("visitorHarvest"));
    EXPECT_EQ(sandbox.Requests(::island::Visitor::ReturnList).back().limit(), 50);
    RunUntil([&] { return !sandbox.Requests(::notice::Notice::Remove).empty(); }, "the notice's removal");
    Advance(1);
    Screenshot("footprints");
    EXPECT_TRUE(IsShown("thumbnail1")) << "the picture shows a silhouette for Sora's face";
}

// A long list comes a page at a time: the end of the scroll asks for the page after the first fifty.
TEST_F(FriendsJourney, ALongListComesPageByPageAsThePlayerScrolls)
{
    sandbox.Edit([](Sandbox::Context& context) {
        const Sandbox::Player player = context.PlayerByMycode(context.Players().back().Mycode());
        for (int index = 0; index < 58; ++index) {
            const Sandbox::Player other = context.CreatePlayer();
            other.State<stored::Profile>().set_hom_name("Pal " + std::to_string(index));
            for (const auto& [one, code] : {std::pair{player, other.Mycode()}, std::pair{other, player.Mycode()}}) {
                one.State<stored::Friends>().add_mycodes(code);
                (*one.State<stored::Friends>().mutable_since())[code] = context.Now() - index * 1000;
            }
        }
    });
    OpenFriendList();
    WaitForText("friendCountText", "フレンド : 60/300人");
    RunUntil(
        [&] {
            Flick("scroll", {0, 1500});
            return sandbox.Requests(::friend_::Friend::GetFriendList).back().list_param().offset() == 50;
        },
        "the second page");
    const Ref<FriendListLayer> list = WaitFor<FriendListLayer>();
    RunUntil([&] { return list->Shown().size() == 60; }, "the second page's rows");
    // Nothing further is asked for past the last page.
    for (int flick = 0; flick < 3; ++flick)
        Flick("scroll", {0, 1500});
    EXPECT_EQ(sandbox.Requests(::friend_::Friend::GetFriendList).back().list_param().offset(), 50);
    Screenshot("end");
}

// The friendships are the server's: after both the game and the sandbox start again, the list is as it was.
TEST_F(FriendsJourney, TheFriendsAreStillThereAfterTheGameAndTheServerStartAgain)
{
    sandbox.Stop();
    sandbox.Start();
    RestartGame();
    Tap("startButton");
    WaitForHome();
    Advance(1);
    OpenFriendList();
    WaitForText("ソラ");
    WaitForText("ミミ");
    WaitForText("friendCountText", "フレンド : 2/300人");
}

// A list the server refuses says the server's words; the handler asks once more for the page the cache could not
// get, and when that fails too the screens stay as they were and still close.
TEST_F(FriendsJourney, ARefusedListSaysSoAsksOnceMoreAndLeavesTheScreensUsable)
{
    sandbox.Inject(::friend_::Friend::GetFriendList, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    OpenFriendList();
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText("ソラ");
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetFriendList), 2);
    CloseFriendList();

    sandbox.Inject(::friend_::Friend::GetFriendList,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(2));
    // The page the server gave the handler itself was not kept, so the next opening asks the server again.
    OpenFriendList();
    // Both refusals come before the player answers the first: one popup tells of them.
    RunUntil([&] { return sandbox.CallCount(::friend_::Friend::GetFriendList) == 4 && !BackgroundWork::IsPending(); },
             "both refusals");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    RunUntil([&] { return !ShowsText("ただいま混み合っています"); }, "the popup's closing");
    Advance(1);
    EXPECT_FALSE(ShowsText("ただいま混み合っています")) << "one popup at a time";
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::GetFriendList), 4);
    EXPECT_FALSE(ShowsText("ソラ"));
    Screenshot("refused");
    CloseFriendList();
    EXPECT_TRUE(IsShown("reloadButton"));
}

// A list closed as soon as it may be leaves none of its bars behind, however far its first tab had come.
TEST_F(FriendsJourney, AListClosedAtOnceLeavesNoBarBehind)
{
    Tap("visitToggle");
    WaitFor("friendListButton");
    Advance(0.5);
    Tap("friendListButton");
    const Ref<Q7Button> close = Find<Q7Button>("FriendListHeader/closeButton");
    RunUntil([&] { return close->IsInteractable(); }, "the close button");
    TapAt(Reach("FriendListHeader/closeButton"));
    Advance(3);
    for (const char* screen : {"FriendListLayer", "FriendSortLayer", "FriendReceiveLayer", "FriendListFooter"})
        EXPECT_FALSE(IsShown(screen)) << screen;
    EXPECT_TRUE(IsShown("reloadButton"));
}

// A request to a stranger found by ID wants words when the own choice is taken; it goes, shows among the sent
// requests and can be withdrawn; sent again, Kumo accepts it by his habit and is a friend on both sides.
TEST_F(FriendsJourney, ARequestByIDIsWithdrawnThenSentAgainAndKumoAcceptsIt)
{
    const auto requestKumo = [&] {
        Tap("searchTab");
        WaitForText("おすすめ");
        Advance(1);
        Tap("mycodeTypeToggles");
        Advance(0.5);
        Search("searchInputField", "KUMO0003");
        WaitForText("クモ");
        Tap("requestButton");
        WaitFor("FriendRequestPopupLayer");
        WaitForText("クモさんに\nフレンド申請しますか？");
        Advance(1);
    };
    OpenFriendList();
    requestKumo();
    Screenshot("request");
    // The own words are wanted once their choice is taken.
    TapText("自分で入力する");
    Advance(0.5);
    EXPECT_TRUE(IsShown("FriendRequestPopupLayer/yesDisable")) << "the yes button under its off look";
    Screenshot("request-own-words-blank");
    Tap("yesButton");
    WaitForText("申請する文章を入力してください");
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::SendFriendRequest), 0);
    // An edit that brings an emoji, pasted or typed, is refused whole: the field keeps the words it had.
    Type("freeInput", "よろしく");
    Input::SendText("😀ね");
    Advance(0.5);
    EXPECT_EQ(Find<Q7InputField>("FriendRequestPopupLayer/freeInput")->GetText(), "よろしく");
    Input::SendText("🐣");
    Advance(0.5);
    EXPECT_EQ(Find<Q7InputField>("FriendRequestPopupLayer/freeInput")->GetText(), "よろしく");
    EXPECT_FALSE(IsShown("FriendRequestPopupLayer/yesDisable"));
    EXPECT_FALSE(ShowsText("絵文字は使えません"));
    Type("freeInput", "  <b>よろしくね</b> ");
    Advance(0.5);
    EXPECT_FALSE(IsShown("FriendRequestPopupLayer/yesDisable"));
    Tap("yesButton");
    WaitForText("フレンド申請しました");
    WaitForGone("FriendRequestPopupLayer");
    const auto sent = sandbox.Requests(::friend_::Friend::SendFriendRequest).back();
    EXPECT_EQ(sent.mycode(), "KUMO0003");
    EXPECT_EQ(sent.ap_message_id(), "0");
    EXPECT_EQ(sent.message(), "  <b>よろしくね</b> ");
    EXPECT_FALSE(IsShown("requestButton"));

    // Withdrawn from the sent requests at once.
    Advance(1);
    Tap("applyingTab");
    WaitForText("クモ");
    Advance(1);
    Tap("cancelButton");
    WaitForText("フレンド申請を取り下げました");
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::RequestCancel), 1);
    Advance(1);

    // Sent again with a ready-made message, which carries no words of the player's.
    requestKumo();
    Tap("yesButton");
    WaitForText("フレンド申請しました");
    EXPECT_EQ(sandbox.Requests(::friend_::Friend::SendFriendRequest).back().message(), "");
    sandbox.AdvanceClock(10min);
    sandbox.StepResidents();
    const auto friends = sandbox.State<stored::Friends>();
    EXPECT_EQ(std::ranges::count(friends.mycodes(), "KUMO0003"), 1);
    CloseFriendList();
    OpenFriendList();
    WaitForText("クモ");
}

// A friend whose name is as long as a name may be still has every button of the row inside its card: the name gives
// way.
TEST_F(FriendsJourney, ALongNameLeavesTheRowsButtonsInsideItsCard)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.PlayerByMycode("SORA0002").State<stored::Profile>().set_hom_name("ソラソラソラソラソラソラ");
    });
    OpenFriendList();
    WaitForText("ミミ");
    Advance(1);
    Screenshot("long-name");
    const auto cards = FindAll("viziriv");
    ASSERT_FALSE(cards.empty());
    for (const Ref<Node>& card : cards) {
        if (!card->IsActiveInHierarchy())
            continue;
        const Rect inside = card->Get<RectTransform>()->ScreenBounds();
        for (const Ref<Q7Button>& button : card->GetAllInChildren<Q7Button>()) {
            const Rect bounds = button->GetNode().Get<RectTransform>()->ScreenBounds();
            EXPECT_LE(bounds.Max().x, inside.Max().x + 1) << button->GetNode().Name() << " stands out of its card";
        }
    }
}

// GP goes to a friend from the list and the day's count drops; the presents that friends sent wait behind the
// footer's badge, one is received on its own, the rest all at once, and presents go back to those senders in one send.
TEST_F(FriendsJourney, GpIsSentPresentsAreReceivedOneAndAllAndReturnedToAll)
{
    std::string player;
    sandbox.EditPlayer([&](Sandbox::Player self) { player = self.Mycode(); });
    sandbox.Edit([](Sandbox::Context& context) {
        const Sandbox::Player haru = context.PlayerByMycode("KEEP0500");
        for (const Sandbox::Player& other : context.Players())
            if (!other.IsNeighbour())
                Sandbox::FriendRules::Befriend(other, haru, context.Now() + 2000);
    });
    ::common::MycodeRequest toPlayer;
    toPlayer.set_mycode(player);
    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Send(::present::CoinPresentClient(mimi.Invoker()).SendCoinPresent(toPlayer));
    SecondPlayer haru(*this, sandbox, "keeper");
    haru.Send(::present::CoinPresentClient(haru.Invoker()).SendCoinPresent(toPlayer));
    Tap("reloadButton");
    WaitForHome();
    Advance(1);
    const int gp = std::stoi(TextOf("zevozuzTab/label"));
    const auto freeGp = [&] {
        std::int64_t free = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            free = context.PlayerByMycode(player).State<stored::Wallet>().free_gp();
        });
        return free;
    };
    const std::int64_t freeBefore = freeGp();

    OpenFriendList();
    WaitForText("sendCountText", "今日GPを贈れる人数:5人");
    WaitForText("receiveBadgeText", "2");
    // Sora, the first row, sent nothing: her row sends.
    Tap("sendButton[0]");
    WaitForText("sendCountText", "今日GPを贈れる人数:4人");
    EXPECT_EQ(sandbox.Requests(::present::CoinPresent::SendCoinPresent).back().mycode(), "SORA0002");
    Advance(1);
    EXPECT_FALSE(Find<Q7Button>("sendButton[0]")->IsInteractable()) << "one present a day";
    EXPECT_TRUE(IsShown("grayoutObject[0]")) << "the row's present button lies greyed";
    Screenshot("present-sent");

    Tap("FriendListFooter/receiveButton");
    WaitFor("FriendReceiveHeader");
    WaitForText("receiveCountText", "今日受け取れる人数:30人");
    WaitForText("sendCountText", "今日贈れる人数：4人");
    WaitForText("ハル");
    WaitForText("ミミ");
    Advance(1);
    Screenshot("presents");
    // The newest, Haru's, on its own.
    Tap("recieveButton[0]");
    RunUntil([&] { return TextOf("zevozuzTab/label") == std::to_string(gp + 10); }, "the first present in the header");
    WaitForText("receiveCountText", "今日受け取れる人数:29人");
    Advance(1);

    Tap("allReceiveButton");
    // The question tells what came.
    WaitForText("1件のGPプレゼントで10GPを受け取りました\n贈ってくれたフレンドに\nまとめてお返ししますか？");
    RunUntil([&] { return TextOf("zevozuzTab/label") == std::to_string(gp + 20); }, "the second present in the header");
    // With nothing left to receive, the button lies under its cover.
    RunUntil([&] { return IsShown("FriendReceiveFooter/disable"); }, "the receive-all cover");
    Screenshot("received-all");
    TapText("はい");
    WaitFor("FriendReturnHeader");
    // Mimi came in the bulk receive and is ticked; four may still be sent to.
    WaitForText("returnCountText", "今日贈れる人数:1/4人");
    Advance(1);
    EXPECT_FALSE(IsShown("FriendReturnFooter/disable")) << "one is ticked";
    Screenshot("return-list");
    Tap("FriendReturnFooter/receiveButton");
    WaitForText("GPを贈ってくれたフレンドに\nお返しを贈りました");
    const auto returned = sandbox.Requests(::present::CoinPresent::SendCoinPresentList).back();
    ASSERT_EQ(returned.mycode_list_size(), 1);
    EXPECT_EQ(returned.mycode_list(0), "MIMI0001");
    EXPECT_EQ(mimi.State<stored::CoinPresents>().presents_size(), 1);
    TapText("OK");
    WaitFor("FriendReceiveHeader");
    WaitForText("sendCountText", "今日贈れる人数：3人");
    Advance(1);

    // The history has both presents under today's date.
    Tap("historyTab");
    WaitForGone("FriendReceiveFooter");
    WaitForText("Today");
    Advance(1);
    Screenshot("history");
    // Back on the friends the badge has gone, and the sandbox kept it all.
    Tap("FriendReceiveHeader/returnButton");
    WaitFor("FriendSortLayer");
    WaitForText("sendCountText", "今日GPを贈れる人数:3人");
    EXPECT_FALSE(IsShown("receiveBadgeObject"));
    EXPECT_EQ(freeGp(), freeBefore + 20);
}

// The settings lead to the block list, which names Haru, whom the player blocked; automatic blocking is turned on
// through its popup and the switch follows once the server took it; lifting the block asks first.
TEST_F(FriendsJourney, TheBlockListTurnsOnAutomaticBlockingAndLiftsABlock)
{
    sandbox.EditPlayer([](Sandbox::Player self) { self.State<stored::Blocks>().add_mycodes("KEEP0500"); });
    Tap("settingButton");
    WaitFor("blocklistButton");
    Advance(0.5);
    Tap("blocklistButton");
    WaitForText("titleText", "ブロックリスト");
    WaitForText("ハル");
    WaitForText("自動ブロックする");
    Advance(1);
    Screenshot("block-list");
    // The first row starts below the row of automatic blocking.
    EXPECT_LE(BoundsOf("unBlockButton").Max().y, BoundsOf("autoBlockParent").Min().y);
    // A blocked player's row has no second line, so the name stands in the middle of its card.
    EXPECT_NEAR(BoundsOf("nickname").Center().y, BoundsOf("viziriv").Center().y, 8);

    Tap("openPopupButton");
    WaitFor("AutoBlockPopupLayer");
    Advance(1);
    Screenshot("auto-block");
    Tap("okButton");
    WaitForGone("AutoBlockPopupLayer");
    EXPECT_TRUE(sandbox.State<::user::GetUserSettingReply>().auto_block_on());
    EXPECT_TRUE(Find<Q7Toggle>("autoBlockToggle")->IsOn());
    Tap("openPopupButton");
    WaitForText("okButtonText", "自動ブロック解除");
    Tap("AutoBlockPopupLayer/cancelButton");
    WaitForGone("AutoBlockPopupLayer");
    Advance(1);

    Tap("unBlockButton");
    WaitForText("ハルさんの\nブロックを解除しますか？");
    Tap("yesButton");
    WaitForGone("unBlockButton");
    EXPECT_EQ(sandbox.State<stored::Blocks>().mycodes_size(), 0);
}

// Blocking a friend from their profile opened off the list ends the friendship on every screen: the row and the
// count over the list go, and the profile offers nothing of a friend, nor a request until the block is lifted.
TEST_F(FriendsJourney, BlockingAFriendFromTheListTakesTheFriendOffTheListItsCountAndTheProfile)
{
    using Button = ProfileFooterButton::Type;
    const auto footer = [&] { return WaitFor<ProfileLayer>()->Footer().ShownTypes(); };
    const auto offers = [&](Button button) {
        const std::vector<Button> shown = footer();
        return std::ranges::find(shown, button) != shown.end();
    };
    OpenFriendList();
    WaitForText("friendCountText", "フレンド : 2/300人");
    WaitForText("ミミ");
    Tap("profileButton[1]");
    WaitForText("homName", "ミミ");
    Advance(1);
    EXPECT_TRUE(offers(Button::Gift));
    EXPECT_TRUE(offers(Button::Trade));
    // Giving and trading open at Diz level 10, which a new player has not reached: their buttons look as the others
    // do all the same, and only a tap tells the level.
    for (const char* below : {"footer3/button", "footer12/button"})
        EXPECT_FALSE(Find<Q7Button>(below)->LooksDisabled()) << below;
    Screenshot("giving-below-level");

    BlockThroughTheOptions("footer0");
    RunUntil([&] { return !offers(Button::Gift); }, "the profile without a friend's buttons");
    EXPECT_EQ(footer(),
              (std::vector<Button>{Button::ViziriVote, Button::WishListWearing, Button::WishList, Button::Other}));
    EXPECT_FALSE(IsShown("friendPointRankIcon"));
    // The island of a player one blocks is out of reach until the block is lifted.
    EXPECT_FALSE(IsShown("buttonVisit"));
    Screenshot("blocked");
    Tap("footer0");
    WaitFor("ProfileOptionLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("ProfileOptionLayer/friendPointButton"));
    EXPECT_FALSE(IsShown("ProfileOptionLayer/friendDeleteButton"));
    Tap("unblockButton");
    WaitForText("ブロックを解除しますか？");
    Tap("yesButton");
    WaitForGone("ProfileOptionLayer");
    RunUntil([&] { return offers(Button::RequestFriend); }, "the profile that may ask again");
    EXPECT_EQ(sandbox.State<stored::Blocks>().mycodes_size(), 0);
    EXPECT_TRUE(IsShown("buttonVisit"));

    Tap("ProfileLayer/backButton");
    WaitForGone("ProfileLayer");
    WaitForText("friendCountText", "フレンド : 1/300人");
    EXPECT_FALSE(ShowsText("ミミ"));
    Screenshot("list");
}

// A row's friend point button shows what that friend did over the counted days: Mimi's present today counts as a
// gift, asked for as from the friend list.
TEST_F(FriendsJourney, AFriendsPointsShowTheirPresentAndTheCountedDays)
{
    std::string player;
    sandbox.EditPlayer([&](Sandbox::Player self) { player = self.Mycode(); });
    ::common::MycodeRequest toPlayer;
    toPlayer.set_mycode(player);
    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Send(::present::CoinPresentClient(mimi.Invoker()).SendCoinPresent(toPlayer));

    OpenFriendList();
    WaitForText("ミミ");
    Tap("friendPointButton[1]");
    WaitFor("ProfileFriendPointLayer");
    WaitForText("※本日を含む30日間のフレンドからのアクションがカウントされます");
    const auto asked = sandbox.Requests(::profile::Profile::GetFriendPoint).back();
    EXPECT_EQ(asked.mycode(), "MIMI0001");
    EXPECT_EQ(asked.screen_src_code(), ::profile_enum::FRIEND_LIST);
    EXPECT_EQ(TextOf("giftPointLabel"), "1");
    EXPECT_EQ(TextOf("totalPointLabel"), "1");
    WaitForText("loyalLabel", "200ポイント〜");
    WaitForText("normalLabel", "0〜49ポイント");
    Advance(1);
    Screenshot("friend-points");
    Tap("ProfileFriendPointLayer/backButton");
    WaitForGone("ProfileFriendPointLayer");
}

// The favourite button lists the five tags under their default names; in the first one's editor Mimi is ticked
// and the tag renamed, and saving keeps both on the server and counts her; leaving with changes asks first.
TEST_F(FriendsJourney, AFavouriteTagIsRenamedAndGivenAFriend)
{
    OpenFriendList();
    Tap("friendFavoriteButton");
    WaitFor("FriendFavoriteLayer");
    WaitForText("お気に入り１");
    WaitForText("お気に入り５");
    EXPECT_TRUE(ShowsText("フレンドはいません"));
    Advance(1);
    Screenshot("tags");

    TapText("お気に入り１");
    WaitFor("FriendFavoriteCategoryLayer");
    WaitForText("ミミ");
    Advance(1);
    // With nothing to save the button lies under its cover, and a tap on it is refused with a sound and sends nothing.
    EXPECT_TRUE(IsShown("saveDisable")) << "nothing to save yet";
    Screenshot("editor-unchanged");
    const auto renames = sandbox.Requests(::friend_::Tag::ChangeTagProperties).size();
    Tap("saveButton");
    const auto sound = [] { return &Scenes::FindAll<ApplicationManager>().front()->Operator()->Sound(); };
    RunUntil([&] { return sound()->IsPlayingSystemSe("se_tap_negative"); }, "the refusing sound");
    EXPECT_TRUE(IsShown("FriendFavoriteCategoryLayer"));
    EXPECT_EQ(sandbox.Requests(::friend_::Tag::ChangeTagProperties).size(), renames);
    // Leaving with a tick asks first, and staying keeps the tick.
    Tap("checkButton[1]");
    Advance(0.5);
    EXPECT_FALSE(IsShown("saveDisable"));
    Tap("FriendFavoriteCategoryLayer/closeButton");
    WaitForText("編集した内容を保存せず、\n終了してよろしいですか？");
    Tap("noButton");
    Advance(0.5);
    Type("categoryNameInput", "なかよし<b>組</b>");
    Advance(0.5);
    Screenshot("editor");
    Tap("saveButton");
    WaitForText("変更を保存しました");
    WaitForGone("FriendFavoriteCategoryLayer");
    WaitForText("1人のフレンド");
    WaitForText("なかよし<b>組</b>");
    const auto named = sandbox.Requests(::friend_::Tag::ChangeTagProperties).back();
    EXPECT_EQ(named.tag_id(), TAGID_0);
    EXPECT_EQ(named.tag_name(), "なかよし<b>組</b>");
    const auto members = sandbox.Requests(::friend_::Tag::AssociateTagToFriends).back();
    ASSERT_EQ(members.tgt_mycode_list_size(), 1);
    EXPECT_EQ(members.tgt_mycode_list(0), "MIMI0001");
    EXPECT_EQ(sandbox.State<stored::Friends>().tag_ids().at("MIMI0001"), TAGID_0);
    Advance(1);
    Screenshot("tag-saved");
    Tap("FriendFavoriteLayer/closeButton");
    WaitForGone("FriendFavoriteLayer");
    // Back on the friends, Mimi's row wears the tag's mark.
    RunUntil([&] { return IsShown("favoriteCategoryIcon"); }, "the tag's mark on Mimi's row");
}

// The sort popup orders by name ascending and shows only the friends whose tree bears fruit and who have the chosen
// tree; the list asks for that, stores it, and the popup opens again on it.
TEST_F(FriendsJourney, TheSortPopupOrdersByNameAndFiltersTheHarvestableAndATreeAndKeepsIt)
{
    OpenFriendList();
    Tap("sortSelectButton");
    WaitFor("FriendSortSelectPopupLayer");
    Advance(1);
    Screenshot("sort-popup");
    // The order toggles come in pairs of down and up: name's up is the sixth.
    Tap("FriendSortSelectPopupLayer/sortToggleRoot/Q7Toggle[5]");
    Tap("filterToggle");
    Advance(0.5);
    WaitForText("収穫できる");
    TapText("収穫できる");
    // The friends' islands all have the same tree: one row, with their avatars.
    ChooseTheFriendsTree();
    Screenshot("filters");
    Tap("confirmButton");
    WaitForGone("FriendSortSelectPopupLayer");
    RunUntil([&] { return LastListRequest().order() == NAME_ASC; }, "the list in the new order");
    const auto asked = LastListRequest();
    ASSERT_EQ(asked.inclusion_list_size(), 2);
    EXPECT_EQ(asked.inclusion_list(0), HARVESTABLE);
    EXPECT_EQ(asked.inclusion_list(1), TREE);
    ASSERT_EQ(asked.inclusion_tree_id_list_size(), 1);
    EXPECT_EQ(asked.inclusion_tree_id_list(0), "3000-1-001-P");
    // The popup's own list of friends asks for them all, in no order and with no filter.
    const auto offered = sandbox.Requests(::friend_::Friend::GetFriendList);
    EXPECT_TRUE(std::ranges::any_of(offered, [](const ::friend_::FriendListParam& request) {
        return request.list_param().limit() == 200 && request.inclusion_list_size() == 0;
    }));
    WaitForText("名前順");
    EXPECT_TRUE(IsShown("filterOn"));
    EXPECT_EQ(WaitFor<PotScene>()->LocalData().GetString(LocalSaveKey::FriendOrderType, ""), "NameAsc");

    Advance(1);
    Tap("sortSelectButton");
    WaitFor("FriendSortSelectPopupLayer");
    Advance(1);
    EXPECT_TRUE(Find<Q7Toggle>("FriendSortSelectPopupLayer/sortToggleRoot/Q7Toggle[5]")->IsOn());
    Tap("filterToggle");
    Advance(0.5);
    std::vector<std::string> chips;
    for (const Ref<Node>& chip : Find("treeContent")->Children())
        if (!chip->Get<TreeItem>()->ItemId().empty())
            chips.push_back(chip->Get<TreeItem>()->ItemId());
    EXPECT_EQ(chips, std::vector<std::string>{"3000-1-001-P"}) << "the chosen tree is kept";
    Tap("FriendSortSelectPopupLayer/backButton");
    WaitForGone("FriendSortSelectPopupLayer");
}

// The tag editor has an order and trees of its own: they go with its list, are kept apart from the friend list's,
// and the friend list's come back when the tag list closes.
TEST_F(FriendsJourney, TheTagEditorsTreesGoWithItsListAndTheFriendListKeepsItsOwn)
{
    OpenFriendList();
    Tap("friendFavoriteButton");
    WaitFor("FriendFavoriteLayer");
    WaitForText("お気に入り１");
    TapText("お気に入り１");
    WaitFor("FriendFavoriteCategoryLayer");
    WaitForText("ミミ");
    Tap("FriendFavoriteCategoryLayer/sortSelectButton");
    WaitFor("FriendSortSelectPopupLayer");
    Advance(1);
    ChooseTheFriendsTree();
    Tap("FriendSortSelectPopupLayer/confirmButton");
    WaitForGone("FriendSortSelectPopupLayer");
    RunUntil([&] { return LastListRequest().inclusion_tree_id_list_size() == 1; }, "the editor's list with the tree");
    const auto filtered = LastListRequest();
    EXPECT_EQ(filtered.inclusion_tree_id_list(0), "3000-1-001-P");
    EXPECT_EQ(filtered.inclusion_list(filtered.inclusion_list_size() - 1), TREE);
    WaitForText("ミミ");
    const auto& prefs = WaitFor<PotScene>()->LocalData();
    EXPECT_EQ(prefs.GetValue<std::vector<std::string>>(LocalSaveKey::FriendFavoriteFilterTreeIds),
              std::vector<std::string>{"3000-1-001-P"});
    EXPECT_TRUE(prefs.GetValue<std::vector<std::string>>(LocalSaveKey::FriendFilterTreeIds).empty());
    Screenshot("editor-filtered");

    // Nothing to save: the editor closes at once, and with the tag list the friend list comes back without the tree,
    // from the server once the list in memory has grown old.
    Tap("FriendFavoriteCategoryLayer/closeButton");
    WaitForGone("FriendFavoriteCategoryLayer");
    Advance(51);
    const std::size_t asked = sandbox.Requests(::friend_::Friend::GetFriendList).size();
    Tap("FriendFavoriteLayer/closeButton");
    WaitForGone("FriendFavoriteLayer");
    RunUntil([&] { return sandbox.Requests(::friend_::Friend::GetFriendList).size() > asked; }, "the friend list");
    EXPECT_EQ(LastListRequest().inclusion_tree_id_list_size(), 0);
    EXPECT_EQ(LastListRequest().inclusion_list_size(), 0);
}

} // namespace Verant::Pomlet
