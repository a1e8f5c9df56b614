#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace billing_enum {
enum CurrencyType : int;
}
namespace gacha {
class DetailInfo;
}
namespace gacha_enum {
enum TurnType : int;
}
namespace Engine {
class Canvas;
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class GachaTypeSpriteHolder;
class Q7Button;
class Q7Image;

/// Reports the way of drawing that the player chose.
using TurnTypeSelect = Callback<void(::gacha_enum::TurnType)>;

/// One button of the draw confirmation: how many draws, how they are paid and at what price, with a discount or a
/// free badge. A tap reports its turn type, or runs its action for a ticket or a lucky bag.
class ShopConfirmButton : public UiComponent {
public:
    void Setup(::billing_enum::CurrencyType category, ::gacha_enum::TurnType turnType, int originalPrice, int price,
               bool isDiscount, bool isFree, bool enablePartition, Ref<Sprite> iconSprite, TurnTypeSelect onSelect);
    /// The tutorial's free button, lifted above the tutorial's grey overlay.
    void SetupTutorial(::billing_enum::CurrencyType category, ::gacha_enum::TurnType turnType, int price,
                       Ref<Sprite> iconSprite, TurnTypeSelect onSelect);
    void SetupForTicket(int originalPrice, int price, Ref<Sprite> iconSprite, Callback<> onSelectTicket);
    void SetupForLuckyBag(int originalPrice, int price, bool isDiscount, bool isFree, Ref<Sprite> iconSprite,
                          Callback<> onSelect);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void SetMethodLabel(::billing_enum::CurrencyType category);
    void SetupInternal(const std::string& priceText, ::gacha_enum::TurnType turnType, int originalPrice, int price,
                       bool isDiscount, bool isFree, bool enablePartition, Ref<Sprite> iconSprite);
    void SetupTutorialInternal(const std::string& priceText, ::gacha_enum::TurnType turnType, Ref<Sprite> iconSprite);

    Ref<Q7Button> confirmButton;
    Ref<Canvas> confirmButtonCanvas;
    Ref<Text> turnCountLabel;
    Ref<Text> buttonLabel;
    Ref<Q7Image> priceIcon;
    Ref<Text> priceLabel;
    Ref<Text> originLabel;
    Ref<Text> discountLable;
    Ref<Node> discountArraw;
    Ref<Node> discountBadge;
    Ref<Node> freeBadge;
    Ref<Node> multiGachaRibbonObject;
    Ref<Node> partitionObject;
    ::gacha_enum::TurnType currentTurnType{};
    Callback<> onSelect;
    TurnTypeSelect onSelectTurnType;
};

/// A row of the draw confirmation: the currency or ticket icon and its buttons.
class ShopConfirmButtonGroup : public UiComponent {
public:
    /// Shows the row with its icon.
    void Setup(Ref<Sprite> sprite);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> icon;
};

/// The sheet that rises before the player spends anything on a chance item. For a gacha it names the gacha and
/// offers a row of coin buttons (one for each turn type of the entry, a single draw when it lists none) and, when the
/// gacha takes tickets, a ticket row; for a lucky bag it offers one GP button. It checks no balance and calls no
/// server: it only reports the choice. A turn button leaves the sheet open (the caller force-closes it when it goes
/// on to draw, which does not run `onClose`); a close by the player runs `onClose`.
class ShopConfirmLayer : public BottomSheetLayer {
public:
    /// `category` is the theme's currency, `info` the gacha about to be drawn, `ticketCount` the tickets held.
    void Setup(::billing_enum::CurrencyType category, const std::string& themeName, const ::gacha::DetailInfo& info,
               int ticketCount, const TurnTypeSelect& onSelect, Callback<> onSelectTicket, Callback<> onClose);
    /// The first-run confirmation: its close button is inert, and a turn button closes the sheet before it reports.
    void SetupTutorial(::billing_enum::CurrencyType category, const std::string& themeName,
                       const ::gacha::DetailInfo& info, int ticketCount, const TurnTypeSelect& onSelect,
                       Callback<> onSelectTicket);
    /// A lucky-bag purchase; `limitCount` of 0 or less means no limit.
    void SetupForLuckyBag(const std::string& themeName, const std::string& productName, int price, int originPrice,
                          int limitCount, int buyCount, Callback<> onExecute);
    /// Where the tutorial's arrow points: the button the tutorial wants tapped.
    Vec2 TutorialArrowPosition() const;

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    /// The first-run sheet is left only by its free draw.
    bool IgnoreBack() const override { return isTutorial; }
    bool IgnoreCurtainBack() const override { return isTutorial; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Sprite> GetCategoryIcon(::billing_enum::CurrencyType category) const;
    Ref<Sprite> GetTicketIcon() const;
    void SetConfirmLabel(const std::string& themeName, int gachaType);
    void SetTicket(const ::gacha::DetailInfo& info, int ticketCount, Callback<> onSelectTicket);
    Ref<ShopConfirmButtonGroup> AddCoinRow(::billing_enum::CurrencyType category);

    Ref<Node> gray;
    Ref<Q7Button> closeButton;
    Ref<Text> confirmLabel;
    Ref<Text> subLabel;
    Ref<Node> buttonArea;
    Ref<ShopConfirmButtonGroup> groupTemplate;
    Ref<ShopConfirmButton> buttonTemplate;
    /// The GP icon, the dd icon and the ticket icon.
    std::vector<Ref<Sprite>> sprites;
    Ref<Q7Image> gachaTypeIcon;
    Ref<GachaTypeSpriteHolder> gachaTypeSpriteHolder;
    Ref<ShopConfirmButton> tutorialTargetButton;
    Callback<> onClose;
    bool isTutorial = false;
};

} // namespace Verant::Pomlet
