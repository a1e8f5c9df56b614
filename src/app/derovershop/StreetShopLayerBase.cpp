/*
 * Runs the main screen of a street shop, from building the goods to leaving. Init builds the
 * goods, applies the season's look and starts the stock polls; ApplyTryLayer fills the try-on
 * screen from those goods, so it has to come after Init. The node's own active flag is the mode:
 * while it is inactive, the try-on screen shows. The shop is held weakly and locked again at each
 * later use, as it may go before the screen does.
 */
#include "app/derovershop/StreetShopLayerBase.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

StreetShopLayerBase::StreetShopLayerBase() = default;
StreetShopLayerBase::~StreetShopLayerBase() = default;

void StreetShopLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    OPTIONAL_FIELDS(bg);
}

Task<> StreetShopLayerBase::OnOpen()
{
    // The ground is an optional field, so a screen without one opens all the same.
    if (bg)
        SafeAreaExpansion(*RectTransform::Of(*bg));
    co_await AbstractSubLayer::OnOpen();
}

void StreetShopLayerBase::Init(IGetDeroverShopHandlers& shop, SeasonalTargetManager* seasonalTargets)
{
    // Set first, because SetStockUpdater, reached at the end of Init, locks this reference to bind
    // the shop to the polls.
    handlers = &shop;
    MasterHandler& master = shop.Master();
    // The goods have to exist before the polls start, or a poll's stock would find nothing to
    // write into. The lambda borrows the master only for the length of this call.
    shop.GetShopDetail().UpdateItemList(
        [&master](const std::string& itemId) { return master.Item().GetOrDefault(itemId); });
    // The season dresses the screen and the cells that its lists copy.
    shop.ApplySeasonal(seasonalTargets);
    InitStockUpdater(shop);
}

void StreetShopLayerBase::InitStockUpdater(IGetDeroverShopHandlers& shop)
{
    const StreetShopDetail& detail = shop.GetShopDetail();
    SetStockUpdater(DeroverShopStockUpdater::Generate(GetNode(), detail.IdInfo(), Weak<IGetDeroverShopHandlers>(&shop),
                                                      detail.StockUpdateInterval()));
    // SetStockUpdater has already registered this screen, so it is a target before polling begins.
    stockUpdater->StartUpdate(false);
}

void StreetShopLayerBase::SetStockUpdater(Ref<DeroverShopStockUpdater> updater)
{
    // The updater must not be null: it is used right below without a check.
    stockUpdater = std::move(updater);
    if (const Ref<IGetDeroverShopHandlers> shop = handlers.Lock())
        stockUpdater->SetShopClosed(Weak<IDeroverShopShopClose>(shop.Get()));
    stockUpdater->RegisterTarget(*this);
}

void StreetShopLayerBase::UpdateStock(const DeroverShopStockMap& stocks)
{
    if (const Ref<IGetDeroverShopHandlers> shop = handlers.Lock())
        shop->GetShopDetail().UpdateStock(stocks);
}

void StreetShopLayerBase::ApplyTryLayer(Ref<DeroverShopTryLayer> layer)
{
    // Kept before the check, so passing null unbinds the earlier try-on screen.
    tryLayer = layer;
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    if (!layer || !shop)
        return;
    layer->SetModeSwitch(Weak<IDeroverShopSwitchTryMode>(this));
    layer->SetItemCategories(StreetShopDetail::GetCategories(shop->GetShopDetail().Items()));
    layer->UpdateList(shop->GetShopDetail().GetTryListParam(shop->Master(), shop->UserModel()));
}

void StreetShopLayerBase::SwitchTryMode(bool isShowTry)
{
    const Ref<DeroverShopTryLayer> layer = tryLayer.Lock();
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    // What the player owns counts in the list: it is built anew after a purchase.
    if (isTryDirty && layer && shop) {
        layer->UpdateList(shop->GetShopDetail().GetTryListParam(shop->Master(), shop->UserModel()));
        // Cleared only after a rebuild: with the layer or the shop gone, the flag stays set for a
        // later switch.
        isTryDirty = false;
    }
    GetNode().SetActive(!isShowTry);
    if (isShowTry && layer)
        layer->ShowTry();
}

void StreetShopLayerBase::OnBack(BackReason reason)
{
    // While a scene is already loading, the key does nothing, so it neither changes the mode nor
    // asks to leave again.
    if (const Ref<IGetDeroverShopHandlers> shop = handlers.Lock(); shop && shop->SceneHandler().IsLoading())
        return;
    // In try-on mode the key first brings back the controls slid away, then the goods.
    if (const Ref<DeroverShopTryLayer> layer = tryLayer.Lock(); layer && layer->NoticeBackKey())
        return;
    if (IsTryMode()) {
        // Only the goods come back here; a list marked dirty waits for the next SwitchTryMode.
        GetNode().SetActive(true);
        return;
    }
    // Reached only with the goods showing and no hidden controls to bring back. The shop starts
    // its way out before the base class handles the key.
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
