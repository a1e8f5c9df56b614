#include "app/derovershop/StreetShopLayerBase.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

StreetShopLayerBase::StreetShopLayerBase() = default;
StreetShopLayerBase::~StreetShopLayerBase() = default;

void StreetShopLayerBase::Init(IGetDeroverShopHandlers& shop, SeasonalTargetManager* seasonalTargets)
{
    handlers = &shop;
    // The season dresses the screen and the cells that its lists copy.
    shop.ApplySeasonal(seasonalTargets);
}

void StreetShopLayerBase::ApplyTryLayer(Ref<DeroverShopTryLayer> layer)
{
    tryLayer = layer;
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    if (!layer || !shop)
        return;
    layer->SetModeSwitch(Weak<IDeroverShopSwitchTryMode>(this));
    layer->SetItemCategories(DeroverShopTryLayer::GetCategories(shop->GetShopDetail()));
    layer->UpdateList(DeroverShopTryLayer::GetTryListParam(shop->GetShopDetail(), shop->Master(), shop->UserModel()));
}

void StreetShopLayerBase::SwitchTryMode(bool isShowTry)
{
    const Ref<DeroverShopTryLayer> layer = tryLayer.Lock();
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    // What the player owns counts in the list: it is built anew after a purchase.
    if (isTryDirty && layer && shop) {
        layer->UpdateList(
            DeroverShopTryLayer::GetTryListParam(shop->GetShopDetail(), shop->Master(), shop->UserModel()));
        isTryDirty = false;
    }
    GetNode().SetActive(!isShowTry);
    if (isShowTry && layer)
        layer->ShowTry();
}

void StreetShopLayerBase::OnBack(BackReason reason)
{
    if (const Ref<IGetDeroverShopHandlers> shop = handlers.Lock(); shop && shop->SceneHandler().IsLoading())
        return;
    // In try-on mode the key first brings back the controls slid away, then the goods.
    if (const Ref<DeroverShopTryLayer> layer = tryLayer.Lock(); layer && layer->NoticeBackKey())
        return;
    if (IsTryMode()) {
        GetNode().SetActive(true);
        return;
    }
    Leave();
    AbstractSubLayer::OnBack(reason);
}

void StreetShopLayerBase::Leave()
{
    // The shop's way out goes once.
    if (const Ref<IGetDeroverShopHandlers> shop = handlers.Lock())
        shop->CloseShop(false);
}

} // namespace Verant::Pomlet
