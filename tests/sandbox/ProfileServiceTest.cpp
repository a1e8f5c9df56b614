#include "block/block.client.h"
#include "enum/myshop_enum.pb.h"
#include "friend/friend.client.h"
#include "myshop/myshop.client.h"
#include "profile/profile.client.h"
#include "report/report.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Verant::Pomlet {
namespace {

using namespace ::friend_enum;

class ProfileServiceTest : public EngineTest {
protected:
    static ::common::MycodeRequest Code(const std::string& mycode)
    {
        ::common::MycodeRequest request;
        request.set_mycode(mycode);
        return request;
    }

    Ref<::profile::ProfileInfo> Info(SecondPlayer& viewer, const std::string& mycode)
    {
        return viewer.Send(::profile::ProfileClient(viewer.Invoker()).GetInfo(Code(mycode)));
    }

    static ::profile::ProfileEditRequest Edit(std::string hom, std::string island, std::string comment)
    {
        ::profile::ProfileEditRequest request;
        request.set_hom_name(std::move(hom));
        request.set_island_name(std::move(island));
        request.set_hom_comment(std::move(comment));
        return request;
    }

    Sandbox::Server sandbox;
};

// The relation comes from what the two have done: a request either way, a friendship, a block.
TEST_F(ProfileServiceTest, AnotherPlayersProfileTellsHowTheViewerStandsToThem)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    ::friend_::FriendClient annFriends(ann.Invoker());
    EXPECT_EQ(Info(ann, ben.Mycode())->friend_status(), NONE_FRIEND);
    ::friend_::SendFriendRequestRequest ask;
    ask.set_mycode(ben.Mycode());
    ask.set_ap_message_id("1");
    ann.Send(annFriends.SendFriendRequest(ask));
    EXPECT_EQ(Info(ann, ben.Mycode())->friend_status(), APPLYING);
    EXPECT_EQ(Info(ben, ann.Mycode())->friend_status(), ACCEPTING);
    ben.Send(::friend_::FriendClient(ben.Invoker()).Accept(Code(ann.Mycode())));
    const auto friends = Info(ann, ben.Mycode());
    EXPECT_EQ(friends->friend_status(), FRIEND);
    EXPECT_TRUE(friends->has_friend_point());
    EXPECT_EQ(friends->friend_point_rank(), NORMAL);
    EXPECT_FALSE(friends->is_blocking());

    ann.Send(::block::BlockClient(ann.Invoker()).Block(Code(ben.Mycode())));
    const auto blocked = Info(ann, ben.Mycode());
    EXPECT_TRUE(blocked->is_blocking());
    EXPECT_EQ(blocked->friend_status(), NONE_FRIEND);
    // To the player blocked, the blocker's profile is no one's.
    EXPECT_EQ(ben.RefusalOf(::profile::ProfileClient(ben.Invoker()).GetInfo(Code(ann.Mycode()))), "UserNotFound");
    // The card's answer to the blocked player tells the block and nothing of the blocker; the blocker still sees who
    // they block.
    ::profile::GetProfileRequest card;
    card.set_mycode(ann.Mycode());
    const auto toBlocked = ben.Send(::profile::ProfileClient(ben.Invoker()).GetProfile(card));
    EXPECT_TRUE(toBlocked->be_blocked());
    EXPECT_EQ(toBlocked->mycode(), ann.Mycode());
    EXPECT_FALSE(toBlocked->has_hom_info() || toBlocked->has_island_info() || toBlocked->has_vox_member_info());
    EXPECT_EQ(toBlocked->pomlet_info_list_size(), 0);
    EXPECT_EQ(toBlocked->time_zone(), "");
    card.set_mycode(ben.Mycode());
    const auto toBlocker = ann.Send(::profile::ProfileClient(ann.Invoker()).GetProfile(card));
    EXPECT_TRUE(toBlocker->is_blocking());
    EXPECT_FALSE(toBlocker->be_blocked());
    EXPECT_FALSE(toBlocker->hom_info().name().empty());
}

