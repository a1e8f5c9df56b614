#pragma once

#include "app/Prelude.h"

#include <string>

namespace Verant::Pomlet {

namespace MyShopDefines {
/// What the item detail popup offers for an item of a shop.
enum class ItemDetailViewType { None = 0, Sell = 1, Edit = 2, RemoveSoldOut = 3, Buy = 4 };
} // namespace MyShopDefines

/// What the item detail popup needs for an item of a player's shop: the prices it shows and the shop's actions.
struct MyShopItemDetailViewParam {
    /// Given the popup's own way back to its listing view.
    Callback<void(Callback<>)> OnBackToEdit;
    /// Moves the listing to the top of the shop; given whether it was moved before, answers whether it moved.
    Callback<Task<bool>(bool)> OnMoveToTop;
    Callback<> OnRemoveAnItem;
    Callback<> OnConfirmChangePrice;
    Callback<> OnConfirmSell;
    Callback<> OnBuy;
    MyShopDefines::ItemDetailViewType ViewType = MyShopDefines::ItemDetailViewType::None;
    /// In GP.
    int SellPrice = 0;
    int MinPrice = 0;
    int AverageMinPrice = 0;
    int AverageMaxPrice = 0;
    /// What the seller receives after the fee.
    int ProfitPrice = 0;
    /// In percent.
    int Fee = 0;
    /// The shop owner's code.
    std::string MyCode;
};

} // namespace Verant::Pomlet
