#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"
#include "support/game/Ticker.h"

#include "app/profile/ProfileData.h"
#include "app/profile/ProfileFooter.h"
#include "app/profile/ProfileLayer.h"
#include "engine/core/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/controls/InputField.h"
#include "enum/friend_enum.pb.h"
#include "friend/friend.client.h"
#include "profile/profile.client.h"
#include "report/report.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "upload/imageupload/imageupload.client.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

using Button = ProfileFooterButton::Type;

/// Profiles: the player's own from the side menu, edited, and another's from the friend list, with the other player
/// acting meanwhile.
class ProfileJourney : public GameJourney {
protected:
    void SetUp() override
    {
        GameJourney::SetUp();
        StartOnTheIsland();
        Advance(1);
        mycode = sandbox.State<stored::Account>().mycode();
    }

    void OpenOwnProfile()
    {
        Tap("menuToggle");
        WaitFor("moreButton");
        Advance(0.5);
        Tap("moreButton");
        WaitFor("ProfileLayer");
        Advance(1);
    }

    std::vector<Button> FooterTypes() { return WaitFor<ProfileLayer>()->Footer().ShownTypes(); }

    /// Kumo, whom the player does not know, found by code on the friend list's search.
    void OpenKumosProfile()
    {
        FindPlayerByCode("KUMO0003", "クモ");
        Advance(1);
        Tap("profileButton[0]");
        WaitFor("ProfileLayer");
        WaitForText("mycodeLable", "ID: KUMO0003");
        Advance(1);
    }

    std::string mycode;
};

} // namespace

// The own profile comes from what the game knows, with no call; an edit goes to the server, shows at once, and is
// what another player sees of this one.
TEST_F(ProfileJourney, TheOwnProfileIsEditedAndTheOtherPlayerSeesTheNewNames)
{
    const int infoCalls = sandbox.CallCount(::profile::Profile::GetInfo);
    OpenOwnProfile();
    WaitForText("titleText", "MY PROFILE");
    WaitForText("mycodeLable", "ID: " + mycode);
    EXPECT_EQ(sandbox.CallCount(::profile::Profile::GetInfo), infoCalls);
    EXPECT_EQ(FooterTypes(), (std::vector<Button>{Button::FriendList, Button::ViziriVote, Button::WishListWearing,
                                                  Button::WishList, Button::Storage}));
    EXPECT_FALSE(IsShown("buttonVisit"));
    // A newcomer's blank comment still introduces them on the ticker, with nothing after the heading.
    RunUntil([] { return TickerShows("【自己紹介】"); }, "the blank introduction on the ticker");
    Screenshot("own");

    // The own creature's picture is drawn and uploaded again when asked for; refused, nothing goes.
    Tap("thumbnailButton");
    WaitForText("最新の状態に更新しますか？");
    Tap("noButton");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL), 0);
    Tap("thumbnailButton");
    WaitForText("最新の状態に更新しますか？");
    Tap("yesButton");
    RunUntil([&] { return sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL) == 1; },
             "the creature's new picture");
    Advance(2);

    Tap("homEditButton");
    WaitFor("ProfileHomEditLayer");
    Advance(1);
    // Fourteen units can be typed and say why they cannot be saved; a fifteenth is refused.
    const std::string fourteen = "あいうえおかきくけこさしすせ";
    Type("homNameText", fourteen);
    Input::SendText("そ");
    Advance(0.5);
    EXPECT_EQ(Find<InputField>("homNameText")->GetText(), fourteen);
    Input::Send(KeyInput{Key::Enter});
    WaitForText("homNameErrorText", "最大12文字までです");
    EXPECT_TRUE(IsShown("disableOkButtonObject"));
    Screenshot("too-long");

    Type("homNameText", "ハナコ");
    Input::Send(KeyInput{Key::Enter});
    Type("homCommentText", "<b>はじめまして</b>");
    Advance(0.5);
    EXPECT_FALSE(IsShown("disableOkButtonObject"));
    Tap("okButton");
    WaitForText("プロフィールを更新しました");
    WaitForGone("ProfileHomEditLayer");
    const auto sent = sandbox.Requests(::profile::Profile::Edit).back();
    EXPECT_EQ(sent.hom_name(), "ハナコ");
    EXPECT_EQ(sent.hom_comment(), "<b>はじめまして</b>");
    EXPECT_TRUE(sent.pomlet_info_list().empty());
    WaitForText("homName", "ハナコ");
    // The player's own words show as typed, tags and all, and the ticker over the profile tells the new ones.
    EXPECT_TRUE(ShowsText("<b>はじめまして</b>"));
    RunUntil([] { return TickerHolds("はじめまして"); }, "the new comment on the ticker");
    Advance(1);
    Screenshot("edited");

    SecondPlayer mimi(*this, sandbox, "mimi");
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    const auto seen = mimi.Send(::profile::ProfileClient(mimi.Invoker()).GetInfo(request));
    EXPECT_EQ(seen->hom_info().name(), "ハナコ");
    EXPECT_EQ(seen->hom_info().comment(), "<b>はじめまして</b>");

    // Leaving with changes asks first; its own close keeps the editor and what was typed.
    Tap("homEditButton");
    WaitFor("ProfileHomEditLayer");
    Advance(1);
    Type("islandNameText", "なみまじま");
    Tap("backButton");
    WaitForText("変更が保存されていません");
    Tap("closeButton");
    Advance(1);
    EXPECT_EQ(Find<InputField>("islandNameText")->GetText(), "なみまじま");
    Tap("ProfileHomEditLayer/backButton");
    WaitForText("変更が保存されていません");
    Tap("noButton");
    WaitForGone("ProfileHomEditLayer");
    EXPECT_EQ(sandbox.CallCount(::profile::Profile::Edit), 1);
}