// A player who starts past the first-run tutorial shows others the pictures it would have taken; a newcomer has none
// until the tutorial takes them.
TEST_F(ProfileServiceTest, AFurnishedPlayerShowsOthersAFaceAndAnIslandAndANewcomerNone)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    const auto furnished = Info(ann, ben.Mycode());
    EXPECT_TRUE(furnished->hom_info().thumb_url().ends_with("/images/new-player.png"));
    EXPECT_TRUE(furnished->island_info().image_url().ends_with("/images/new-player-island.png"));

    Sandbox::Server newcomers({.newcomers = true});
    SecondPlayer cleo(*this, newcomers, SecondPlayer::NewAccount);
    SecondPlayer dan(*this, newcomers, SecondPlayer::NewAccount);
    const auto fresh = Info(cleo, dan.Mycode());
    EXPECT_EQ(fresh->hom_info().thumb_url(), "");
    EXPECT_EQ(fresh->island_info().image_url(), "");
}

// The sample neighbours show the marks of the world: an official island without a shop button, a club member, and
// a neighbour whose shop is open, until the event stops for maintenance.
TEST_F(ProfileServiceTest, TheNeighboursCarryTheirMarksAndShopButtons)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    const auto mimi = Info(ann, "MIMI0001");
    EXPECT_EQ(mimi->hom_info().name(), "ミミ");
    EXPECT_EQ(mimi->friend_status(), FRIEND);
    EXPECT_FALSE(mimi->hide_my_shop_btn());
    EXPECT_TRUE(mimi->enable_my_shop_btn());
    EXPECT_FALSE(mimi->pomlet_info_list().empty());
    EXPECT_EQ(mimi->time_zone(), "09:00:00");
    EXPECT_TRUE(Info(ann, "SORA0002")->hide_my_shop_btn());
    EXPECT_TRUE(Info(ann, "KUMO0003")->has_vox_member_info());
    EXPECT_TRUE(Info(ann, "KUMO0003")->vox_member_info().vox_member_id().empty());
    const auto laboratory = Info(ann, "LABO0000");
    EXPECT_EQ(laboratory->verification_icon_type(), ::profile_enum::OFFICIAL_OWNER);
    EXPECT_TRUE(laboratory->hide_my_shop_btn());

    ::myshop::GetDisableReasonParam shop;
    shop.set_mycode("MIMI0001");
    EXPECT_EQ(ann.Send(::myshop::MyShopClient(ann.Invoker()).GetDisableReason(shop))->disable_reason(),
              ::myshop_enum::DT_NONE);
    shop.set_mycode("LABO0000");
    EXPECT_EQ(ann.Send(::myshop::MyShopClient(ann.Invoker()).GetDisableReason(shop))->disable_reason(),
              ::myshop_enum::DT_EVENT_NOT_USE);
    EXPECT_EQ(ann.RefusalOf(::profile::ProfileClient(ann.Invoker()).GetInfo(Code("NOBODY99"))), "UserNotFound");

    // A character of the park has no account: its profile is the park's, marked, with its creature and no shop.
    const auto haruna = Info(ann, "NPC00001");
    EXPECT_EQ(haruna->hom_info().name(), "ハルナ");
    EXPECT_EQ(haruna->verification_icon_type(), ::profile_enum::NPC);
    EXPECT_EQ(haruna->friend_status(), NONE_FRIEND);
    EXPECT_TRUE(haruna->hide_my_shop_btn());
    ASSERT_EQ(haruna->pomlet_info_list_size(), 1);
    EXPECT_EQ(haruna->pomlet_info_list(0).name(), "つぼみ");
}

