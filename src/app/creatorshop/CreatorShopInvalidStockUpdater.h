#pragma once

#include "app/derovershop/DeroverShopStockUpdater.h"

namespace Verant::Pomlet {

/// The stock updater of a creator's shop, which shows no stock: it never asks for it, not when the shop opens, not
/// after a purchase or a present, not when a thanks card closes. The screens that register with it are never told.
class CreatorShopInvalidStockUpdater final : public DeroverShopStockUpdater {
public:
    using DeroverShopStockUpdater::DeroverShopStockUpdater;

    void StartUpdate(bool /*loadSoon*/) override {}
};

} // namespace Verant::Pomlet