// Another player's profile is asked of the server; what that player changes meanwhile shows the next time it opens,
// their words as typed. From it the player blocks them and reports them.
// The page's scroll handle is out of sight at rest, shows in the game's gold over the page while the page moves, and
// goes again once it has rested.
TEST_F(ProfileJourney, TheScrollHandleShowsWhileThePageMoves)
{
    OpenOwnProfile();
    const Ref<ProfileLayer> profile = WaitFor<ProfileLayer>();
    const Ref<Node> handle = profile->GetNode().FindDescendant("scrollHandle");
    const auto drawn = [&] {
        Color shown(0, 0, 0, 0);
        for (const Ref<Graphic>& graphic : handle->GetAllInChildren<Graphic>()) {
            const Color colour = graphic->GetColor() * ControlsTint(graphic->GetNode());
            const Panel* panel = dynamic_cast<const Panel*>(graphic.Get());
            shown = panel ? panel->Fill() * colour : colour;
        }
        return shown;
    };
    Advance(3);
    EXPECT_EQ(drawn().a, 0);
    Wheel("ProfileLayer/bg", -3);
    Advance(0.6);
    const Color moving = drawn();
    EXPECT_EQ(moving.a, 1);
    EXPECT_GE(ContrastRatio(moving, profile->GetNode().FindDescendant("bg")->Get<Panel>()->Fill()), 2);
    Screenshot("scrolled");
    Advance(3);
    EXPECT_EQ(drawn().a, 0);
}

