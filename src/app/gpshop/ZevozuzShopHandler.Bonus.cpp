/*
 * Holds the parts of the shop handler that deal with step-up offers, purchases started from a
 * link, and bonus tiers. An offer or a link is first turned into a plain product, so that both go
 * through the same purchase call with a callback for what follows. For bonuses, the points in
 * bonusProgressInfo are compared with the tiers of the schedule master, and the tier chosen is
 * shown in a popup whose rows are built from its reward items. A close callback travels with the
 * popup, so a caller can chain its next step to it.
 */
#include "app/gpshop/ZevozuzShopHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/gpshop/ZevozuzBonusPopupLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/GpPointBonusMasterRepository.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "billing/billing.pb.h"
#include "engine/core/Format.h"
#include "gppointbonus/gppointbonus.pb.h"
#include "master/gppointbonus_master.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

/// The entry of a reward's values; empty past their end.
std::string ValueAt(const ::gppointbonus::GpPointBonusItem& item, int index)
{
    return index < item.values_size() ? item.values(index) : std::string();
}

} // namespace

bool ZevozuzShopHandler::IsStepupProduct(int productNo) const
{
    // Until a product list has been loaded no product counts as step-up, and GetUserEvent then
    // answers Unknown.
    if (!productListReply)
        return false;
    return std::ranges::any_of(productListReply->step_up_product_list(),
                               [productNo](const auto& offer) { return offer.product_no() == productNo; });
}

UserEvent ZevozuzShopHandler::GetUserEvent(ComeFrom from, int productNo) const
{
    if (!IsStepupProduct(productNo))
        return UserEvent::Unknown;
    switch (from) {
    case ComeFrom::Announce:
        return UserEvent::ChargeGPStepupNews;
    case ComeFrom::Popup:
        return UserEvent::ChargeGPStepupPopup;
    default:
        return UserEvent::Unknown;
    }
}

::billing::ProductInfo ZevozuzShopHandler::ProductOfStepUp(const ::billing::StepUpProductInfo& offer)
{
    // Paid and free GP are added up, and the sum serves as both the name and the GP points: 500
    // paid and 50 free give the name "550" and 550 points.
    const int amount = offer.paid_amount() + offer.free_amount();
    ::billing::ProductInfo product;
    product.set_product_no(offer.product_no());
    product.set_product_name(std::to_string(amount));
    product.set_price(offer.price());
    product.set_paid_amount(offer.paid_amount());
    product.set_free_amount(offer.free_amount());
    product.set_product_id(offer.product_id());
    product.set_premium_no(offer.premium_no());
    product.mutable_term()->set_start_time(offer.start_at());
    product.mutable_term()->set_end_time(offer.end_at());
    product.set_shop_id(offer.shop_id());
    product.set_pomlet_product_id(std::to_string(offer.product_no()));
    product.set_gp_point(amount);
    return product;
}

void ZevozuzShopHandler::AskAndBuyStepUp(const ::billing::StepUpProductInfo& offer, UserEvent event)
{
    AskAndBuyZevozuz(ProductOfStepUp(offer), event, {this, [this] { EndStepupBalloon().Forget(); }});
}

Task<> ZevozuzShopHandler::EndStepupBalloon()
{
    const Ref<GlobalHeader> header = co_await LayerHandler().GetGlobalHeaderAsync();
    co_await header->ZevozuzTab().EndStepupBalloon();
}

void ZevozuzShopHandler::AskAndBuyZevozuz(std::string shopId, std::string productId, int productNo, int premiumNo,
                                          std::int64_t openAt, std::int64_t closeAt, int price, ComeFrom from)
{
    ::billing::ProductInfo product;
    // The link carries no name or GP amounts, so those fields keep their protobuf defaults, an
    // empty string and 0.
    product.set_product_no(productNo);
    product.set_price(price);
    product.set_product_id(std::move(productId));
    product.set_premium_no(premiumNo);
    product.mutable_term()->set_start_time(openAt);
    product.mutable_term()->set_end_time(closeAt);
    product.set_shop_id(std::move(shopId));
    product.set_pomlet_product_id(std::to_string(productNo));
    AskAndBuyFromLink(std::move(product), from).Forget();
}

Task<> ZevozuzShopHandler::AskAndBuyFromLink(::billing::ProductInfo product, ComeFrom from)
{
    // The list has to be in place before GetUserEvent, which looks the product up in it, and it is
    // read once more when the purchase callback runs.
    productListReply = co_await LoadProductsForAp();
    const int number = product.product_no();
    const UserEvent event = GetUserEvent(from, number);
    // The callback captures the number by value, because this coroutine may be over by the time it
    // runs.
    AskAndBuyZevozuz(product, event, {this, [this, number] {
                                          OpenThanksPopup(false);
                                          if (IsStepupProduct(number))
                                              EndStepupBalloon().Forget();
                                      }});
}

int ZevozuzShopHandler::CurrentGpPoints() const
{
    return bonusProgressInfo ? bonusProgressInfo->gp_point() : 0;
}

int ZevozuzShopHandler::GetAchievedBonusIndex(int oldGpp, int currentGpp) const
{
    const Ref<const ::master::GpPointBonusScheduleInfo> schedule = Master().GpPointBonus().GetGpPointBonusMaster();
    if (!schedule)
        return -1;
    // Going from the end of the list finds the last tier crossed, so a purchase that passes
    // several reports one. The old points are excluded and the new ones included: with tiers at
    // 100, 500 and 1000, going from 50 to 600 gives index 1, while going from 500 to 600 gives -1,
    // as 500 was reached before.
    for (int i = schedule->bonus_info_list_size() - 1; i >= 0; --i) {
        const int points = schedule->bonus_info_list(i).min_gp_point();
        if (points > oldGpp && points <= currentGpp)
            return i;
    }
    return -1;
}

