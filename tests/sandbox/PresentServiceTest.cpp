#include "fashion/fashion.pb.h"
#include "giftbox/giftbox.client.h"
#include "present/present.client.h"
#include "sandbox/Server.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/FriendPairTest.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {
namespace {

constexpr const char* Apple = "8000-1-001-FO";    // 5 held by a new player.
constexpr const char* PomFruit = "6000-1-001-FR"; // Charged in dd.
constexpr const char* Planter = "3001-1-003-P";   // Two held and both placed on a new player's island.
constexpr const char* Ribbon = "2001-1-001-PF";   // One held, which the main creature wears.
constexpr const char* StrawHat = "1001-1-030-F";  // One held, which the avatar wears.

class PresentServiceTest : public FriendPairTest {
protected:
    /// Two apples and three pom fruit, with the fee that the server reckons: 2 × 10 GP and 3 × 5 dd.
    ::present::SendPresentRequest Present(const std::string& to)
    {
        ::present::SendPresentRequest request;
        request.set_mycode(to);
        auto* apple = request.add_item_list();
        apple->set_id(Apple);
        apple->set_cnt(2);
        auto* fruit = request.add_item_list();
        fruit->set_id(PomFruit);
        fruit->set_cnt(3);
        request.set_price(20);
        request.set_price_dd(15);
        request.set_message("いつも<b>ありがとう</b>");
        return request;
    }

    ::present::PresentClient presents{ann.Invoker()};
};

// The main road: the items and the fee leave the sender, the friend finds the present in the box with the sender's
// name and words, takes it, and nothing was made or lost.
TEST_F(PresentServiceTest, APresentGoesFromTheBelongingsIntoTheFriendsBox)
{
    const std::int64_t gp = ann.State<stored::Wallet>().free_gp() + ann.State<stored::Wallet>().paid_gp();
    const std::int64_t dd = ann.State<stored::Wallet>().free_dd() + ann.State<stored::Wallet>().paid_dd();
    const int apples = Stock(ann, Apple) + Stock(ben, Apple);
    EXPECT_FALSE(GiftboxMarked(ben));
    ann.Send(presents.SendPresent(Present(ben.Mycode())));
    EXPECT_TRUE(GiftboxMarked(ben)) << "the friend's home screen tells of the present";
    EXPECT_FALSE(GiftboxMarked(ann));
    EXPECT_EQ(Stock(ann, Apple), 3);
    EXPECT_EQ(Stock(ann, PomFruit), 1);
    EXPECT_EQ(ann.State<stored::Wallet>().free_gp() + ann.State<stored::Wallet>().paid_gp(), gp - 20);
    EXPECT_EQ(ann.State<stored::Wallet>().free_dd() + ann.State<stored::Wallet>().paid_dd(), dd - 15);

    ::giftbox::GiftboxClient benBox(ben.Invoker());
    const auto box = ben.Send(benBox.List({}));
    int found = 0;
    for (const auto& gift : box->giftboxes())
        if (gift.is_user_present() && gift.mycode() == ann.Mycode()) {
            ++found;
            EXPECT_EQ(gift.text(), "いつも<b>ありがとう</b>");
            ::giftbox::GiftboxOpenRequest open;
            open.set_key(gift.key());
            ben.Send(benBox.Open(open));
        }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(Stock(ann, Apple) + Stock(ben, Apple), apples);
    EXPECT_EQ(Stock(ben, PomFruit), 4 + 3);
    const auto sent = ann.Send(::giftbox::GiftboxClient(ann.Invoker()).PresentHistory({}));
    ASSERT_EQ(sent->giftboxes_size(), 2);
    EXPECT_EQ(sent->giftboxes(0).mycode(), ben.Mycode());
}

// What the server refuses changes nothing: a fee that is not the server's, the last piece, too many pieces, someone
// who is not a friend, and a sender under level 10.
TEST_F(PresentServiceTest, ARefusedPresentChangesNothing)
{
    SecondPlayer stranger{*this, sandbox, SecondPlayer::NewAccount};
    const struct {
        const char* what;
        std::function<void(::present::SendPresentRequest&)> change;
    } cases[] = {
        {"a fee of its own", [](auto& request) { request.set_price(10); }},
        {"the last pom fruit", [](auto& request) { request.mutable_item_list(1)->set_cnt(4); }},
        {"a hundred apples", [](auto& request) { request.mutable_item_list(0)->set_cnt(100); }},
        {"a stranger", [&](auto& request) { request.set_mycode(stranger.Mycode()); }},
        {"nothing", [](auto& request) { request.clear_item_list(); }},
    };
    for (const auto& [what, change] : cases) {
        auto request = Present(ben.Mycode());
        change(request);
        EXPECT_FALSE(ann.RefusalOf(presents.SendPresent(request)).empty()) << what;
        EXPECT_EQ(Stock(ann, Apple), 5) << what;
        EXPECT_EQ(Stock(ann, PomFruit), 4) << what;
    }
    ann.Edit([](Sandbox::Player edited) { edited.State<stored::Profile>().mutable_level()->set_level(9); });
    EXPECT_FALSE(ann.RefusalOf(presents.SendPresent(Present(ben.Mycode()))).empty());
    EXPECT_EQ(Stock(ann, Apple), 5);
}

// A piece that is placed or worn stays, so that nothing is ever placed or worn more often than it is held: the island
// places two planters, both creatures wear the ribbon, the avatar wears the hat on its head and again as a second
// accessory. What is spare beyond them may go.
TEST_F(PresentServiceTest, APieceInUseIsNeverGiven)
{
    ann.Edit([](Sandbox::Player edited) {
        auto& inventory = edited.State<stored::Inventory>();
        for (const char* id : {Planter, Ribbon, StrawHat})
            Sandbox::FindRow(*inventory.mutable_items(), &::item::UserItem::id, id)->set_stock(3);
        auto& pomlets = *edited.State<stored::Creatures>().mutable_pomlets();
        pomlets[1].add_wearing_items()->set_id(Ribbon);
        auto& wearing = *edited.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing();
        wearing.add_accessories()->set_id(StrawHat);
    });
    const struct {
        const char* id;
        int count;
        bool given;
    } cases[] = {{Planter, 2, false}, {Ribbon, 2, false}, {StrawHat, 2, false},
                 {Planter, 1, true},  {Ribbon, 1, true},  {StrawHat, 1, true}};
    for (const auto& [id, count, given] : cases) {
        SCOPED_TRACE(testing::Message() << count << " of " << id);
        const int held = Stock(ann, id);
        ::present::SendPresentRequest request;
        request.set_mycode(ben.Mycode());
        auto& item = *request.add_item_list();
        item.set_id(id);
        item.set_cnt(count);
        request.set_price(count * 10);
        request.set_ap_message_id("1");
        if (given) {
            ann.Send(presents.SendPresent(request));
            EXPECT_EQ(Stock(ann, id), held - count);
        } else {
            EXPECT_EQ(ann.RefusalOf(presents.SendPresent(request)), "ItemInUse");
            EXPECT_EQ(Stock(ann, id), held);
        }
    }
}

} // namespace
} // namespace Verant::Pomlet
