/*
 * Connects a street shop screen's buttons to the shop's handlers and to the try-on switch. Init
 * stores both as weak references before it registers the taps, and the taps that use them look
 * them up at that moment, so a tap after the shop or main screen has gone does nothing. Buttons
 * that a screen may lack are checked before use. Reload and OpenHelp are coroutines that the taps
 * start and forget.
 */
#include "app/derovershop/DeroverShopUIController.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopItemListLayer.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/DeroverShopTryLayer.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopUIController);

void DeroverShopUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    // These three are used below without a null check, so every screen must have them; the
    // optional ones are tested first.
    FIELDS(closeButton, tryButton, cartButtonController);
    OPTIONAL_FIELDS(term, helpButton, reloadButton, reloadButtonDisableObject, listButton);
}

void DeroverShopUIController::Init(IGetDeroverShopHandlers& shop, DeroverShopCartProxy& cartProxy,
                                   const std::string& termText, Weak<IDeroverShopSwitchTryMode> switcher)
{
    handlers = &shop;
    modeSwitcher = std::move(switcher);
    // Virtual, so an override runs here with the handlers and switcher already set but the cart
    // button not yet initialised.
    RegisterButtonEvent();
    if (term)
        term->SetText(termText);
    InitCartButton(shop, cartProxy);
}

void DeroverShopUIController::InitCartButton(IGetDeroverShopHandlers& shop, DeroverShopCartProxy& cartProxy)
{
    cartButtonController->Init(&shop, cartProxy);
}

void DeroverShopUIController::RegisterButtonEvent()
{
    closeButton->SetOnClick(this, [this] {
        // The shop is left, not closed by the server.
        if (const Ref<IGetDeroverShopHandlers> shop = handlers.Lock())
            shop->CloseShop(false);
    });
    tryButton->SetOnClick(this, [this] {
        if (const Ref<IDeroverShopSwitchTryMode> mode = modeSwitcher.Lock())
            mode->SwitchTryMode(true);
    });
    if (listButton)
        listButton->SetOnClick(this, [this] { DeroverShopItemListLayer::Open(handlers).Forget(); });
    if (helpButton)
        helpButton->SetOnClick(this, [this] { OpenHelp().Forget(); });
    if (reloadButton) {
        reloadButton->SetOnClick(this, [this] { Reload().Forget(); });
        SetActiveReloadButton(true);
    }
}

void DeroverShopUIController::SetActiveReloadButton(bool isActive)
{
    if (!reloadButton)
        return;
    // The disable object is optional too, so the pointer passed here may be null.
    SetSwitchedOn(*reloadButton, isActive, OffTap::Refused, reloadButtonDisableObject.Get());
}

Task<> DeroverShopUIController::Reload()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    if (!shop)
        co_return;
    // Without an updater nothing is polled, yet the button still cools down.
    if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
        updater->StartUpdate(true);
    SetActiveReloadButton(false);
    // The screen may be destroyed during the wait, so the weak reference is checked before any
    // member is touched. The five seconds run from the tap, not from the arrival of the stock.
    const Weak<DeroverShopUIController> self = this;
    co_await Engine::Delay(ReloadButtonCoolTime);
    if (self.Lock())
        SetActiveReloadButton(true);
}

Task<> DeroverShopUIController::OpenHelp()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    if (!shop)
        co_return;
    // The local reference keeps the shop alive across the wait, and nothing after it touches this
    // controller.
    const auto page =
        co_await shop->LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::DeroverShopHelp, true, {}, {});
}

} // namespace Verant::Pomlet
