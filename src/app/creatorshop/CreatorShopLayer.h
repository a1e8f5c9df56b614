#pragma once

#include "app/creatorshop/CreatorShopView.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/creatorshop/ICreatorShopBalloonUpdateSituation.h"
#include "app/derovershop/DeroverShopUIController.h"
#include "app/derovershop/StreetShopLayerBase.h"
#include "enum/streetstore_enum.pb.h"

namespace Engine {
class Graphic;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopCategoryTabController;
class CreatorShopDisplayItemListController;
class CreatorShopHandler;
class CreatorShopObjectLayouter;
class IGetDeroverShopIslandController;
class Q7Button;

/// Opens the talk with the creator again, on the player's asking.
class ICreatorShopTalkStarter {
public:
    virtual void StartTalk() = 0;

protected:
    ~ICreatorShopTalkStarter() = default;
};

/// The buttons of a creator's shop: the street shop's way out, try-on and cart, the talk with the creator again, and
/// the ways to the creator's page and board, over a footer in the creator's colour. A creator's shop shows no term.
class CreatorShopUIController final : public DeroverShopUIController {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopHandler& handler, DeroverShopCartProxy& cartProxy, Weak<IDeroverShopSwitchTryMode> modeSwitch,
              Weak<ICreatorShopTalkStarter> talkStarter);
    Engine::Graphic& FooterBackground() const { return *footerBg; }

protected:
    void RegisterButtonEvent() override;
    void InitCartButton(IGetDeroverShopHandlers& handlers, DeroverShopCartProxy& cartProxy) override;

private:
    using DeroverShopUIController::Init;

    void OnClickProfile();
    void OnClickBbs();

    Ref<Q7Button> talkButton;
    Ref<Q7Button> profileButton;
    Ref<Q7Button> bbsButton;
    Ref<Engine::Graphic> footerBg;
    Weak<CreatorShopHandler> handler;
    Weak<ICreatorShopTalkStarter> talkStarter;
};

/// A creator shop's main screen: the creator on the stage with a balloon, the enjoy pack's banner for a player
/// without the status, the goods by tab in the creator's colours with the status's prices, and the ways to the
/// creator's page and board. The close button and the back key leave the shop; the try button hides it, uncovering
/// the try-on screen beneath, where the goods are tried on the player's own avatar, creature and island.
class CreatorShopLayer final : public StreetShopLayerBase,
                               public ICreatorShopBalloonUpdateSituation,
                               public ICreatorShopTalkStarter {
public:
    void Describe(Fields& fields) override;

    /// Opens the try-on screen on the back layer, this screen over it, and fills both; on a first visit, or for a
    /// frequent buyer whose souvenir waits, the talk with the creator opens before the shop is done loading.
    static Task<Ref<CreatorShopLayer>> Open(CreatorShopHandler& handler,
                                            Weak<IGetDeroverShopIslandController> islandController,
                                            Ref<CreatorShopObjectLayouter> layouter);

    void OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation) override;
    /// Opens the talk with the creator again.
    void StartTalk() override;

    DeroverShopItemCategory SelectedCategory() const;
    const CreatorShopViewBalloonController& Balloon() const;

protected:
    Task<> OnOpen() override;
    /// A creator shop shows no stock: its updater never polls.
    void InitStockUpdater(IGetDeroverShopHandlers& handlers) override;

private:
    void Init(CreatorShopHandler& handler, Ref<CreatorShopObjectLayouter> layouter);
    /// Opens the talk: on entering, inside the shop's load.
    Task<> OpenTalkView(bool isEnterShop);
    bool ShouldTalkOnEntering() const;

    Ref<CreatorShopViewController> shopViewController;
    Ref<CreatorShopUIController> uiController;
    Ref<CreatorShopCategoryTabController> tabController;
    Ref<CreatorShopDisplayItemListController> listController;

    Weak<CreatorShopHandler> handler;
    Ref<CreatorShopObjectLayouter> creatorShopLayouter;
};

} // namespace Verant::Pomlet
