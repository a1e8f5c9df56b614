#include "support/game/ParkGameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/park/log/ParkChatLogLayoutItemCell.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Image.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "engine/core/Shared.h"
#include "engine/device/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "friend/friend.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/state/player.pb.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <optional>

namespace Verant::Pomlet {

namespace {

/// What a new player meets in the first hour: the first quests, the park's chat and log, the gacha's tabs, a friend
/// search, the island's first dd and a server that goes away.
class NewPlayerJourney : public ParkGameJourney {
protected:
    /// Taps the tree, which the new player's Diz waters, and waits until it offers its watering guide.
    void WaterTheTree()
    {
        const auto tree = WaitFor<TreeObject>();
        TapAt(TreeCrown());
        RunUntil([&] { return tree->GetTreeAction() == TreeAction::CreateWaterNote; }, "the watering");
        Advance(2);
    }

    /// The lines the game's player has said in the room.
    int LinesSaid()
    {
        const auto sent = sandbox.Requests(::chatstream::ChatStream::SendMessage);
        return static_cast<int>(std::ranges::count(sent, std::string("/cht"), &::chatstream::SendMessageStream::act));
    }

    /// Writes comments into the room's log: residents without a picture, and every third a player with one.
    void SeedLog(const std::string& roomId, int count)
    {
        const std::string picture = sandbox.WebUrl("images/news-welcome.png");
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::ChatRoomLog log(context, roomId);
            for (int index = 0; index < count; ++index) {
                ::chatlog::CommentInfo comment;
                comment.set_comment_id("seed-" + std::to_string(index));
                comment.set_message("ひとこと " + std::to_string(index));
                comment.set_create_time(1'700'000'000'000 + index * 60'000);
                const bool resident = index % 3 != 0;
                comment.mutable_user_info()->set_mycode(resident ? "KUMO0003" : "HARU0009");
                comment.mutable_user_info()->mutable_hom()->set_name(resident ? "クモ" : "ハル");
                if (!resident)
                    comment.mutable_user_info()->mutable_hom()->set_thumb_url(picture);
                log.Append(std::move(comment));
            }
        });
    }

    /// The rows of the log that show a comment whose author has no picture but show a picture all the same.
    int StaleFaces(const Park::ParkChatLogLayer& layer)
    {
        int stale = 0;
        for (const auto& cell : layer.GetNode().GetAllInChildren<Park::ParkChatLogLayoutItemCell>()) {
            const auto& shown = cell->Data().CommentInfo;
            if (!shown || !shown->user_info().hom().thumb_url().empty())
                continue;
            const Ref<Node> face = cell->GetNode().FindDescendant("homThumbnail");
            if (face && face->IsActiveInHierarchy() && face->Get<Q7RawImage>()->GetTexture())
                ++stale;
        }
        return stale;
    }
};

} // namespace

TEST_F(NewPlayerJourney, TheFirstQuestsThatTheIslandPointsAtOpenOnTheFirstDay)
{
    StartOnTheIsland();
    WaitFor("beginnerQuestButton");
    // The balloon comes a moment after the island opens, beside the first quests' button.
    WaitForText("クエストに挑戦してみよう！");
    Screenshot("balloon");

    // The quest menu waits for its level, as the settings say; the first quests do not.
    Tap("questButton");
    WaitForText("この機能はホムLv3でつかえるようになります");
    TapText("OK");
    Advance(1);
    Tap("beginnerQuestButton");
    WaitForText("STEP1 スペシャルラボワーク");
    WaitForText("ポムレットにごはんをあげてみよう。");
    Advance(1);
    Screenshot("first-quests");
    EXPECT_TRUE(Find<PomletToggle>("beginnerTab")->IsOn());

    // The daily quests and missions beside them show their rows as they stand, at nought, with nothing over them.
    for (const char* tab : {"dailyTab", "missionTab"}) {
        Tap(tab);
        Advance(1);
        EXPECT_FALSE(ShowsText("Lv3")) << tab << " shows: " << TextOf("questListArea");
    }
    WaitForText("島をもようがえ");
    RunUntil([&] { return !IsShown("limitedQuestBalloon"); }, "the limited-time balloon to go");
    Screenshot("quests-open-later");
    Tap("beginnerTab");
    WaitForText("STEP1 スペシャルラボワーク");

    // Each task's help tells how to do it, from a page that the server serves.
    Tap("helpButton");
    RunUntil([&] { return Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the task's help page");
    Screenshot("task-help");
    PressBack();
    WaitForGone("WebViewPopup");
}

TEST_F(NewPlayerJourney, AClickAwayFromTheChatPutsTheLineAsideAndEnterSendsIt)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const Park::ParkHandlerBase& room = *park->Handler();
    WaitFor("chatButton");
    Tap("chatButton");
    WaitFor("chatInputField");
    Input::SendText("こんにち");
    Advance(0.2);
    WaitForText("wordCount", "4/20");
    Screenshot("writing");

    // A click on the island, away from the field, sends nothing. It lands on the ground, where nobody stands nor
    // reaches with a swing of an arm: a click on an avatar opens its profile. The pairs are stood still so that none
    // walks into it.
    StandStill(room);
    std::optional<Vec2> ground;
    for (float up = 0; up < 0.15f && !ground; up += 0.05f)
        for (const float across : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f})
            if (const Vec2 at(Screen::Width * across, Screen::Height * (0.7f - up));
                !ground && !FigureNear(room, at) && !room.Taps().GetHitIslandObject(at))
                ground = at;
    ASSERT_TRUE(ground) << "nowhere on the island's ground is free";
    TapAt(*ground);
    RunUntil([&] { return !IsShown("chatInputField"); }, "the bar put aside");
    Advance(1);
    EXPECT_EQ(LinesSaid(), 0);

    // The line waits in the field for the next time, and Enter sends it.
    Tap("chatButton");
    WaitForText("wordCount", "4/20");
    Input::SendText("は");
    Input::Send(KeyInput{Key::Enter});
    RunUntil([&] { return LinesSaid() == 1; }, "the line sent");
    EXPECT_EQ(sandbox.Requests(::chatstream::ChatStream::SendMessage).back().act_m(), "こんにちは");
}