// The shop's button on a profile and on the shop's own screen is off exactly when the reason asked for it names one:
// an owner who takes no part, the event stopped for maintenance, the goods no longer to be taken back.
TEST_F(ProfileServiceTest, TheShopButtonIsOffExactlyWhenItsReasonNamesOne)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    ::myshop::MyShopClient shops(ann.Invoker());
    const auto expectOffFor = [&](const std::string& when, const std::string& owner,
                                  ::myshop_enum::DisableType reason) {
        SCOPED_TRACE(when);
        ::myshop::GetDisableReasonParam asked;
        asked.set_mycode(owner);
        EXPECT_EQ(ann.Send(shops.GetDisableReason(asked))->disable_reason(), reason);
        const bool on = reason == ::myshop_enum::DT_NONE;
        EXPECT_EQ(Info(ann, owner)->enable_my_shop_btn(), on) << "the profile's";
        ::myshop::MyShopInfoParam shop;
        shop.set_mycode(owner);
        EXPECT_EQ(ann.Send(shops.MyShopInfo(shop))->enable_my_shop_btn(), on) << "the shop's own";
    };
    const auto event = [&](const std::function<void(stored::MyShopEvent&, std::int64_t now)>& change) {
        sandbox.Edit([&](Sandbox::Context& context) {
            change(context.Shared<stored::MyShopEvent>("my-shop-event"), context.Now());
        });
    };
    expectOffFor("an open shop", "MIMI0001", ::myshop_enum::DT_NONE);
    expectOffFor("an official island's", "LABO0000", ::myshop_enum::DT_EVENT_NOT_USE);
    event([](stored::MyShopEvent& shops, std::int64_t) { shops.set_in_maintenance(true); });
    expectOffFor("in maintenance", "MIMI0001", ::myshop_enum::DT_IN_MAINTENANCE);
    event([](stored::MyShopEvent& shops, std::int64_t now) {
        shops.set_in_maintenance(false);
        shops.set_event_end_at(now - 2);
        shops.set_item_return_end_at(now - 1);
    });
    expectOffFor("past the takings back", "MIMI0001", ::myshop_enum::DT_EVENT_NOT_USE);
}

// A player who has left keeps a profile to look at, marked so, but can no longer be found by a card.
TEST_F(ProfileServiceTest, APlayerWhoHasLeftIsMarkedAndRefusedToACard)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    ben.Edit([](Sandbox::Player player) { player.Account().set_closed(true); });
    EXPECT_EQ(Info(ann, ben.Mycode())->user_status_code(), ::profile_enum::SECEDED);
    ::profile::GetProfileRequest card;
    card.set_mycode(ben.Mycode());
    EXPECT_EQ(ann.RefusalOf(::profile::ProfileClient(ann.Invoker()).GetProfile(card)), "SpecifiedUserAlreadySeceded");
}

// The limits are the client's: twelve UTF-16 units a name and sixty characters that are not white space a comment;
// a blank name is refused, an empty one keeps the name, and an edit changes the caller's profile only.
TEST_F(ProfileServiceTest, AnEditKeepsTheClientsLimitsAndChangesOnlyTheCallersOwnProfile)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    ::profile::ProfileClient profiles(ann.Invoker());
    const std::string twelve = "あいうえおかきくけこさし";
    const std::string sixty(60, 'a');
    struct Case {
        ::profile::ProfileEditRequest request;
        std::string refusal;
    };
    for (const Case& each :
         {Case{Edit(twelve + "す", "", ""), "ProfileNameTooLong"},
          Case{Edit("", twelve + "す", ""), "ProfileNameTooLong"}, Case{Edit("   ", "", ""), "ProfileNameBlank"},
          Case{Edit("Ann", "", sixty + "a"), "ProfileCommentTooLong"},
          Case{Edit(twelve, twelve, sixty + "   \n  "), "none"}})
        EXPECT_EQ(ann.RefusalOf(profiles.Edit(each.request)), each.refusal) << each.request.ShortDebugString();
    const auto mine = ann.State<stored::Profile>();
    EXPECT_EQ(mine.hom_name(), twelve);
    EXPECT_EQ(mine.island_name(), twelve);

    // Another player's creature is not the caller's to rename.
    const auto mimi = Info(ann, "MIMI0001");
    auto other = Edit("Ann", "", "hello");
    auto& pomlet = *other.add_pomlet_info_list();
    pomlet.set_pomlet_uid(mimi->pomlet_info_list(0).pomlet_uid());
    pomlet.set_name("Mine");
    EXPECT_NE(ann.RefusalOf(profiles.Edit(other)), "none");
    EXPECT_EQ(Info(ann, "MIMI0001")->pomlet_info_list(0).name(), mimi->pomlet_info_list(0).name());
}

