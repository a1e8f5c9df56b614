#include "item/user_item.client.h"
#include "sandbox/Server.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "user/user.client.h"

#include <tuple>

namespace Verant::Pomlet {
namespace {

/// The price of one recovery in the sample world's settings.
constexpr int MasterPrice = 50;

class RecoverHpServiceTest : public EngineTest {
protected:
    ::user::RecoverHpRequest Request(int price, ::user_enum::RecoverHpWith with)
    {
        ::user::RecoverHpRequest request;
        request.set_price(price);
        request.set_recover_with(with);
        return request;
    }

    void SetUp() override
    {
        player.Edit([](Sandbox::Player edited) {
            auto& profile = edited.State<stored::Profile>();
            profile.set_hp(10);
            profile.set_max_hp(100);
            edited.State<stored::Wallet>().set_free_gp(120);
            edited.State<stored::Wallet>().set_paid_gp(0);
        });
    }

    Sandbox::Server sandbox;
    SecondPlayer player{*this, sandbox, SecondPlayer::NewAccount};
    ::user::UserClient users{player.Invoker()};
    ::useritem::UserItemEntityClient items{player.Invoker()};

    ::useritem::UserExpirationItemInfoReply Potions()
    {
        ::useritem::GetUserExpirationItemInfoRequest request;
        request.set_expire_item_type(::item_enum::HP_RECOVERY);
        return *player.Send(items.GetUserExpirationItemInfo(request));
    }

    /// Two potions that last a week, then one that lasts a day, as a level reward leaves them.
    void GivePotions()
    {
        const std::int64_t now = sandbox.Now();
        player.Edit([now](Sandbox::Player edited) {
            auto& inventory = edited.State<stored::Inventory>();
            for (const auto& [id, stock, days] :
                 {std::tuple{"7100-1-002-RC", 2, 7}, std::tuple{"7100-1-001-RC", 1, 1}}) {
                auto& item = *inventory.add_items();
                item.set_id(id);
                item.set_stock(stock);
                (*inventory.mutable_expire_at())[id] = now + days * Sandbox::MillisecondsPerDay;
            }
        });
    }
};

TEST_F(RecoverHpServiceTest, TheServerChargesItsOwnPriceWhateverTheClientSays)
{
    const auto restored = player.Send(users.RecoverHp(Request(1, ::user_enum::GP)));
    EXPECT_EQ(restored->hp(), 110);
    EXPECT_EQ(player.State<stored::Wallet>().free_gp(), 120 - MasterPrice);

    // Fifty GP are left: enough once more, whatever price is named; then not at all.
    EXPECT_EQ(player.Send(users.RecoverHp(Request(0, ::user_enum::GP)))->hp(), 210);
    EXPECT_EQ(player.RefusalOf(users.RecoverHp(Request(500, ::user_enum::GP))), "NotEnoughGp");
    EXPECT_EQ(player.State<stored::Wallet>().free_gp(), 20);
}

TEST_F(RecoverHpServiceTest, ARecoveryFillsUpTo999AndAnItemRecoveryNeedsAnItem)
{
    EXPECT_EQ(player.RefusalOf(users.RecoverHp(Request(0, ::user_enum::ITEM))), "NoRecoveryItem");
    EXPECT_EQ(player.State<stored::Wallet>().free_gp(), 120) << "a refused item recovery charges nothing";

    player.Edit([](Sandbox::Player edited) { edited.State<stored::Profile>().set_hp(950); });
    EXPECT_EQ(player.Send(users.RecoverHp(Request(MasterPrice, ::user_enum::GP)))->hp(), 999);
}

TEST_F(RecoverHpServiceTest, ADizPowerAtTheCeilingOrAboveIsNotRecoveredAndCostsNothing)
{
    GivePotions();
    for (const int hp : {999, 1200}) {
        player.Edit([hp](Sandbox::Player edited) { edited.State<stored::Profile>().set_hp(hp); });
        for (const auto with : {::user_enum::GP, ::user_enum::ITEM})
            EXPECT_EQ(player.RefusalOf(users.RecoverHp(Request(MasterPrice, with))), "HpFull") << hp;
    }
    EXPECT_EQ(player.State<stored::Wallet>().free_gp(), 120);
    EXPECT_EQ(Potions().stock_map().at("7100-1-002-RC"), 2);
    EXPECT_EQ(Potions().stock_map().at("7100-1-001-RC"), 1);
}

TEST_F(RecoverHpServiceTest, PotionsAreToldSoonestFirstAndTheSoonestIsTheOneUsed)
{
    GivePotions();
    const auto held = Potions();
    ASSERT_EQ(held.expire_info_size(), 2);
    EXPECT_EQ(held.expire_info(0).item_id(), "7100-1-001-RC");
    EXPECT_EQ(held.expire_info(1).item_id(), "7100-1-002-RC");
    EXPECT_EQ(held.expire_info(1).item_count(), 2);
    EXPECT_EQ(held.expire_info(1).exp_dt() - held.expire_info(0).exp_dt(), 6 * Sandbox::MillisecondsPerDay);
    EXPECT_EQ(held.stock_map().at("7100-1-002-RC"), 2);

    EXPECT_EQ(player.Send(users.RecoverHp(Request(0, ::user_enum::ITEM)))->hp(), 110);
    EXPECT_EQ(player.State<stored::Wallet>().free_gp(), 120) << "a potion recovery costs no GP";
    const auto left = Potions();
    ASSERT_EQ(left.expire_info_size(), 1);
    EXPECT_EQ(left.expire_info(0).item_id(), "7100-1-002-RC");
    EXPECT_FALSE(left.stock_map().contains("7100-1-001-RC"));
}

TEST_F(RecoverHpServiceTest, AnExpiredPotionIsGoneAndCannotBeUsed)
{
    GivePotions();
    const auto expire = [this](const char* id) {
        player.Edit([this, id](Sandbox::Player edited) {
            (*edited.State<stored::Inventory>().mutable_expire_at())[id] = sandbox.Now();
        });
    };
    expire("7100-1-001-RC");
    const auto held = Potions();
    ASSERT_EQ(held.expire_info_size(), 1);
    EXPECT_EQ(held.expire_info(0).item_id(), "7100-1-002-RC");
    expire("7100-1-002-RC");
    EXPECT_EQ(Potions().expire_info_size(), 0);
    EXPECT_EQ(player.RefusalOf(users.RecoverHp(Request(0, ::user_enum::ITEM))), "NoRecoveryItem");
}

} // namespace
} // namespace Verant::Pomlet
