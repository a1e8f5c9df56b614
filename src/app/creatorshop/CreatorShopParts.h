#pragma once

#include "app/Prelude.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// Paints one category tab in the creator's colours: its backgrounds once, its texts at each change of tab.
class CreatorShopTabColorModifier final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetTabColor(const Color& active, const Color& inactive);
    void SetTextColor(const Color& color);

private:
    Ref<Engine::Graphic> activeTab;
    Ref<Engine::Graphic> inactiveTab;
    std::vector<Ref<Engine::Text>> texts;
};

/// A price at the frequent buyers' discount beside the full one, or the full price alone, in the shop's price
/// colours: one for full prices, one for discounted ones.
class StreetShopDiscountPriceView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// The price alone, as it stands.
    void SetPrice(const std::string& current);
    void SetPrice(const std::string& current, const std::string& base, bool isDiscount);
    /// Shows the parts that go with a discount, and colours the price and its "GP" for it.
    void UpdateDiscountStatus(bool isDiscount);

private:
    Ref<Engine::Text> price;
    Ref<Engine::Text> gpLabel;
    Ref<Engine::Text> basePrice;
    std::vector<Ref<Node>> discountVisibleObjects;
};

/// The banner over a creator shop's goods that tells a status holder's discount.
class CreatorShopPackBonusView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetText(int discountPercent);
    /// Shows it once; a second call changes nothing.
    void Show();
    void Hide();

private:
    Ref<Engine::Text> text;
};

} // namespace Verant::Pomlet
