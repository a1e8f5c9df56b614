#pragma once

// The stores run by guest creators: a street store whose catalogue carries a creator, with a status for frequent
// buyers that lowers its prices and gives a souvenir once a term.

#include "sandbox/frame/Context.h"
#include "sandbox/services/BillingRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.pb.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace Sandbox::CreatorStoreRules {

/// The store product ids of the creators' enjoy packs begin so; buying one makes the buyer a frequent buyer.
inline constexpr std::string_view EnjoyPackPrefix = "island.pomlet.app.package.cwe";

inline bool IsCreatorStore(const stored::StreetStoreCatalogue& catalogue)
{
    return catalogue.has_creator();
}

/// Whether the player holds the status in the store's term: an enjoy pack bought, and still held.
inline bool IsVip(Context& context, const stored::StreetStoreCatalogue& catalogue, const stored::StorePurchases& bought)
{
    if (!IsCreatorStore(catalogue))
        return false;
    for (const ::message::MarketShopProductInfo& bundle : BundleWorld(context).products())
        if (bundle.bill_product().product_id().starts_with(EnjoyPackPrefix) &&
            bought.bundles_bought().contains(bundle.q7_product_id()))
            return true;
    return false;
}

/// The price of a product for a frequent buyer: the percent off reckoned in single precision, a half to even.
inline int DiscountPrice(int price, int percent)
{
    const float rate = static_cast<float>(100 - percent) / 100.0f;
    return static_cast<int>(std::nearbyint(rate * static_cast<float>(price)));
}

/// What one of the product costs the player in this store.
inline int PriceFor(bool vip, const stored::StreetStoreCatalogue& catalogue, const ::streetstore::ProductInfo& product)
{
    return vip ? DiscountPrice(product.price(), catalogue.creator().vip_info().product_discount()) : product.price();
}

inline bool Contains(const google::protobuf::RepeatedPtrField<std::string>& terms, const std::string& term)
{
    return std::ranges::find(terms, term) != terms.end();
}

/// The player's status and souvenir as the detail and the status call tell them.
inline ::streetstore::VipInfo VipInfoFor(Context& context, const stored::StreetStoreCatalogue& catalogue,
                                         const stored::StorePurchases& bought, const stored::CreatorStoreVisits& visits,
                                         const std::string& termId)
{
    ::streetstore::VipInfo info = catalogue.creator().vip_info();
    info.set_is_vip(IsVip(context, catalogue, bought));
    if (info.has_vip_novelty_info())
        info.mutable_vip_novelty_info()->set_is_received(Contains(visits.received_novelty_terms(), termId));
    return info;
}

/// Adds the creator's part to a detail, and counts the visit: only the first detail of a term is a first visit.
inline void AddCreatorDetail(Context& context, const stored::StreetStoreCatalogue& catalogue,
                             const stored::StorePurchases& bought, stored::CreatorStoreVisits& visits,
                             const std::string& termId, ::streetstore::GetDetailReply& reply)
{
    if (!IsCreatorStore(catalogue))
        return;
    const std::string name = reply.name();
    reply.MergeFrom(catalogue.creator());
    reply.set_name(name);
    reply.set_is_first_visit(!Contains(visits.visited_terms(), termId));
    if (reply.is_first_visit())
        visits.add_visited_terms(termId);
    *reply.mutable_vip_info() = VipInfoFor(context, catalogue, bought, visits, termId);
}

/// Puts the souvenir into the player's present box, once a term, and marks the box on their island.
inline void DeliverNovelty(Context& context, const ::streetstore::NoveltyInfo& novelty, const Player& player)
{
    for (const ::common::ItemWithQty& item : novelty.item_list()) {
        ::giftbox::GiftboxItem gift;
        gift.set_title("{{クリエイターのおみやげ|A creator's souvenir|創作者的紀念品}}");
        gift.set_item_id(item.item_id());
        gift.set_qty(item.qty());
        GiftboxRules::Deliver(context, player, std::move(gift));
    }
}

} // namespace Sandbox::CreatorStoreRules
