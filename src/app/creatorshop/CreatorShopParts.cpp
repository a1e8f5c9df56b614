/*
 * Puts given colours, prices and texts on widgets that are bound through the described fields. The
 * components are independent of one another and keep no state beyond those widgets. In the price
 * view, the full SetPrice ends in UpdateDiscountStatus, which can also be called alone when only
 * the discount changes.
 */
#include "app/creatorshop/CreatorShopParts.h"

#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/localization/LocalizeManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopTabColorModifier);
REGISTER_COMPONENT(StreetShopDiscountPriceView);
REGISTER_COMPONENT(CreatorShopPackBonusView);

void CreatorShopTabColorModifier::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(activeTab, inactiveTab, texts);
}

void CreatorShopTabColorModifier::SetTabColor(const Color& active, const Color& inactive)
{
    activeTab->SetColor(active);
    inactiveTab->SetColor(inactive);
}

void CreatorShopTabColorModifier::SetTextColor(const Color& color)
{
    for (const Ref<Engine::Text>& text : texts)
        text->SetColor(color);
}

void StreetShopDiscountPriceView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(price, gpLabel, basePrice, discountVisibleObjects);
}

void StreetShopDiscountPriceView::SetPrice(const std::string& current)
{
    // Only this text changes: the base price, the discount parts and the colours keep what the
    // last call gave them.
    price->SetText(current);
}

void StreetShopDiscountPriceView::SetPrice(const std::string& current, const std::string& base, bool isDiscount)
{
    price->SetText(current);
    // The base price carries its unit in the text, so "300" fills the pattern as "300GP"; the
    // current price is set bare because its label is a separate widget.
    basePrice->SetText(Localize("{0}GP", base));
    UpdateDiscountStatus(isDiscount);
}

void StreetShopDiscountPriceView::UpdateDiscountStatus(bool isDiscount)
{
    for (const Ref<Node>& object : discountVisibleObjects)
        object->SetActive(isDiscount);
    const Color color = CreatorShopColorSettings::GetPriceTextColor(isDiscount);
    price->SetColor(color);
    gpLabel->SetColor(color);
}

void CreatorShopPackBonusView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(text);
}

void CreatorShopPackBonusView::SetText(int discountPercent)
{
    // Takes a whole percentage, not a fraction: 20 for twenty percent off.
    text->SetText(Localize("エンジョイパック特典{0}％割引", discountPercent));
}

void CreatorShopPackBonusView::Show()
{
    if (!GetNode().IsActiveSelf())
        GetNode().SetActive(true);
}

void CreatorShopPackBonusView::Hide()
{
    GetNode().SetActive(false);
}

} // namespace Verant::Pomlet
