/*
 * Calls the club's shop services through two clients and compares the replies with the player
 * state stored in the sandbox. The fixture's constructor sets the clock to 10 June 2026 03:00 and
 * gives the player a day of membership and 1000 GP; the tests then shift clock, membership or
 * balance as they need. Calls that should succeed go through Await, and those that should fail go
 * through RefusalOf, which yields the refusal's name. Balance, inventory and gift box are read
 * from stored state, so the effects are not taken from the service's word alone.
 */
#include "app/network/GrpcClientException.h"
#include "engine/core/DateTime.h"
#include "engine/net/RpcError.h"
#include "notice/notice.pb.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"
#include "support/game/SignedInTest.h"
#include "voxitemshop/voxitemshop.client.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;

constexpr const char* ClubItems = "club-items";
constexpr const char* Supporters = "supporters-items";

/// The club's two shops and its free item as any client may ask them: members only, the server's prices, its stock
/// and each player's limit, and the free item once a month.
class ClubShopServiceTest : public SignedInTest {
protected:
    ClubShopServiceTest()
    {
        SetTime(DateTime(2026, 6, 10, 3, 0, 0));
        // Times are in milliseconds, so this adds 86,400,000, one day. The clock must be set first
        // because the expiry counts from Now(). A test that moves past 11 June 03:00 has to extend
        // the membership.
        MemberUntil(sandbox.Now() + 24 * 3600'000LL);
        SetGp(1000);
    }

    void MemberUntil(std::int64_t expiresAt)
    {
        sandbox.EditPlayer(
            [expiresAt](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(expiresAt); });
    }

    void SetGp(std::int64_t gp)
    {
        sandbox.EditPlayer([gp](Sandbox::Player player) {
            player.State<stored::Wallet>().set_paid_gp(gp);
            // Writing both parts makes the total exactly gp, whatever the account held before.
            player.State<stored::Wallet>().set_free_gp(0);
        });
    }

    // The sum keeps the checks independent of which part a purchase draws from.
    std::int64_t Gp() { return sandbox.State<stored::Wallet>().paid_gp() + sandbox.State<stored::Wallet>().free_gp(); }

    // Adds up quantities, not entries: two gifts of one piece and one gift of two both give 2.
    int Waiting(const std::string& itemId)
    {
        int pieces = 0;
        const auto box = sandbox.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            if (gift.item_id() == itemId)
                pieces += gift.qty();
        return pieces;
    }

    // An item the player does not have counts as 0. Tests compare with a reading taken beforehand,
    // so the starting amount does not matter.
    int Owned(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item.stock();
        return 0;
    }

    // The total is the client's claim for the whole order, not for one piece: 2 crowns at 120 need
    // 240.
    static ::store::StoreBuyRequest Order(const std::string& productId, int quantity, int totalPrice)
    {
        ::store::StoreBuyRequest request;
        (*request.mutable_product_id_to_qty_map())[productId] = quantity;
        request.set_total_price(totalPrice);
        return request;
    }

    static ::store::StoreGetRequest StoreOf(const char* id)
    {
        ::store::StoreGetRequest request;
        request.set_store_id(id);
        return request;
    }

    // The reference points into detail, so the reply must outlive it. A missing product records a
    // non-fatal failure and gives the static empty message, so the caller can carry on reading.
    const ::store::ProductInfo& ProductOf(const ::store::StoreDetailReply& detail, const std::string& productId)
    {
        for (const auto& product : detail.product_info_list())
            if (product.product_id() == productId)
                return product;
        ADD_FAILURE() << productId << " is not in the catalogue";
        return ::store::ProductInfo::default_instance();
    }

    ::store::StoreClient store{invoker};
    ::voxitemshop::VoxItemShopClient shop{invoker};
};

TEST_F(ClubShopServiceTest, EveryCallOfTheClubsShopsRefusesAPlayerWhoIsNoMember)
{
    // One millisecond past expiry, the closest lapsed time the field can hold.
    MemberUntil(sandbox.Now() - 1);
    const int crowns = Owned("2001-1-002-PF");
    ::voxitemshop::GetFreebieReceiveStatusRequest status;
    status.set_product_id("club-pompom");
    ::voxitemshop::ReceiveFreebieRequest receive;
    receive.set_product_id("club-pompom");
    EXPECT_EQ(RefusalOf(store.GetDetail(StoreOf(ClubItems))), "VoxMembershipExpired");
    EXPECT_EQ(RefusalOf(store.GetDetail(StoreOf(Supporters))), "VoxMembershipExpired");
    EXPECT_EQ(RefusalOf(store.GetStockedInfo(StoreOf(ClubItems))), "VoxMembershipExpired");
    EXPECT_EQ(RefusalOf(store.Buy(Order("club-crown", 1, 120))), "VoxMembershipExpired");
    EXPECT_EQ(RefusalOf(shop.GetDisplayInfo({})), "VoxMembershipExpired");
    EXPECT_EQ(RefusalOf(shop.GetFreebieReceiveStatus(status)), "VoxMembershipExpired");
    EXPECT_EQ(RefusalOf(shop.ReceiveFreebie(receive)), "VoxMembershipExpired");
    EXPECT_EQ(Gp(), 1000);
    EXPECT_EQ(Owned("2001-1-002-PF"), crowns);
    EXPECT_EQ(Waiting("2001-1-003-PF"), 0);
}

TEST_F(ClubShopServiceTest, APurchaseIsChargedTheServersPriceWithinStockAndLimitOrRefusedWhole)
{
    // A crown costs 120, so 200 for two is wrong, while 480 for four is right and runs into the
    // limit. The 1650 for the lighthouses also exceeds the 1000 GP held, so NoStock must be
    // reported ahead of the shortage.
    const struct {
        const char* what;
        ::store::StoreBuyRequest order;
        const char* refusal;
    } refused[] = {
        {"a price the client made up", Order("club-crown", 2, 200), "PriceChanged"},
        {"more than each player may buy", Order("club-crown", 4, 480), "BuyLimitReached"},
        {"more than is left", Order("supporters-lighthouse", 11, 1650), "NoStock"},
        {"no pieces", Order("club-crown", 0, 0), "InvalidParameter"},
        {"a product of no shop", Order("club-nothing", 1, 10), "ProductNotFound"},
    };
    for (const auto& test : refused)
        EXPECT_EQ(RefusalOf(store.Buy(test.order)), test.refusal) << test.what;
    const int crowns = Owned("2001-1-002-PF");
    // 200 GP is too little for the frame at 300 but covers one crown, leaving 200 - 120 = 80.
    SetGp(200);
    EXPECT_EQ(RefusalOf(store.Buy(Order("club-frame", 1, 300))), "ZevozuzShortage");
    EXPECT_EQ(Gp(), 200) << "nothing was charged";

    Await(store.Buy(Order("club-crown", 1, 120)).Response());
    EXPECT_EQ(Gp(), 80);
    EXPECT_EQ(Owned("2001-1-002-PF"), crowns + 1);
    const auto detail = Await(store.GetDetail(StoreOf(ClubItems)).Response());
    const auto& crown = ProductOf(*detail, "club-crown");
    // The refused crown orders must not have counted, so the single purchase gives a buy count of
    // 1.
    EXPECT_EQ(crown.stock_item_info().buy_count(), 1);
    EXPECT_EQ(crown.stock_item_info().base_info().stock_count(), 29);
    EXPECT_EQ(crown.price(), 120);
    EXPECT_TRUE(crown.has_vox_item_shop_info());
    const auto stock = Await(store.GetStockedInfo(StoreOf(ClubItems)).Response());
    EXPECT_EQ(stock->stock_list().at("club-crown").stock_count(), 29);
    EXPECT_EQ(stock->stock_list().at("club-pompom").stock_status(), ::store_enum::INFINITE_STOCK);
    EXPECT_EQ(stock->stock_list().at("club-frame").stock_status(), ::store_enum::LOW_STOCK);
}

TEST_F(ClubShopServiceTest, TheFreeItemGoesToTheGiftBoxOnceAMonthInJapan)
{
    ::voxitemshop::GetFreebieReceiveStatusRequest status;
    status.set_product_id("club-pompom");
    ::voxitemshop::ReceiveFreebieRequest receive;
    receive.set_product_id("club-pompom");
    // Set once and reused by every claim, so the July claim still carries the June time. It must
    // succeed all the same, which means the month follows the sandbox clock and not this field.
    receive.set_open_dialog_at(sandbox.Now());

    const auto display = Await(shop.GetDisplayInfo({}).Response());
    EXPECT_EQ(display->display_item_id(), "2001-1-003-PF");
    EXPECT_GE(display->signage_image_list_size(), 2);
    EXPECT_FALSE(Await(shop.GetFreebieReceiveStatus(status).Response())->received());
    // Clears older notices so that a gift box notice found below stems from the claim.
    sandbox.EditPlayer([](Sandbox::Player self) { self.State<::notice::NoticeList>().clear_notice_info_list(); });
    Await(shop.ReceiveFreebie(receive).Response());
    EXPECT_EQ(Waiting("2001-1-003-PF"), 1);
    EXPECT_TRUE(std::ranges::any_of(sandbox.State<::notice::NoticeList>().notice_info_list(), [](const auto& notice) {
        return notice.key() == "giftbox";
    })) << "the island marks the gift box";
    EXPECT_TRUE(Await(shop.GetFreebieReceiveStatus(status).Response())->received());
    EXPECT_EQ(RefusalOf(shop.ReceiveFreebie(receive)), "VoxFreebieReceived");

    // 30 June 16:00 UTC is already July in Japan.
    MemberUntil(DateTime(2026, 8, 1, 0, 0, 0).UnixMilliseconds());
    // 14:00 UTC is 23:00 on 30 June in Japan, an hour before the month turns.
    SetTime(DateTime(2026, 6, 30, 14, 0, 0));
    EXPECT_TRUE(Await(shop.GetFreebieReceiveStatus(status).Response())->received()) << "still June in Japan";
    SetTime(DateTime(2026, 6, 30, 16, 0, 0));
    EXPECT_FALSE(Await(shop.GetFreebieReceiveStatus(status).Response())->received());
    Await(shop.ReceiveFreebie(receive).Response());
    // The June piece is still in the box, so the July one brings the total to 2.
    EXPECT_EQ(Waiting("2001-1-003-PF"), 2);
}

} // namespace
} // namespace Verant::Pomlet
