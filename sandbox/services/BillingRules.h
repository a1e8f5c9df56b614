#pragma once

#include "billing/billing.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"

#include <string>

namespace Sandbox {

/// The sample world's product lists: 1 names the GP products, 2 what GP buys in dd.
inline const ::billing::ProductListReply& ProductWorld(Context& context, int coinNo)
{
    return context.World<::billing::ProductListReply>(coinNo == 2 ? "billing/dd" : "billing/gp");
}

/// Whether the term holds the time; 0 leaves its side open, and a product without a term is always on sale.
inline bool WithinTerm(const ::billing::ProductInfo& product, std::int64_t now)
{
    if (!product.has_term())
        return true;
    const ::common::Term& term = product.term();
    return (term.start_time() == 0 || term.start_time() <= now) && (term.end_time() == 0 || now <= term.end_time());
}

/// The exchange product that the shop sells under the game's id, or null.
inline const ::billing::ProductInfo* FindExchangeProduct(Context& context, const std::string& shopId,
                                                         const std::string& productId)
{
    for (const ::billing::ProductInfo& product : ProductWorld(context, 2).product_info_list())
        if (product.shop_id() == shopId && product.pomlet_product_id() == productId)
            return &product;
    return nullptr;
}

} // namespace Sandbox
