#include "block/block.client.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>
#include <string>

namespace Verant::Pomlet {
namespace {

constexpr const char* Undershirt = "1001-1-022-F";

/// Ann wishes for an undershirt and holds two of it; Ben and Cho look at her lists.
class WishListServiceTest : public EngineTest {
protected:
    void SetUp() override
    {
        ann.Hold(Undershirt, 2);
        ::wishlist::ItemActionRequest wish;
        wish.set_item_id(Undershirt);
        ann.Send(::wishlist::WishListClient(ann.Invoker()).Regist(wish));
    }

    static ::wishlist::ItemListRequest Of(const std::string& mycode)
    {
        ::wishlist::ItemListRequest request;
        request.set_mycode(mycode);
        return request;
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer cho{*this, sandbox, SecondPlayer::NewAccount};
};

// A player whom the owner blocked finds none of the owner's lists, as the owner's profile is not found to them, while
// anyone else still reads them.
TEST_F(WishListServiceTest, APlayerWhomTheOwnerBlockedReadsNoneOfTheOwnersLists)
{
    ::common::MycodeRequest blocked;
    blocked.set_mycode(ben.Mycode());
    ann.Send(::block::BlockClient(ann.Invoker()).Block(blocked));

    EXPECT_EQ(ben.RefusalOf(::wishlist::WishListClient(ben.Invoker()).List(Of(ann.Mycode()))), "UserNotFound");
    EXPECT_EQ(ben.RefusalOf(::wishlist::DoubleListClient(ben.Invoker()).List(Of(ann.Mycode()))), "UserNotFound");
    EXPECT_EQ(ben.RefusalOf(::wishlist::EquipListClient(ben.Invoker()).List(Of(ann.Mycode()))), "UserNotFound");

    EXPECT_EQ(cho.Send(::wishlist::WishListClient(cho.Invoker()).List(Of(ann.Mycode())))->item_list_size(), 1);
    const auto doubles = cho.Send(::wishlist::DoubleListClient(cho.Invoker()).List(Of(ann.Mycode())))->item_id_list();
    EXPECT_NE(std::ranges::find(doubles, Undershirt), doubles.end());
    EXPECT_EQ(cho.RefusalOf(::wishlist::EquipListClient(cho.Invoker()).List(Of(ann.Mycode()))), "none");
    // The blocker still reads the lists of the player she blocked.
    EXPECT_EQ(ann.RefusalOf(::wishlist::WishListClient(ann.Invoker()).List(Of(ben.Mycode()))), "none");
}

} // namespace
} // namespace Verant::Pomlet