TEST_F(NewPlayerJourney, TheLogsRowsShowTheDefaultFaceForAuthorsWithoutAPicture)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    Park::ParkHandlerBase& room = *park->Handler();
    SeedLog(room.RoomId(), 60);
    const Ref<Park::ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log->SwitchLogLayer());
    const Ref<Park::ParkChatLogLayer> layer = log->LogLayer();
    RunUntil([&] { return layer->ListController().RowCount() >= 50; }, "the first page");
    Advance(1);
    for (int drag = 0; drag < 4; ++drag) {
        Drag("scroll", {0, -300});
        Advance(0.5);
        EXPECT_EQ(StaleFaces(*layer), 0) << "after drag " << drag;
    }

    // A row that showed a player's picture is used again for a resident's comment, which has none.
    const auto cells = layer->GetNode().GetAllInChildren<Park::ParkChatLogLayoutItemCell>();
    const auto withPicture = std::ranges::find_if(cells, [](const auto& cell) {
        return cell->Data().CommentInfo && !cell->Data().CommentInfo->user_info().hom().thumb_url().empty();
    });
    ASSERT_NE(withPicture, cells.end());
    const Ref<Node> face = (*withPicture)->GetNode().FindDescendant("homThumbnail");
    RunUntil([&] { return face->IsActiveInHierarchy() && face->Get<Q7RawImage>()->GetTexture(); }, "the picture");
    auto resident = Share(*(*withPicture)->Data().CommentInfo);
    resident->mutable_user_info()->mutable_hom()->clear_thumb_url();
    resident->mutable_user_info()->mutable_hom()->set_name("クモ");
    (*withPicture)->Apply({.CommentInfo = resident});
    Advance(0.5);
    EXPECT_FALSE(face->IsActiveInHierarchy() && face->Get<Q7RawImage>()->GetTexture());
    EXPECT_EQ(StaleFaces(*layer), 0);
    Screenshot("faces");
}

TEST_F(NewPlayerJourney, TheGachasTabsLightOneAtATime)
{
    StartOnTheIsland();
    Tap("shopToggle");
    Tap("itemShopButton");
    WaitFor("ShopNewsLayer/newsCarousel");
    Advance(1);
    TapText("はらっぱでピクニック！ふんわりコーデとおにわのかざり。");
    Tap("ShopFreebieLayer/receiveButton");
    Tap("ShopFreebieResultLayer/okButton");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);

    const Ref<PomletToggle> clothes = Find<PomletToggle>("ShopGachaLayer/FASHION");
    const Ref<PomletToggle> island = Find<PomletToggle>("ShopGachaLayer/ISLAND");
    EXPECT_TRUE(clothes->IsOn());
    EXPECT_FALSE(island->IsOn());
    for (const auto& [tapped, clothesOn] : {std::pair{"ISLAND", false}, {"ISLAND", false}, {"FASHION", true}}) {
        Tap(std::string("ShopGachaLayer/") + tapped);
        Advance(0.5);
        EXPECT_EQ(clothes->IsOn(), clothesOn) << tapped;
        EXPECT_EQ(island->IsOn(), !clothesOn) << tapped;
    }
    Tap("ShopGachaLayer/ISLAND");
    Advance(0.5);
    Screenshot("island-tab");
}

TEST_F(NewPlayerJourney, AFriendFoundByTheSearchIsAskedAndTheListSaysSoRatherThanNotFound)
{
    StartOnTheIsland();
    Advance(1);
    FindPlayerByCode("KUMO0003", "クモ");
    Tap("requestButton");
    WaitFor("FriendRequestPopupLayer");
    Advance(1);
    Tap("yesButton");
    WaitForText("フレンド申請しました");
    WaitForGone("FriendRequestPopupLayer");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::SendFriendRequest), 1);
    EXPECT_FALSE(ShowsText("見つかりませんでした"));
    EXPECT_TRUE(ShowsText("申請中のタブで見られます"));
    Screenshot("asked");
}

