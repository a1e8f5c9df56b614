/*
 * Exercises the purchase of dd with GP through the billing clients and checks the outcome in the
 * wallet the sandbox stores. A purchase takes two calls: TakeChargeNo hands out a number for one
 * product, and Charge then spends the GP against that number, so the tests take a number before
 * they charge. Refusals are read from error_info, while the stored wallet, compared as a whole,
 * shows whether anything moved. The tests share one starting wallet, set by the fixture's
 * constructor, and edit it where a case needs another balance.
 */
#include "billing/billing.client.h"
#include "billing/secondcoin.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <string>

namespace Verant::Pomlet {
namespace {

constexpr const char* Shop = "dd-exchange";
constexpr const char* TwelveThousand = "dd-12000"; // 12,000 GP for 10,000 paid and 2,000 free dd.

/// Two players of the sample world, one of whom holds 10,000 paid and 3,000 free GP.
class SecondCoinServiceTest : public EngineTest {
protected:
    // The body runs once the members are built, so ann already has an account to edit. The 500
    // free dd make it visible that a charge adds to a balance instead of replacing it.
    SecondCoinServiceTest()
    {
        ann.Edit([](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            wallet.set_paid_gp(10000);
            wallet.set_free_gp(3000);
            wallet.set_paid_dd(0);
            wallet.set_free_dd(500);
        });
    }

    static ::billing::TakeSecondCoinChargeNoReq Take(const std::string& productId, const std::string& currency = "dd")
    {
        ::billing::TakeSecondCoinChargeNoReq request;
        request.set_shop_id(Shop);
        request.set_product_id(productId);
        request.set_currency_code(currency);
        return request;
    }

    static ::billing::ChargeSecondCoinReq Charge(const std::string& chargeNo, const std::string& productId)
    {
        ::billing::ChargeSecondCoinReq request;
        request.set_charge_no_str(chargeNo);
        request.set_shop_id(Shop);
        request.set_product_id(productId);
        return request;
    }

    // Uses EXPECT because the ASSERT macros return without a value and so don't compile in a
    // function that returns a string. After a refusal the test therefore goes on with whatever
    // number the reply holds.
    std::string TakeNumber(SecondPlayer& player, const std::string& productId)
    {
        const auto taken = player.Send(::billing::SecondCoinClient(player.Invoker()).TakeChargeNo(Take(productId)));
        EXPECT_FALSE(taken->has_error_info()) << taken->error_info().error_msg();
        return taken->charge_no_str();
    }