void ZevozuzShopHandler::OpenBonusDetail(int index, bool achieved, Callback<> close)
{
    OpenBonusDetailAsync(index, achieved, std::move(close)).Forget();
}

Task<> ZevozuzShopHandler::OpenBonusDetailAsync(int index, bool achieved, Callback<> close)
{
    // The tier is read again: the schedule may have changed since the button was drawn.
    const Ref<const ::master::GpPointBonusScheduleInfo> schedule = Master().GpPointBonus().GetGpPointBonusMaster();
    // Even with no popup to show, close is called, since the caller may have hung its next step on
    // it; after a bundle purchase that step is the popup for the bundle.
    if (!schedule || index < 0 || index >= schedule->bonus_info_list_size()) {
        if (close)
            close();
        co_return;
    }
    const Ref<ZevozuzBonusPopupLayer> popup = co_await LayerHandler().AddLayerAsync<ZevozuzBonusPopupLayer>(
        LayerType::Front, SubLayerType::ZevozuzBonusPopupLayer);
    zevozuzBonusPopupLayer = popup;
    // This reference points into the schedule, which the local Ref keeps alive to the end of the
    // coroutine.
    const ::gppointbonus::BonusInfo& tier = schedule->bonus_info_list(index);
    const std::string first =
        Localize("- GPポイント合計 <size=32>{0}</size> GPP以上 -", FormatGrouped(tier.min_gp_point()));
    const std::string second = achieved ? Localize("いつもGPをご購入頂きありがとうございます\n{0}"
                                                   "の特典になります\n引き続きポムレットライフをお楽しみください",
                                                   tier.bonus_name())
                                        : tier.bonus_text();
    // The stage is the highest threshold that the current points reach, or 0 if they reach none.
    // With tiers at 100, 500 and 1000 and 600 points it is 500, so only the popup of the 500 tier
    // is marked as current.
    int stage = 0;
    for (const ::gppointbonus::BonusInfo& each : schedule->bonus_info_list())
        if (CurrentGpPoints() >= each.min_gp_point())
            stage = std::max(stage, each.min_gp_point());
    std::vector<ZevozuzBonusLayoutData> rows;
    for (const ::gppointbonus::GpPointBonusItem& item : tier.bonus_item_list())
        rows.push_back(GetZevozuzBonusLayoutData(item));
    popup->Setup(achieved, tier.bonus_name(), stage == tier.min_gp_point(), first, second, std::move(close));
    // Setup clears the list, so the rows are handed over after it.
    popup->UpdateList(rows);
}

ZevozuzBonusLayoutData ZevozuzShopHandler::GetZevozuzBonusLayoutData(const ::gppointbonus::GpPointBonusItem& item) const
{
    // Each row starts with the tag for this month, and only the coin increase replaces it. A type
    // that no case handles keeps the tag and has no other text.
    ZevozuzBonusLayoutData row{.BonusType = item.type(), .TagColor = thisMonthColor, .TagText = Localize("今月")};
    const std::string first = ValueAt(item, 0);
    const std::string second = ValueAt(item, 1);
    switch (item.type()) {
    case ::gppointbonus::PresentPriceDiscount:
        row.BonusTitle = Localize("プレゼント送料");
        row.BigText = Localize("{0}%OFF", first);
        break;
    case ::gppointbonus::TradePriceDiscount:
        row.BonusTitle = Localize("交換送料");
        row.BigText = Localize("{0}%OFF", first);
        break;
    case ::gppointbonus::CoinPresentSendLimit:
        row.BonusTitle = Localize("GPプレゼント");
        row.BigText = Localize("{0}人→{1}人", first, second);
        break;
    case ::gppointbonus::NextMonthPrimaryCoinIncrease:
        row.TagText = Localize("翌月");
        row.TagColor = nextMonthColor;
        row.BonusTitle = Localize("GP購入");
        row.BigText = Localize("{0}%UP", first);
        row.SmallText = Localize("翌月初168時間(1回限り)");
        break;
    case ::gppointbonus::Exp:
        row.BonusTitle = Localize("獲得経験値");
        row.BigText = Localize("{0}倍", first);
        break;
    case ::gppointbonus::RewardItem:
        // Here the first value is the item's id and the second the count. If the item master has
        // no such id, the title and the big text stay empty.
        if (const Ref<const ::master::ClientItemMst> reward = Master().Item().GetOrDefault(first)) {
            row.BonusTitle = reward->name();
            row.BigText =
                reward->category() == ::item_enum::gacha_ticket ? Localize("{0}枚", second) : Localize("{0}個", second);
        }
        break;
    case ::gppointbonus::CoordinateBookFashionAdd:
        row.BonusTitle = Localize("マイコーデ");
        row.BigText = Localize("保存上限数+1");
        row.SmallText = Localize("翌月以降も継続されます");
        break;
    case ::gppointbonus::CoordinateBookIslandAdd:
        row.BonusTitle = Localize("マイアイランド");
        row.BigText = Localize("保存上限数+1");
        row.SmallText = Localize("翌月以降も継続されます");
        break;
    default:
        break;
    }
    return row;
}

} // namespace Verant::Pomlet
