#pragma once

#include "app/Prelude.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"
#include "enum/item_enum.pb.h"
#include "enum/streetstore_enum.pb.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Graphic;
class Text;
class Tween;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopColorSettings;
class CreatorShopDetail;
class Q7Button;
class Q7Image;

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
/// colours.
class StreetShopDiscountPriceView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetPrice(const std::string& current, const std::string& base, bool discounted);

private:
    Ref<Engine::Text> currentPrice;
    Ref<Engine::Text> basePrice;
    std::vector<Ref<Node>> discountObjects;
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

/// One good of a creator shop's list: its picture, name, new mark and price.
class CreatorShopDisplayItemListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Callback<void(const DeroverShopItemData&)> onClick);
    void Apply(DeroverShopItemRef item, const std::string& name, const CreatorShopDetail& detail);
    /// Rewrites the prices for the status.
    void UpdateVipStatus(const CreatorShopDetail& detail);
    const std::string& ProductId() const { return productId; }

private:
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> nameText;
    Ref<StreetShopDiscountPriceView> priceView;
    Ref<Node> newObject;
    Ref<Q7Button> button;
    std::string productId;
    std::string shownThumb;
    Callback<void(const DeroverShopItemData&)> onClick;
    DeroverShopItemRef item;
};

/// The creator's balloon over the stage: one text for each situation of the shop, in the creator's colours, which
/// pops up whenever it changes.
class CreatorShopViewBalloon final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const CreatorShopDetail& detail);
    void UpdateSituation(::streetstore_enum::BalloonDisplaySituation situation);
    /// The text for a situation: its own, or the default one.
    std::string TextFor(::streetstore_enum::BalloonDisplaySituation situation) const;
    ::streetstore_enum::BalloonDisplaySituation Situation() const { return situation; }
    /// The balloon without the status stands lower, beside the pack's banner.
    void SetPositionFor(bool isVip);

    static void Paint(const CreatorShopColorSettings& colors, Engine::Text& text, Engine::Text* name,
                      const std::vector<Ref<Engine::Graphic>>& backgrounds);

private:
    void StartAnimation();

    Ref<Engine::Text> creatorName;
    Ref<Engine::Text> text;
    std::vector<Ref<Engine::Graphic>> bgImages;
    float duration = 0.3f;
    Vec3 lowerOffset{0, -60, 0};
    std::optional<Vec3> defaultPosition;
    std::map<int, std::string> texts;
    ::streetstore_enum::BalloonDisplaySituation situation = ::streetstore_enum::DEFAULT;
};

} // namespace Verant::Pomlet