TEST_F(ProfileJourney, AFriendsProfileShowsTheirEditAndTheOptionsBlockAndReport)
{
    SecondPlayer mimi(*this, sandbox, "mimi");
    ::profile::ProfileEditRequest edit;
    edit.set_hom_name("ミミ<i>");
    edit.set_hom_comment("ひみつの<b>島</b>{0}へようこそ");
    mimi.Send(::profile::ProfileClient(mimi.Invoker()).Edit(edit));

    OpenMimisProfile();
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetInfo).back().mycode(), "MIMI0001");
    WaitForText("titleText", "PROFILE");
    // Read on the profile itself: the ticker above tells the same words, as typed, all the while.
    WaitForText("homComment", "ひみつの<b>島</b>{0}へようこそ");
    const std::vector<Button> footer = FooterTypes();
    ASSERT_GE(footer.size(), 4U);
    EXPECT_EQ(std::vector<Button>(footer.end() - 4, footer.end()),
              (std::vector<Button>{Button::ViziriVote, Button::WishListWearing, Button::WishList, Button::Other}));
    EXPECT_TRUE(IsShown("buttonVisit"));
    Screenshot("mimi");

    Tap("footer0");
    WaitFor("ProfileOptionLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("friendDeleteButton"));
    EXPECT_FALSE(IsShown("unblockButton"));
    Screenshot("options");
    Tap("blockButton");
    WaitForText("ブロックしますか？");
    EXPECT_TRUE(ShowsText("ミミ<i>さんを"));
    Tap("yesButton");
    WaitForGone("ProfileOptionLayer");
    const auto blocks = sandbox.State<stored::Blocks>();
    EXPECT_EQ(std::vector<std::string>(blocks.mycodes().begin(), blocks.mycodes().end()),
              std::vector<std::string>{"MIMI0001"});

    // The menu opens again from the profile's own state: now it unblocks, and the report is sent as a profile's.
    Tap("footer0");
    WaitFor("ProfileOptionLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("unblockButton"));
    EXPECT_FALSE(IsShown("blockButton"));
    Tap("reportButton");
    WaitFor("AccountReportPopupLayer");
    Advance(1);
    Tap("fraudToggle");
    Tap("AccountReportPopupLayer/okButton");
    WaitForText("通報しますか？");
    Tap("yesButton");
    WaitForText("通報が完了しました");
    WaitForGone("AccountReportPopupLayer");
    const auto report = sandbox.Requests(::report::Report::Report).back();
    EXPECT_EQ(report.mycode(), "MIMI0001");
    EXPECT_EQ(report.report_type(), ::report_enum::PROFILE);
    EXPECT_TRUE(report.lev1_id().empty());
}

// A creature's name is edited from the storage by the same editor and rules; an emoji never gets in, a blank name
// never goes out, and the saved name is what the creature's profile shows.
TEST_F(ProfileJourney, ACreatureIsRenamedFromTheStorageByTheProfileRules)
{
    Tap("recipeToggle");
    Tap("storageButton");
    WaitFor("StorageLayer");
    Advance(1);
    Tap("islandSlots[0]/detailButton");
    WaitFor("StoragePomletLayer");
    Advance(1);
    Tap("StoragePomletLayer/editButton");
    WaitFor("ProfilePomletEditLayer");
    Advance(1);
    const std::string before = Find<InputField>("pomletNameText")->GetText();
    Input::SendText("🐶");
    Advance(0.5);
    EXPECT_EQ(Find<InputField>("pomletNameText")->GetText(), before);
    Type("pomletNameText", "　　");
    Input::Send(KeyInput{Key::Enter});
    Advance(0.5);
    EXPECT_TRUE(IsShown("disableOkButtonObject"));
    // Leaving asks, and saving from the question runs the checks: a blank name is not sent.
    Tap("ProfilePomletEditLayer/backButton");
    WaitForText("変更が保存されていません");
    Tap("yesButton");
    WaitForText("入力されていない項目があるため");
    Screenshot("blank");
    TapText("OK");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::profile::Profile::EditPomlet), 0);

    Type("pomletNameText", "ふわり");
    Type("pomletCommentText", "よろしくね");
    Tap("ProfilePomletEditLayer/okButton");
    WaitForText("プロフィールを更新しました");
    WaitForGone("ProfilePomletEditLayer");
    EXPECT_EQ(sandbox.Requests(::profile::Profile::EditPomlet).back().pomlet_info().name(), "ふわり");
    WaitForText("StoragePomletLayer/nameText", "ふわり");
}

// A stranger's profile asks for a friendship: the request goes through the friend screens, and the footer follows it
// both ways.
TEST_F(ProfileJourney, AFriendRequestFromAStrangersProfileChangesItsFooter)
{
    OpenKumosProfile();
    // A member of the club wears its mark.
    EXPECT_TRUE(IsShown("voxIcon"));
    EXPECT_EQ(FooterTypes().front(), Button::RequestFriend);
    Screenshot("stranger");

    Tap("ProfileLayer/footer4");
    WaitForText("クモさんに\nフレンド申請しますか？");
    Advance(1);
    Tap("FriendRequestPopupLayer/yesButton");
    WaitForText("フレンド申請しました");
    RunUntil([&] { return FooterTypes().front() == Button::RequestCancelFriend; }, "the footer of a request sent");
    EXPECT_EQ(sandbox.Requests(::friend_::Friend::SendFriendRequest).back().mycode(), "KUMO0003");
    Advance(1);
    Screenshot("requested");

    Tap("ProfileLayer/footer5");
    RunUntil([&] { return FooterTypes().front() == Button::RequestFriend; }, "the footer of no request");
    EXPECT_EQ(sandbox.CallCount(::friend_::Friend::RequestCancel), 1);
}

