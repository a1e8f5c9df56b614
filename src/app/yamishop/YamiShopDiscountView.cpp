/*
 * Draws a discount by switching its strike line and price block together and filling in two texts
 * from the item.
 */
#include "app/yamishop/YamiShopDiscountView.h"

#include "app/localization/LocalizeManager.h"
#include "app/yamishop/YamiShopData.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

void YamiShopDiscountView::Describe(Fields& fields)
{
    FIELDS(discountLine, discountObject, discountDdText, discountPercentageText);
}

void YamiShopDiscountView::Show(const YamiShopItemData& item, bool shown, Color priceColour) const
{
    discountLine->GetNode().SetActive(shown);
    discountLine->SetColor(priceColour);
    discountObject->SetActive(shown);
    // While hidden, the texts keep their last values, since DiscountPrice may be -1; the line's
    // colour is set either way.
    if (shown) {
        discountDdText->SetText(FormatGrouped(item.DiscountPrice));
        discountPercentageText->SetText(Localize("({0}%OFF)", item.DiscountPercentage));
    }
}

} // namespace Verant::Pomlet
