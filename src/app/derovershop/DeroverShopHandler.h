#pragma once

#include "app/derovershop/StreetShopHandlerBase.h"

namespace Verant::Pomlet {

class IGetDeroverShopIslandController;
class DeroverShopLayer;

/// The street shop of the park's shopkeeper: opens its main screen and keeps the stock fresh while the shop is open.
class DeroverShopHandler final : public StreetShopHandlerBase {
public:
    using StreetShopHandlerBase::StreetShopHandlerBase;
    ~DeroverShopHandler() override;

    /// Opens the try-on screen over the stage and the main screen over it, which starts the stock polls.
    Task<> Init(Weak<IGetDeroverShopIslandController> islandController);

    void OnPurchase() override;
    DeroverShopCartProxy* CartProxy() const override;
    /// Only once the detail has come.
    DeroverShopDetail& GetShopDetail() const override
    {
        return static_cast<DeroverShopDetail&>(StreetShopHandlerBase::GetShopDetail());
    }

protected:
    Ref<StreetShopDetail> CreateDetail(DeroverShopIdInfo idInfo) override;

private:
    Weak<DeroverShopLayer> streetShopLayer;
};

} // namespace Verant::Pomlet
