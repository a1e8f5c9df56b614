#pragma once

#include "app/Prelude.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <cstdint>
#include <string>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IUserModel;
class Q7Button;
class TextBalloon;

/// The texts that every screen of the shop shows of a good.
namespace DeroverShopTexts {

std::string PriceText(const DeroverShopItemData& item);
/// How many are left; nothing for a good without limit of stock.
std::string StockText(const DeroverShopItemData& item);
/// The player's own limit; nothing for a good without one.
std::string LimitText(const DeroverShopItemData& item);
/// The counter's balloon at the limit: the limit itself, not what is left of it.
std::string BalloonText(const DeroverShopItemData& item);
/// A total or a balance, with its thousands grouped as a 32-bit figure.
std::string GroupedGp(std::int64_t value);

} // namespace DeroverShopTexts

/// The plus and minus of a good's count, and the balloon that tells the player's limit.
class DeroverShopItemCounter final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Callback<> countUp, Callback<> countDown);
    void SetCount(int count);
    void ShowBalloon(const std::string& text);

private:
    Ref<Q7Button> minusButton;
    Ref<Q7Button> plusButton;
    Ref<Engine::Text> countText;
    Ref<TextBalloon> balloon;
};

/// A total in GP, the player's GP, and what would be left after paying it.
class DeroverShopPriceTextController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// Follows the wallet from now on.
    void Init(const IUserModel& userModel, std::int64_t total);
    void UpdateTotalPrice(std::int64_t total);

private:
    void UpdatePriceTexts();

    Ref<Engine::Text> totalPrice;
    Ref<Engine::Text> currentGp;
    Ref<Engine::Text> purchaseAfterGp;
    ScopedSubscription walletSubscription;
    std::int64_t shownTotal = 0;
    std::int64_t gp = 0;
};

} // namespace Verant::Pomlet
