#include "account/account.client.h"
#include "fashion/fashion.pb.h"
#include "friend/friend.client.h"
#include "island/coordination.pb.h"
#include "myshop/myshop.client.h"
#include "present/present.client.h"
#include "sandbox/Server.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "trade/trade.client.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* StripedShirt = "1002-1-023-F";
constexpr const char* SailorCap = "1002-1-030-F";
constexpr const char* Undershirt = "1001-1-022-F";

/// Two players of a sandbox that opens seasoned accounts, as `pomlet-sandbox --seasoned` does for whoever tries the
/// social game by hand in two windows.
class SeasonedAccountTest : public EngineTest {
protected:
    static int Stock(SecondPlayer& player, const std::string& id)
    {
        const auto inventory = player.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == id)
                return item.stock();
        return 0;
    }

    /// Gives the player a transfer ID, as the settings' account transfer does.
    static void LinkAccount(SecondPlayer& player)
    {
        ::account::LinkRequest request;
        request.set_login_id("tester" + player.Mycode());
        request.set_password("secret-" + player.Mycode());
        player.Send(::account::AccountClient(player.Invoker()).LinkAccount(request));
    }

    Sandbox::Server sandbox{{.seasoned = true}};
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
};

// Furnished and at the level that trades and presents ask for, with goods held twice, which is what the pickers of
// presents, trades and the own shop offer: two friends with transfer IDs give, trade and sell at once.
TEST_F(SeasonedAccountTest, FriendsWithTransferIdsGiveTradeAndSellFromTheStart)
{
    const auto profile = ann.State<stored::Profile>();
    EXPECT_FALSE(profile.hom_name().empty()) << "furnished";
    EXPECT_EQ(profile.level().level(), 10);
    EXPECT_EQ(profile.level().exp(), 0);
    EXPECT_EQ(profile.level().need_exp(), Sandbox::ExpForNextLevel(10)) << "the sandbox's own level table";
    std::set<std::string> ids;
    const auto inventory = ann.State<stored::Inventory>();
    for (const auto& item : inventory.items())
        EXPECT_TRUE(ids.insert(item.id()).second) << item.id() << " has a row of its own";
    for (const char* spare : {StripedShirt, SailorCap, Undershirt})
        EXPECT_EQ(Stock(ann, spare), 2) << spare;

    ann.Befriend(ben);
    LinkAccount(ann);
    LinkAccount(ben);

    ::present::SendPresentRequest present;
    present.set_mycode(ben.Mycode());
    auto& shirt = *present.add_item_list();
    shirt.set_id(StripedShirt);
    shirt.set_cnt(1);
    present.set_price(10);
    present.set_message("どうぞ");
    ann.Send(::present::PresentClient(ann.Invoker()).SendPresent(present));
    EXPECT_EQ(Stock(ann, StripedShirt), 1);

    ::trade::TradeRequestParam offer;
    offer.set_mycode(ben.Mycode());
    offer.set_message("こうかんしませんか？");
    auto& cap = *offer.add_item_list();
    cap.set_item_id(SailorCap);
    cap.set_qty(1);
    offer.set_commission_total(10);
    EXPECT_EQ(ann.Send(::trade::TradeClient(ann.Invoker()).SendTradeRequest(offer))->process_result(),
              ::trade_enum::SUCCESS);
    EXPECT_EQ(Stock(ann, SailorCap), 1);

    ::myshop::UpsertProductParam listing;
    auto& product = *listing.add_products();
    product.set_item_id(Undershirt);
    product.set_price(500);
    product.set_qty(1);
    EXPECT_EQ(ben.Send(::myshop::MyShopClient(ben.Invoker()).UpsertProduct(listing))->result_code(),
              ::myshop_enum::PMR_SUCCESS);
    EXPECT_EQ(Stock(ben, Undershirt), 1);
}

/// The name and island of a friend in the player's list, as the server words them for that player.
std::pair<std::string, std::string> Friend(SecondPlayer& player, const SecondPlayer& other)
{
    ::friend_::FriendListParam request;
    request.mutable_list_param()->set_limit(50);
    const auto reply = player.Send(::friend_::FriendClient(player.Invoker()).GetFriendList(request));
    for (const auto& info : reply->friend_infos())
        if (info.user_info().mycode() == other.Mycode())
            return {info.user_info().hom().name(), info.user_info().island_name()};
    return {};
}

// Two testers in two windows are two people to each other: each seasoned account has its own name, island and look,
// in every language, and the accounts after them take the same turns.
TEST_F(SeasonedAccountTest, EachSeasonedAccountIsAPersonOfItsOwn)
{
    const auto annProfile = ann.State<stored::Profile>();
    const auto benProfile = ben.State<stored::Profile>();
    EXPECT_NE(annProfile.hom_name(), benProfile.hom_name());
    EXPECT_NE(annProfile.island_name(), benProfile.island_name());
    EXPECT_EQ(benProfile.level().level(), 10) << "what every seasoned account has";
    EXPECT_NE(ann.State<::fashion::CoordinateBundle>().SerializeAsString(),
              ben.State<::fashion::CoordinateBundle>().SerializeAsString());
    EXPECT_NE(ann.State<::island::IslandEquipItemInfo>().SerializeAsString(),
              ben.State<::island::IslandEquipItemInfo>().SerializeAsString());
    EXPECT_NE(ann.State<stored::Thumbnails>().avatar_url(), ben.State<stored::Thumbnails>().avatar_url());
    EXPECT_NE(ann.State<stored::Creatures>().pomlets(0).name(), ben.State<stored::Creatures>().pomlets(0).name())
        << "the creatures have names of their own too";

    ann.Befriend(ben);
    std::vector<std::string> turns;
    using Seen = std::pair<std::string, std::string>;
    EXPECT_EQ(Friend(ann, ben), Seen("そらの", "しおかぜじま"));
    EXPECT_EQ(Friend(ben, ann), Seen("ひなた", "こもれびじま"));
    for (const auto& [language, name, island] :
         {std::tuple{"en", "Sorano", "Seabreeze Isle"}, std::tuple{"zh-TW", "空乃", "海風島"}}) {
        SecondPlayer later{*this, sandbox, SecondPlayer::NewAccount, language};
        later.Befriend(ben);
        EXPECT_EQ(Friend(later, ben), Seen(name, island)) << language;
        turns.push_back(later.State<stored::Profile>().hom_name());
    }
    EXPECT_EQ(turns, (std::vector<std::string>{annProfile.hom_name(), benProfile.hom_name()}));
}

} // namespace
} // namespace Verant::Pomlet
