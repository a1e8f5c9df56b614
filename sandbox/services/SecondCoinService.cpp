#include "billing/secondcoin.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BillingRules.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/state/billing.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace Sandbox {

namespace {

// Numbers used or left untouched this long are forgotten.
constexpr std::int64_t ChargeLifetime = 24LL * 60 * 60 * 1000;
// The most numbers a player holds unused: taking one more forgets the oldest. The game charges each number as soon
// as it has it, so only a client that takes numbers and never charges them reaches this, and it cannot make the
// server keep more. A used number costs its GP, which bounds the rest.
constexpr int MostOpenCharges = 8;

/// The exchange answers a refusal in its reply rather than as an error: the client shows the text as it comes.
void Refuse(::billing::ErrorInfo& error, int code, std::string text)
{
    error.set_error_code(code);
    error.set_error_msg(std::move(text));
}

void ForgetOldCharges(stored::SecondCoinCharges& charges, std::int64_t now)
{
    auto& list = *charges.mutable_charges();
    for (int i = list.size() - 1; i >= 0; --i)
        if (list[i].taken_at() + ChargeLifetime < now)
            list.DeleteSubrange(i, 1);
}

/// Makes room for one more unused number.
void ForgetOldestOpen(stored::SecondCoinCharges& charges)
{
    auto& list = *charges.mutable_charges();
    const auto open = std::ranges::count_if(list, [](const auto& charge) { return !charge.used(); });
    if (open < MostOpenCharges)
        return;
    for (int i = 0; i < list.size(); ++i)
        if (!list[i].used()) {
            list.DeleteSubrange(i, 1);
            return;
        }
}

} // namespace

// A charge number is bound to the player and to the product it was taken for.
SANDBOX_CALL(::billing::SecondCoin::TakeChargeNo)
{
    const ::billing::ProductInfo* product = FindExchangeProduct(call, request.shop_id(), request.product_id());
    if (!product || request.currency_code() != "dd") {
        Refuse(*reply.mutable_error_info(), 1, "{{この商品は交換できません|This can't be exchanged.|此商品無法兌換}}");
        return;
    }
    if (!WithinTerm(*product, call.Now())) {
        Refuse(*reply.mutable_error_info(), 2,
               "{{この商品は販売期間外です|This isn't on sale now.|此商品不在販售期間內}}");
        return;
    }
    auto& charges = call.State<stored::SecondCoinCharges>();
    ForgetOldCharges(charges, call.Now());
    ForgetOldestOpen(charges);
    auto& charge = *charges.add_charges();
    charge.set_charge_no(fmt::format("sc-{}-{}", call.Caller().Mid(), call.NextNumber("second-coin-charge")));
    charge.set_shop_id(product->shop_id());
    charge.set_product_id(product->pomlet_product_id());
    charge.set_taken_at(call.Now());
    reply.set_charge_no_str(charge.charge_no());
}

// Moves the product's price in GP, the paid first, into its paid and free dd, once for each charge number.
SANDBOX_CALL(::billing::SecondCoin::Charge)
{
    auto& charges = call.State<stored::SecondCoinCharges>();
    auto* charge =
        FindRow(*charges.mutable_charges(), &stored::SecondCoinCharges::Charge::charge_no, request.charge_no_str());
    if (!charge || charge->shop_id() != request.shop_id() || charge->product_id() != request.product_id()) {
        Refuse(*reply.mutable_error_info(), 3,
               "{{交換の番号が正しくありません|That exchange isn't valid.|兌換編號不正確}}");
        return;
    }
    if (charge->used()) {
        Refuse(*reply.mutable_error_info(), 4,
               "{{この交換はもう済んでいます|That exchange is already done.|此兌換已完成}}");
        return;
    }
    const ::billing::ProductInfo* product = FindExchangeProduct(call, request.shop_id(), request.product_id());
    if (!product || !WithinTerm(*product, call.Now())) {
        Refuse(*reply.mutable_error_info(), 2,
               "{{この商品は販売期間外です|This isn't on sale now.|此商品不在販售期間內}}");
        return;
    }
    auto& wallet = call.State<stored::Wallet>();
    if (!SpendGp(wallet, product->price())) {
        Refuse(*reply.mutable_error_info(), 5, "{{GPが足りません|You don't have enough GP.|GP不足}}");
        return;
    }
    wallet.set_paid_dd(wallet.paid_dd() + product->paid_amount());
    wallet.set_free_dd(wallet.free_dd() + product->free_amount());
    charge->set_used(true);
    reply.set_success(true);
    reply.set_charge_no_str(charge->charge_no());
    auto& coins = *reply.mutable_coin_info();
    coins.mutable_zevozuz_amount()->set_paid_amount(wallet.paid_gp());
    coins.mutable_zevozuz_amount()->set_free_amount(wallet.free_gp());
    coins.mutable_verera_amount()->set_paid_amount(wallet.paid_dd());
    coins.mutable_verera_amount()->set_free_amount(wallet.free_dd());
}

} // namespace Sandbox
