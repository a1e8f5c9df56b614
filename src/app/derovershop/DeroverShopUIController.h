#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class DeroverShopCartButtonController;
class DeroverShopCartProxy;
class IDeroverShopSwitchTryMode;
class IGetDeroverShopHandlers;
class Q7Button;

/// The buttons of a street shop's main screen, whoever runs the shop: the way out, the try-on, the cart with its
/// badge, and where the screen has them, the shop's whole list, its help page and a reload of the stock that waits a
/// few seconds before it may be pressed again.
class DeroverShopUIController : public UiComponent {
public:
    /// How long the reload waits before it may be pressed again.
    static constexpr float ReloadButtonCoolTime = 5;

    void Describe(Fields& fields) override;
    /// `termText` shows the shop's term where the screen has a place for it.
    virtual void Init(IGetDeroverShopHandlers& handlers, DeroverShopCartProxy& cartProxy, const std::string& termText,
                      Weak<IDeroverShopSwitchTryMode> modeSwitcher);
    void SetActiveReloadButton(bool isActive);

protected:
    virtual void RegisterButtonEvent();
    /// The cart button of this kind of shop, which opens its own cart.
    virtual void InitCartButton(IGetDeroverShopHandlers& handlers, DeroverShopCartProxy& cartProxy);
    DeroverShopCartButtonController& CartButton() const { return *cartButtonController; }
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }

private:
    Task<> Reload();
    Task<> OpenHelp();

    Ref<Engine::Text> term;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> reloadButton;
    Ref<Node> reloadButtonDisableObject;
    Ref<Q7Button> listButton;
    Ref<Q7Button> tryButton;
    Ref<DeroverShopCartButtonController> cartButtonController;
    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopSwitchTryMode> modeSwitcher;
};

} // namespace Verant::Pomlet
