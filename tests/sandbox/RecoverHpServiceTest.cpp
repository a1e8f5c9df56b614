#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "user/user.client.h"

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
    // A Diz Power already above the ceiling stays as it is.
    player.Edit([](Sandbox::Player edited) { edited.State<stored::Profile>().set_hp(1200); });
    EXPECT_EQ(player.Send(users.RecoverHp(Request(MasterPrice, ::user_enum::GP)))->hp(), 1200);
}

} // namespace
} // namespace Verant::Pomlet
