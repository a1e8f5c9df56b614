#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <vector>

namespace billing_enum {
enum CurrencyType : int;
}
namespace Engine {
class Fields;
class Node;
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Image;

/// The price of a draw as a theme's screen and its banner on the top page show it: the price alone, or the list price
/// beside the lower one, with the marks of the currency that pays it.
struct ShopPriceView {
    Ref<Node> discountRoot;
    Ref<Node> normalRoot;
    Ref<Text> originPrice;
    Ref<Text> price;
    Ref<Text> normalPrice;
    /// The marks of the prices, and their pictures for GP and for dd.
    std::vector<Ref<Q7Image>> currencyIcons;
    std::vector<Ref<Sprite>> currencySprites;

    /// Names the parts as the screens' templates do.
    void Describe(Fields& fields);
    /// The price, beside `listPrice` struck through when the two differ.
    void Show(std::int64_t listPrice, std::int64_t salePrice) const;
    void ShowCurrency(::billing_enum::CurrencyType currency) const;
};

} // namespace Verant::Pomlet
