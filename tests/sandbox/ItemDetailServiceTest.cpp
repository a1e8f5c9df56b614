/*
 * Drives the wish list, private list and user item services of a sandbox server over an RPC
 * channel, as a newly signed-up player. Each test gets its own fixture, so its own server and
 * account, and no lock, wish or resale request carries over. The helpers send one request and
 * return the part of the reply that the tests compare, while a refusal surfaces as a thrown
 * RpcError that only ErrorOf turns into text.
 */
#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "app/network/Q7Interceptor.h"
#include "engine/net/RpcError.h"
#include "item/user_item.client.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"
#include "wishlist/wishlist.client.h"

namespace Verant::Pomlet {
namespace {

/// Where items are sold, how many wish for them, and the lock that keeps a copy out of the list of duplicates.
class ItemDetailServiceTest : public EngineTest {
protected:
    // The order matters: signing up already calls through the invoker, so the channel must be
    // attached first, and the token it yields is set last so that the calls of the tests carry it.
    ItemDetailServiceTest()
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        token = SignUp(invoker);
        invoker.SetAccessToken(token);
    }

    auto Reply(const auto& call) { return Await(call.Response()); }

    // Gives "none" for a call that succeeds, otherwise the status message of the refusal. Only
    // RpcError is caught, so any other exception still fails the test.
    std::string ErrorOf(const auto& call)
    {
        try {
            Reply(call);
            return "none";
        } catch (const RpcError& error) {
            return GrpcClientException(error).StatusMessage();
        }
    }

    // Returns the token without setting it on the caller; whoever calls this must pass it to
    // SetAccessToken.
    std::string SignUp(Q7Interceptor& caller) { return SignUpAnew(*this, caller)->access_token(); }

    ::wishlist::ItemDetailInfo Detail(const std::string& itemId)
    {
        ::wishlist::ItemActionRequest request;
        request.set_item_id(itemId);
        return Reply(wishes.DetailInfo(request))->item_info();
    }

    void Lock(const std::string& itemId, bool lock)
    {
        ::useritem::LockItemRequest request;
        request.add_item_id_list(itemId);
        request.set_do_lock(lock);
        Reply(items.SetItemLockStatus(request));
    }

    // Keeps the ids in the order of the reply and keeps duplicates, so a copy listed twice would
    // show up in a comparison.
    std::vector<std::string> Hidden()
    {
        std::vector<std::string> ids;
        const auto reply = Reply(privates.List({}));
        for (const auto& entry : reply->item_list())
            ids.push_back(entry.item_id());
        return ids;
    }

    // Declared before the invoker and the clients, so the server is running when they are built
    // and is destroyed after them.
    Sandbox::Server sandbox;
    Q7Interceptor invoker{RpcLogging::Off};
    std::string token;
    ::wishlist::WishListClient wishes{invoker};
    ::wishlist::PrivateListClient privates{invoker};
    ::useritem::UserItemEntityClient items{invoker};
};

TEST_F(ItemDetailServiceTest, TheDetailListsEverySaleByKindAndInTheOrderTheClientShowsThem)
{
    const ::wishlist::ItemDetailInfo dress = Detail("1001-1-020-F");
    EXPECT_EQ(dress.id(), "1001-1-020-F");
    ASSERT_EQ(dress.gacha_list_size(), 2);
    EXPECT_EQ(dress.gacha_list(0).gacha_id(), 51);
    EXPECT_GT(dress.gacha_list(0).end_time(), dress.gacha_list(1).end_time()) << "the running one first";
    ASSERT_EQ(dress.lucky_bag_list_size(), 1);
    EXPECT_TRUE(dress.lucky_bag_list(0).is_open());
    // Three rows in the combined list match the two gacha sales and the one lucky bag counted
    // above.
    ASSERT_EQ(dress.list_size(), 3);
    EXPECT_TRUE(dress.list(0).is_revival());
    EXPECT_FALSE(dress.list(1).is_revival());
    EXPECT_EQ(dress.list(2).id_info().lucky_bag().shop_id(), "LUCKY_MEADOW");
    EXPECT_TRUE(dress.status_list().empty());

    // Street shops come before stores in the list, as the popup lists them; the members' club shop is left out of it.
    const ::wishlist::ItemDetailInfo palm = Detail("3002-1-102-P");
    ASSERT_EQ(palm.list_size(), 2);
    EXPECT_EQ(palm.list(0).id_info().street_store().store_id(), "STREET_SEASIDE");
    EXPECT_EQ(palm.list(1).id_info().store().store_id(), "ISLAND_GOODS");
    const ::wishlist::ItemDetailInfo crown = Detail("2001-1-002-PF");
    EXPECT_EQ(crown.store_list_size(), 2);
    EXPECT_EQ(crown.list_size(), 1);

    // An item that no shop sells has an empty detail; an unknown one is refused.
    EXPECT_EQ(Detail("0-1-001-F").list_size(), 0);
    ::wishlist::ItemActionRequest unknown;
    unknown.set_item_id("9999-9-999-X");
    EXPECT_NE(ErrorOf(wishes.DetailInfo(unknown)), "none");
}

TEST_F(ItemDetailServiceTest, TheWishCountCountsEveryPlayerWhoWishesForTheItem)
{
    // A baseline rather than a fixed number, as the world may already hold wishes for the item;
    // the checks below look only at the change.
    const int before = Detail("1001-1-020-F").wish_count();
    ::wishlist::ItemActionRequest wish;
    wish.set_item_id("1001-1-020-F");
    Reply(wishes.Regist(wish));
    // The second player needs an interceptor of their own, because the access token is set per
    // interceptor.
    Q7Interceptor other{RpcLogging::Off};
    other.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
    other.SetAccessToken(SignUp(other));
    Reply(::wishlist::WishListClient(other).Regist(wish));
    EXPECT_EQ(Detail("1001-1-020-F").wish_count(), before + 2);
    Reply(wishes.Unregist(wish));
    EXPECT_EQ(Detail("1001-1-020-F").wish_count(), before + 1);
}

TEST_F(ItemDetailServiceTest, ALockedCopyIsPrivateAndAnUnlockedOnePublic)
{
    Lock("1001-1-020-F", true);
    EXPECT_EQ(Hidden(), std::vector<std::string>{"1001-1-020-F"});
    // Locking a locked copy again must succeed and still leave a single entry.
    Lock("1001-1-020-F", true);
    EXPECT_EQ(Hidden(), std::vector<std::string>{"1001-1-020-F"});
    Lock("1001-1-020-F", false);
    EXPECT_TRUE(Hidden().empty());
}

TEST_F(ItemDetailServiceTest, AShopIsAskedToSellAgainOnceADay)
{
    ::wishlist::ShopIdInfo shop;
    shop.mutable_gacha()->set_theme_id(5);
    shop.mutable_gacha()->set_gacha_id(51);
    EXPECT_EQ(ErrorOf(wishes.RequestResale(shop)), "none");
    // The same shop on the same day is refused by name, while the unknown store below need only be
    // refused somehow.
    EXPECT_EQ(ErrorOf(wishes.RequestResale(shop)), "ResaleAlreadyRequested");
    ::wishlist::ShopIdInfo unknown;
    unknown.mutable_store()->set_store_id("NOWHERE");
    EXPECT_NE(ErrorOf(wishes.RequestResale(unknown)), "none");
}

} // namespace
} // namespace Verant::Pomlet
