/*
 * Switches between a plain and a discounted price display and passes the currency's marks on to
 * the shared icon helper.
 */
#include "app/shop/theme/ShopPriceView.h"

#include "app/shop/theme/CurrencyIcons.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <string>

namespace Verant::Pomlet {

void ShopPriceView::Describe(Fields& fields)
{
    FIELDS(discountRoot, normalRoot, originPrice, price, normalPrice, currencyIcons, currencySprites);
}

void ShopPriceView::Show(std::int64_t listPrice, std::int64_t salePrice) const
{
    // Any difference selects the discounted layout: 300 and 250 show both prices, 300 and 300 the
    // single one.
    const bool discounted = listPrice != salePrice;
    discountRoot->SetActive(discounted);
    normalRoot->SetActive(!discounted);
    if (discounted) {
        originPrice->SetText(std::to_string(listPrice));
        price->SetText(std::to_string(salePrice));
    } else {
        normalPrice->SetText(std::to_string(salePrice));
    }
}

void ShopPriceView::ShowCurrency(::billing_enum::CurrencyType currency) const
{
    // The namespace is spelled out because the member of the same name would hide the free
    // function.
    Pomlet::ShowCurrency(currencyIcons, currencySprites, currency);
}

} // namespace Verant::Pomlet