// On other players' screens a name stands inside a line of the game's own text. A name that would break that line is
// refused wherever a name is set, and nothing is renamed; one of tags, places and joined emoji is read as typed.
TEST_F(ProfileServiceTest, ANameThatBreaksItsLineIsRefusedAndOneOfMarksIsReadAsTyped)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    ::profile::ProfileClient profiles(ann.Invoker());
    const std::string uid = ann.State<stored::Creatures>().pomlets(0).pomlet_uid();
    const auto renameCreature = [&](const std::string& name) {
        ::profile::ProfileEditPomletRequest edit;
        edit.mutable_pomlet_info()->set_pomlet_uid(uid);
        edit.mutable_pomlet_info()->set_name(name);
        return ann.RefusalOf(profiles.EditPomlet(edit));
    };
    const auto nameShop = [&](const std::string& name) {
        ::myshop::UpsertShopInfoParam texts;
        texts.set_shop_name(name);
        return ann.RefusalOf(::myshop::MyShopClient(ann.Invoker()).UpsertShopInfo(texts));
    };
    const auto before = ann.State<stored::Profile>();
    const std::string creature = ann.State<stored::Creatures>().pomlets(0).name();
    for (const std::string broken : {"Ann\nGP", "Ann\r", "a\tb", "\x1b[2J", "Ann\u2028GP", "Ann\u0085", "\x7f"}) {
        EXPECT_EQ(ann.RefusalOf(profiles.Edit(Edit(broken, "", ""))), "ProfileNameUnusable") << broken;
        EXPECT_EQ(ann.RefusalOf(profiles.Edit(Edit("Ann", broken, ""))), "ProfileNameUnusable") << broken;
        EXPECT_EQ(renameCreature(broken), "ProfileNameUnusable") << broken;
        EXPECT_NE(nameShop(broken), "none") << broken;
    }
    EXPECT_EQ(ann.State<stored::Profile>().hom_name(), before.hom_name());
    EXPECT_EQ(ann.State<stored::Profile>().island_name(), before.island_name());
    EXPECT_EQ(ann.State<stored::Creatures>().pomlets(0).name(), creature);

    for (const std::string marked :
         {"<b>x</b>", "{0}%s%n", "[color=red]", "\\n", "\U0001F468\u200D\U0001F469", "a\u202Eb"}) {
        ASSERT_EQ(ann.RefusalOf(profiles.Edit(Edit(marked, marked, ""))), "none") << marked;
        EXPECT_EQ(renameCreature(marked), "none") << marked;
        EXPECT_EQ(nameShop(marked), "none") << marked;
        const auto seen = Info(ben, ann.Mycode());
        EXPECT_EQ(seen->hom_info().name(), marked);
        EXPECT_EQ(seen->island_info().name(), marked);
        EXPECT_EQ(seen->pomlet_info_list(0).name(), marked);
    }
}

// A report names another player; one's own code is refused, and so is one that no player has.
TEST_F(ProfileServiceTest, APlayerCannotReportThemselvesOrNoOne)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    ::report::ReportParam report;
    report.set_report_type(::report_enum::PROFILE);
    report.set_reason_code(::report_enum::FRAUD);
    report.set_mycode(ann.Mycode());
    ::report::ReportClient reports(ann.Invoker());
    EXPECT_NE(ann.RefusalOf(reports.Report(report)), "none");
    report.set_mycode("NOBODY00");
    EXPECT_EQ(ann.RefusalOf(reports.Report(report)), "UserNotFound");
    report.set_mycode("MIMI0001");
    EXPECT_EQ(ann.RefusalOf(reports.Report(report)), "none");
}

} // namespace
} // namespace Verant::Pomlet
