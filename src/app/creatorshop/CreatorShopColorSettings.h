#pragma once

#include "engine/core/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace streetstore {
class GetDetailReply;
} // namespace streetstore

namespace Verant::Pomlet {

/// A creator's own colours, read once from the shop's detail: the backgrounds, the balloons, the item page, the
/// category tabs and the footer. A colour that is missing or does not read stays white.
class CreatorShopColorSettings {
public:
    struct ThemeColor {
        Engine::Color GradationTop;
        Engine::Color GradationBottom;
    };
    struct BalloonColor {
        Engine::Color CreatorName;
        Engine::Color Text;
        Engine::Color Background;
    };
    struct ItemDetailColor {
        Engine::Color BackgroundLine;
    };
    struct TabColor {
        Engine::Color ActiveText;
        Engine::Color ActiveBackground;
        Engine::Color InactiveText;
        Engine::Color InactiveBackground;
    };
    struct FooterColor {
        Engine::Color Background;
    };

    static constexpr Engine::Color PriceTextColor = Engine::Color::FromBytes(104, 76, 10);
    static constexpr Engine::Color DiscountPriceTextColor = Engine::Color::FromBytes(231, 100, 140);

    CreatorShopColorSettings() = default;
    explicit CreatorShopColorSettings(const ::streetstore::GetDetailReply& reply);

    const ThemeColor& Theme() const { return theme; }
    const BalloonColor& Balloon() const { return balloon; }
    const ItemDetailColor& ItemDetail() const { return itemDetail; }
    const TabColor& Tab() const { return tab; }
    const FooterColor& Footer() const { return footer; }

    /// The price text's colour: the status holders' one for a discounted price.
    static Engine::Color GetPriceTextColor(bool discount);
    /// A colour of the detail: an HTML colour or a name; opaque white when it does not read.
    static Engine::Color GetColor(std::string_view text);
    /// The text colour of a thanks card in the shop of the term, when the term has one of its own.
    static const Engine::Color* FindThanksCardTextColor(const std::string& termId);

private:
    ThemeColor theme;
    BalloonColor balloon;
    ItemDetailColor itemDetail;
    TabColor tab;
    FooterColor footer;
};

} // namespace Verant::Pomlet