TEST_F(NewPlayerJourney, TheFirstDdOfTheIslandAreToldThoughItsCallsAreStillOutAndCountOnceTheyArePickedUp)
{
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    // A call of the island's is still out as it opens, which holds the connecting indicator.
    WaitFor("reloadButton");
    const Ref<PotScene> island = WaitFor<PotScene>();
    island->LayerHandler().OpenLoadingAsync(LoadingType::Normal).Forget();
    RunUntil([&] { return !island->SceneHandler().IsLoading(); }, "the island to open");
    Advance(2);
    island->LayerHandler().CloseLoading();

    // The creatures' first droppings came to 21 dd, which the server holds already; the header counts them once
    // they are picked up.
    WaitForText("21dd、出ました");
    const auto wallet = sandbox.State<stored::Wallet>();
    EXPECT_EQ(wallet.free_dd() + wallet.paid_dd(), 521);
    EXPECT_TRUE(ShowsText("500"));
    Screenshot("told");
    const std::vector<Ref<Node>> droppings = FindAll("Verera");
    ASSERT_FALSE(droppings.empty());
    TapAt(OnScreen(droppings.front()->WorldPosition()));
    WaitForGone("Verera");
    WaitForText("521");
    Screenshot("counted");
}

TEST_F(NewPlayerJourney, AScreenWithItsOwnHeaderShowsTheDdThatTheIslandHoldsBackAndTheIslandThenSaysTheSame)
{
    StartOnTheIsland();
    WaitForText("21dd、出ました");
    EXPECT_TRUE(ShowsText("500")) << "the droppings lie on the island";

    Tap("beginnerQuestButton");
    WaitForText("STEP1 スペシャルラボワーク");
    // The island's header behind counts up to the same sum as the screen's own.
    RunUntil([&] { return !ShowsText("500"); }, "every header at the server's sum");
    EXPECT_TRUE(ShowsText("521"));
    Screenshot("quests");
    PressBack();
    WaitForGone("STEP1 スペシャルラボワーク");
    Advance(1);
    EXPECT_TRUE(ShowsText("521"));
    EXPECT_FALSE(ShowsText("500"));

    // The droppings picked up afterwards count nothing twice.
    const std::vector<Ref<Node>> droppings = FindAll("Verera");
    ASSERT_FALSE(droppings.empty());
    TapAt(OnScreen(droppings.front()->WorldPosition()));
    WaitForGone("Verera");
    Advance(2);
    EXPECT_TRUE(ShowsText("521"));
    EXPECT_FALSE(ShowsText("542"));
}

// The island's header holds the droppings' dd back through a watering, until they are picked up.
TEST_F(NewPlayerJourney, DroppingsHoldTheDdBackThroughAWateringUntilTheyArePickedUp)
{
    StartOnTheIsland();
    WaitForText("21dd、出ました");
    WaterTheTree();
    EXPECT_TRUE(ShowsText("500")) << "the droppings still hold their dd";
    const std::vector<Ref<Node>> droppings = FindAll("Verera");
    ASSERT_FALSE(droppings.empty());
    TapAt(OnScreen(droppings.front()->WorldPosition()));
    RunUntil([&] { return ShowsText("521"); }, "the droppings' dd in the header");
}

// Once another header has shown the droppings' dd, they hold nothing back: a watering's end lets the island's header
// count what comes after, though the droppings still lie.
TEST_F(NewPlayerJourney, DroppingsWhoseDdAnotherHeaderShowedHoldNoLaterDdBack)
{
    StartOnTheIsland();
    WaitForText("21dd、出ました");
    Tap("beginnerQuestButton");
    WaitForText("STEP1 スペシャルラボワーク");
    RunUntil([&] { return ShowsText("521"); }, "the island's header at the server's sum");
    PressBack();
    WaitForGone("STEP1 スペシャルラボワーク");
    ASSERT_FALSE(FindAll("Verera").empty()) << "the droppings still lie";

    WaterTheTree();
    auto& model = Scenes::FindAll<ApplicationManager>().front()->Operator()->UserModel();
    model.Operator().AddCurrencyInLocal(0, 7, 0);
    RunUntil([&] { return ShowsText("528"); }, "the island's header at the new sum");
}

TEST_F(NewPlayerJourney, AServerThatGoesAwayIsToldOnceWithItsCodeOnTheIslandAndAgainAtTheTitle)
{
    StartOnTheIsland();
    Advance(2);
    sandbox.Stop();
    Tap("visitToggle");
    WaitFor("friendListButton");
    Advance(0.5);
    Tap("friendListButton");
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    Screenshot("lost");
    Tap("okButton");
    WaitFor("startButton");
    Advance(3);
    EXPECT_FALSE(IsShown("okButton")) << "one word of the loss is enough";

    Tap("startButton");
    WaitForText("通信エラーが発生しました");
    Screenshot("title");
    Tap("okButton");
    Advance(3);
    EXPECT_FALSE(IsShown("okButton"));

    // The server comes back where it was, and the same window goes on.
    sandbox.Start();
    Tap("startButton");
    WaitForHome();
}

} // namespace Verant::Pomlet
