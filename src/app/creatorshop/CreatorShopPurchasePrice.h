#pragma once

#include "app/Prelude.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IUserModel;
class CreatorShopDetail;
class StreetShopDiscountPriceView;

/// The figures of a creator shop's price panel: the player's GP, the total at full and at discount prices, and the
/// GP left after paying the total that applies, which may be negative. Every change keeps the last one true.
struct CreatorShopPurchasePriceModel {
    std::int32_t currentGp = 0;
    std::int32_t purchaseAfterGp = 0;
    std::int32_t totalPrice = 0;
    std::int32_t discountTotalPrice = 0;
    bool isDiscount = false;

    void UpdateTotalPrice(std::int64_t total, std::int64_t discountTotal);
    void UpdateDiscount(bool discount);
    /// Kept as the wallet's 32-bit figure.
    void UpdateCurrentGp(std::int64_t gp);
    void CalculatePurchaseAfterGp();

    std::string CurrentGpText() const;
    std::string PurchaseAfterGpText() const;
    std::string TotalPriceText() const;
    std::string DiscountTotalPriceText() const;
};

/// The texts of a creator shop's price panel: the total that applies, the full one beside it while discounted, and
/// the player's GP before and after.
class CreatorShopPurchasePriceView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void UpdateView(const std::string& currentGpText, const std::string& purchaseAfterGpText,
                    const std::string& totalPrice, const std::string& discountTotalPrice, bool isDiscount);

private:
    Ref<StreetShopDiscountPriceView> priceView;
    Ref<Engine::Text> currentGp;
    Ref<Engine::Text> purchaseAfterGp;
};

/// A creator shop's price panel: the total that the player pays, the full one beside it while the status holds, and
/// the player's GP before and after. It follows the wallet for as long as it lives.
class CreatorShopPurchasePriceController final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    void Init(const IUserModel& userModel, std::int64_t total, std::int64_t discountTotal, bool isDiscount);
    void UpdateTotalPrice(std::int64_t total, std::int64_t discountTotal);
    void UpdateDiscount(bool isDiscount);
    void UpdateCurrentGp(std::int64_t gp);
    const CreatorShopPurchasePriceModel& Model() const { return model; }

private:
    void UpdateView();

    Ref<CreatorShopPurchasePriceView> view;
    CreatorShopPurchasePriceModel model;
    ScopedSubscription walletSubscription;
};

} // namespace Verant::Pomlet
