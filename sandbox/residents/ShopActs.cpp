#include "myshop/myshop.client.h"
#include "sandbox/residents/Acts.h"

#include <algorithm>

// What a resident does in the players' shops, through the same calls as the game's shop.
namespace Sandbox {

/// Looks into the shop of the habit's target and buys the product that has stood there longest, at the price it
/// shows, when it has one to sell. The server refuses it when the resident cannot pay, or the shop is its own.
SANDBOX_RESIDENT_ACT("buy-from-shop")
{
    const auto owner = resident.Target(habit);
    if (!owner)
        return;
    ::myshop::MyShopInfoParam look;
    look.set_mycode(*owner);
    const auto shop = resident.Send(::myshop::MyShop::MyShopInfo, look);
    const ::myshop::ProductInfo* oldest = nullptr;
    for (const auto& product : shop.product_list())
        if (!product.is_sold() && (!oldest || product.product_idx() < oldest->product_idx()))
            oldest = &product;
    if (!oldest)
        return;
    ::myshop::BuyItemParam buy;
    buy.set_mycode(*owner);
    buy.set_product_idx(oldest->product_idx());
    buy.set_item_id(oldest->item_id());
    buy.set_price(oldest->price());
    resident.Send(::myshop::MyShop::BuyItem, buy);
}

} // namespace Sandbox