// Kumo asks the player to be friends while the player looks at Kumo's profile; the player's own request then answers
// Kumo's on the server, and the profile tells the friendship that it made, not a request on its way.
TEST_F(ProfileJourney, ARequestThatMeetsTheirsShowsTheFriendshipItMade)
{
    OpenKumosProfile();
    ASSERT_EQ(FooterTypes().front(), Button::RequestFriend);
    SecondPlayer kumo(*this, sandbox, "kumo");
    ::friend_::SendFriendRequestRequest ask;
    ask.set_mycode(mycode);
    ask.set_ap_message_id("0");
    kumo.Send(::friend_::FriendClient(kumo.Invoker()).SendFriendRequest(ask));

    Tap("ProfileLayer/footer4");
    WaitForText("クモさんに\nフレンド申請しますか？");
    Advance(1);
    Tap("FriendRequestPopupLayer/yesButton");
    WaitForText("フレンドになりました");
    // Nor does the search beneath say that a request went.
    EXPECT_FALSE(ShowsText("フレンド申請しました"));
    RunUntil([&] { return WaitFor<ProfileLayer>()->CurrentData()->FriendStatus() == ::friend_enum::FRIEND; },
             "the friendship on the profile");
    EXPECT_NE(FooterTypes().front(), Button::RequestCancelFriend);
    // A new friendship has its first rank, which the profile shows as a friend's does.
    WaitFor("ProfileLayer/friendPointRankIcon");
    const auto friends = sandbox.State<stored::Friends>().mycodes();
    EXPECT_NE(std::ranges::find(friends, "KUMO0003"), friends.end());
}

// The player's request waits on Kumo's profile when Kumo accepts it; withdrawing it then is refused, and the profile,
// read again, shows the friendship that Kumo made rather than a request that is no longer there.
TEST_F(ProfileJourney, AWithdrawalThatCameTooLateShowsWhatTheOtherMadeOfTheRequest)
{
    AllowError("このフレンド申請はもうありません");
    OpenKumosProfile();
    Tap("ProfileLayer/footer4");
    WaitForText("クモさんに\nフレンド申請しますか？");
    Advance(1);
    Tap("FriendRequestPopupLayer/yesButton");
    RunUntil([&] { return FooterTypes().front() == Button::RequestCancelFriend; }, "the footer of a request sent");
    SecondPlayer kumo(*this, sandbox, "kumo");
    ::common::MycodeRequest player;
    player.set_mycode(mycode);
    kumo.Send(::friend_::FriendClient(kumo.Invoker()).Accept(player));

    Tap("ProfileLayer/footer5");
    WaitForText("このフレンド申請はもうありません");
    TapText("OK");
    RunUntil([&] { return WaitFor<ProfileLayer>()->CurrentData()->FriendStatus() == ::friend_enum::FRIEND; },
             "the friendship on the profile");
    EXPECT_NE(FooterTypes().front(), Button::RequestCancelFriend);
}

// A player whose shop cannot be visited says why, by name.
TEST_F(ProfileJourney, AShopThatCannotBeVisitedSaysWhy)
{
    // Mimi's avatar is too young for the event.
    sandbox.Edit(
        [](Sandbox::Context& context) { context.EditWorld<stored::MyShopWorld>("my-shop").set_unlock_level(99); });
    OpenMimisProfile();
    EXPECT_TRUE(IsShown("myShopDisableButton"));
    Tap("myShopDisableButton");
    WaitForText("ミミさんは");
    Screenshot("shop");
}

} // namespace Verant::Pomlet