    // The order matters: both players are built on the sandbox, and annCoins on ann's invoker, so
    // each must be declared after what it uses.
    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
    ::billing::SecondCoinClient annCoins{ann.Invoker()};
};

// The GP goes, the paid first, and the product's paid and free dd come, once for each charge number.
TEST_F(SecondCoinServiceTest, AChargeMovesTheProductsGpIntoItsDdOnce)
{
    const std::string number = TakeNumber(ann, TwelveThousand);
    ASSERT_FALSE(number.empty());
    const auto charged = ann.Send(annCoins.Charge(Charge(number, TwelveThousand)));
    EXPECT_TRUE(charged->success());
    EXPECT_FALSE(charged->has_error_info());
    // The 12,000 GP are all 10,000 paid and 2,000 of the 3,000 free, which leaves 1,000 free. The
    // 2,000 free dd join the 500 already there, which makes 2,500.
    const auto wallet = ann.State<stored::Wallet>();
    EXPECT_EQ(wallet.paid_gp(), 0);
    EXPECT_EQ(wallet.free_gp(), 1000);
    EXPECT_EQ(wallet.paid_dd(), 10000);
    EXPECT_EQ(wallet.free_dd(), 2500);

    // The same number again changes nothing.
    const auto again = ann.Send(annCoins.Charge(Charge(number, TwelveThousand)));
    EXPECT_FALSE(again->success());
    EXPECT_TRUE(again->has_error_info());
    EXPECT_EQ(ann.State<stored::Wallet>().SerializeAsString(), wallet.SerializeAsString());
}

// Each refusal answers in the reply, leaves the wallet alone and keeps the number for a later, proper charge.
TEST_F(SecondCoinServiceTest, ChargesThatDoNotHoldAreRefusedWithoutTouchingTheWallet)
{
    const std::string number = TakeNumber(ann, TwelveThousand);
    const std::string bensNumber = TakeNumber(ben, TwelveThousand);
    // Taken after both numbers, so that a difference can only come from the charges below.
    const std::string before = ann.State<stored::Wallet>().SerializeAsString();
    struct Case {
        const char* what;
        std::string chargeNo;
        std::string productId;
    };
    // The last case uses ann's own unused number: a number is good only for the product it was
    // taken for.
    for (const Case& refused : {Case{"an unknown number", "sc-0-0", TwelveThousand},
                                Case{"another player's number", bensNumber, TwelveThousand},
                                Case{"the number of another product", number, "dd-1000"}}) {
        const auto reply = ann.Send(annCoins.Charge(Charge(refused.chargeNo, refused.productId)));
        EXPECT_FALSE(reply->success()) << refused.what;
        EXPECT_FALSE(reply->error_info().error_msg().empty()) << refused.what;
        EXPECT_EQ(ann.State<stored::Wallet>().SerializeAsString(), before) << refused.what;
    }
    // This is the number the wrong-product case has just tried, so a refused charge doesn't use it
    // up.
    EXPECT_TRUE(ann.Send(annCoins.Charge(Charge(number, TwelveThousand)))->success());
}

// However many numbers a client takes without charging them, the server keeps the newest few: the oldest is no
// longer valid, the newest still charges, and a used number is still known as used.
TEST_F(SecondCoinServiceTest, NumbersLeftUnchargedAreForgottenOldestFirst)
{
    const std::string used = TakeNumber(ann, TwelveThousand);
    ASSERT_TRUE(ann.Send(annCoins.Charge(Charge(used, TwelveThousand)))->success());
    // The first charge left 1,000 GP, too little for another. With 100,000 the refusals below
    // can't be for want of GP, and the last charge can be paid.
    ann.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(100000); });
    const std::string oldest = TakeNumber(ann, TwelveThousand);
    std::string newest;
    for (int taken = 0; taken < 200; ++taken)
        newest = TakeNumber(ann, TwelveThousand);
    // By now 202 numbers have been taken: the used one, the oldest and 200 more.
    EXPECT_LE(ann.State<stored::SecondCoinCharges>().charges_size(), 9);
    const std::string before = ann.State<stored::Wallet>().SerializeAsString();
    // The two codes tell the cases apart: 3 for a number the server has dropped, 4 for one already
    // charged.
    EXPECT_EQ(ann.Send(annCoins.Charge(Charge(oldest, TwelveThousand)))->error_info().error_code(), 3);
    EXPECT_EQ(ann.Send(annCoins.Charge(Charge(used, TwelveThousand)))->error_info().error_code(), 4);
    EXPECT_EQ(ann.State<stored::Wallet>().SerializeAsString(), before);
    EXPECT_TRUE(ann.Send(annCoins.Charge(Charge(newest, TwelveThousand)))->success());
}

TEST_F(SecondCoinServiceTest, TooLittleGpOrAnUnknownProductIsRefused)
{
    // With the 10,000 paid this makes 11,999 GP, one short of the price.
    ann.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(1999); });
    // A number is handed out although the GP won't do: the balance counts only when charging.
    const std::string number = TakeNumber(ann, TwelveThousand);
    const auto shortOfGp = ann.Send(annCoins.Charge(Charge(number, TwelveThousand)));
    EXPECT_FALSE(shortOfGp->success());
    EXPECT_EQ(shortOfGp->error_info().error_msg(), "GPが足りません");
    // Not even the 10,000 paid GP at hand are exchanged for a part of the product.
    EXPECT_EQ(ann.State<stored::Wallet>().paid_dd(), 0);

    // An unknown product or a currency other than dd is already refused when the number is asked
    // for, before there is anything to charge.
    EXPECT_TRUE(ann.Send(annCoins.TakeChargeNo(Take("dd-999")))->has_error_info());
    EXPECT_TRUE(ann.Send(annCoins.TakeChargeNo(Take(TwelveThousand, "gp")))->has_error_info());
}

// The exchange's list is the sample world's, in its order, and tells the club membership while it runs.
TEST_F(SecondCoinServiceTest, TheExchangeListTellsTheClubMembership)
{
    ::billing::ProductListRequest request;
    request.set_coin_no(2);
    ::billing::BillingClient billing(ann.Invoker());
    const auto plain = ann.Send(billing.ProductList(request));
    ASSERT_GE(plain->product_info_list_size(), 2);
    EXPECT_EQ(plain->product_info_list(0).pomlet_product_id(), "dd-100");
    EXPECT_FALSE(plain->has_vox_member_info());

    // Reckoned from the sandbox's own clock, which decides whether the membership still runs, and
    // expected back unchanged in the reply.
    const std::int64_t ends = sandbox.Now() + 3600000;
    ann.Edit([ends](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(ends); });
    const auto member = ann.Send(billing.ProductList(request));
    EXPECT_EQ(member->vox_member_info().expire_time(), ends);
}

} // namespace
} // namespace Verant::Pomlet
