#pragma once

#include "app/Prelude.h"
#include "app/core/tracking/UserEvent.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

#include <string>

namespace billing {
class ProductInfo;
class StepUpProductInfo;
} // namespace billing

namespace Verant::Pomlet {

/// The age that the player gives before a purchase, which sets how much may be spent in a month.
enum class AgeTier { Under15, From16To19, Over20 };

/// One GP product of the shop, with the store's price text; empty when the store does not know it.
struct ZevozuzShopLayoutData {
    Ref<const ::billing::ProductInfo> ProductInfo;
    std::string Price;
};

/// The step-up offer, with the store's price text.
struct ZevozuzShopStepupLayoutData {
    Ref<const ::billing::StepUpProductInfo> ProductInfo;
    std::string Price;
};

/// One plan of the members' club.
struct SubscriptionLayoutData {
    Ref<const ::billing::ProductInfo> ProductInfo;
    std::string Price;
    bool IsVox = false;
    /// The server holds this plan as the player's now.
    bool Active = false;
    /// The store holds a running subscription of it.
    bool IsSubscribed = false;
    DateTime ExpireTime{};
};

/// One reward row of a bonus tier's popup.
struct ZevozuzBonusLayoutData {
    int BonusType = 0;
    Color TagColor{};
    std::string TagText;
    std::string BonusTitle;
    std::string BigText;
    std::string SmallText;
};

} // namespace Verant::Pomlet
