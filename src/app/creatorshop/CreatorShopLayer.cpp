/*
 * Opens and runs the main screen of a creator's shop. Open lays the try-on screen down first, adds
 * and initialises the main screen above it, lets the creator talk if there is reason to, and then
 * joins the two screens. Init shares the detail's goods between the list and the tabs, and the
 * tabs steer the list through a weak handle. The buttons reach the screen the same way, for try-on
 * mode and for the talk. A talk on entering and one from the button both pass through
 * OpenTalkView.
 */
#include "app/creatorshop/CreatorShopLayer.h"

#include "app/board/BbsHandler.h"
#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopCartLayer.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopDisplayItemList.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopInvalidStockUpdater.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopProfileLayer.h"
#include "app/creatorshop/CreatorShopView.h"
#include "app/creatorshop/CreatorShopViewRenderController.h"
#include "app/creatorshop/talk/CreatorShopTalkViewLayer.h"
#include "app/derovershop/DeroverShopTryLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopUIController);
REGISTER_COMPONENT(CreatorShopLayer);

// The buttons

void CreatorShopUIController::Describe(Fields& fields)
{
    DeroverShopUIController::Describe(fields);
    FIELDS(talkButton, profileButton, bbsButton, footerBg);
}

void CreatorShopUIController::Init(CreatorShopHandler& shop, DeroverShopCartProxy& cartProxy,
                                   Weak<IDeroverShopSwitchTryMode> modeSwitch, Weak<ICreatorShopTalkStarter> starter)
{
    // The handler is stored before the base's Init runs, because InitCartButton reads it and would
    // otherwise fall back to the street shop's button.
    handler = &shop;
    talkStarter = std::move(starter);
    DeroverShopUIController::Init(shop, cartProxy, {}, std::move(modeSwitch));
    footerBg->SetColor(shop.CreatorDetail().ColorSettings().Footer().Background);
}

void CreatorShopUIController::InitCartButton(IGetDeroverShopHandlers& shop, DeroverShopCartProxy& cartProxy)
{
    // The creator's cart button opens the creator's cart, at the status's prices.
    const Ref<CreatorShopHandler> creatorShop = handler.Lock();
    // The template may carry a plain cart button instead; then, or if the shop is gone, the street
    // shop's own setup is used.
    if (auto* button = dynamic_cast<CreatorShopCartButtonController*>(&CartButton()); button && creatorShop)
        button->Init(*creatorShop, cartProxy);
    else
        DeroverShopUIController::InitCartButton(shop, cartProxy);
}

void CreatorShopUIController::RegisterButtonEvent()
{
    DeroverShopUIController::RegisterButtonEvent();
    profileButton->SetOnClick(this, [this] { OnClickProfile(); });
    bbsButton->SetOnClick(this, [this] { OnClickBbs(); });
    // The starter is looked up at each tap, not when the button is set up, so a tap after the
    // screen has gone does nothing.
    talkButton->SetOnClick(this, [this] {
        if (const Ref<ICreatorShopTalkStarter> starter = talkStarter.Lock())
            starter->StartTalk();
    });
}

void CreatorShopUIController::OnClickProfile()
{
    if (const Ref<CreatorShopHandler> shop = handler.Lock())
        CreatorShopProfileLayer::Open(*shop).Forget();
}

void CreatorShopUIController::OnClickBbs()
{
    const Ref<CreatorShopHandler> shop = handler.Lock();
    // A shop without a thread of its own has no board to open.
    if (!shop || shop->CreatorDetail().BbsThreadId().empty())
        return;
    // GetBbsHandler gives null as long as the shop has no holder for the board, and the tap then
    // has no effect.
    if (const Ref<BbsHandler> board = shop->GetBbsHandler())
        board->OpenThread(shop->CreatorDetail().BbsThreadId(), nullptr, false, false).Forget();
}

// The screen

void CreatorShopLayer::Describe(Fields& fields)
{
    StreetShopLayerBase::Describe(fields);
    FIELDS(shopViewController, uiController, tabController, listController);
}

Task<Ref<CreatorShopLayer>> CreatorShopLayer::Open(CreatorShopHandler& handler,
                                                   Weak<IGetDeroverShopIslandController> islandController,
                                                   Ref<CreatorShopObjectLayouter> layouter)
{
    // Beneath the main screen for the whole visit: try-on mode only hides the main screen.
    const Ref<DeroverShopTryLayer> tryLayer = co_await DeroverShopTryLayer::Open(&handler, std::move(islandController));
    const Ref<CreatorShopLayer> layer = co_await handler.LayerHandler().AddLayerAsync<CreatorShopLayer>(
        LayerType::Back, SubLayerType::CreatorShopLayer);
    layer->Init(handler, std::move(layouter));
    // A first visit, or a frequent buyer whose souvenir waits, meets the creator before the shop.
    if (layer->ShouldTalkOnEntering())
        co_await layer->OpenTalkView(true);
    // Joined only after an entry talk has opened. OpenTalkView awaits that opening but calls
    // StartTalk without awaiting it, so nothing here waits for the talk to be finished.
    layer->ApplyTryLayer(tryLayer);
    co_return layer;
}

void CreatorShopLayer::Init(CreatorShopHandler& shop, Ref<CreatorShopObjectLayouter> layouter)
{
    StreetShopLayerBase::Init(shop, nullptr);
    handler = &shop;
    creatorShopLayouter = std::move(layouter);
    CreatorShopDetail& detail = shop.CreatorDetail();
    shopViewController->Init(shop, creatorShopLayouter);
    uiController->Init(shop, CartProxy(), Weak<IDeroverShopSwitchTryMode>(this), Weak<ICreatorShopTalkStarter>(this));
    // The list is initialised before the tabs, which receive it as the target of the chosen
    // category and may address it from then on.
    listController->Init(shop, detail.Items());
    tabController->Init(detail.Items(), Weak<IDeroverShopSelectCategory>(listController), detail);
}

void CreatorShopLayer::InitStockUpdater(IGetDeroverShopHandlers& shop)
{
    const StreetShopDetail& detail = shop.GetShopDetail();
    // The screen still gets an updater, so code that expects one needs no special case. The
    // interval is handed over as for other shops, but StartUpdate is empty in this type and starts
    // no polling.
    SetStockUpdater(DeroverShopStockUpdater::Generate<CreatorShopInvalidStockUpdater>(
        GetNode(), detail.IdInfo(), Weak<IGetDeroverShopHandlers>(&shop), detail.StockUpdateInterval()));
}

DeroverShopItemCategory CreatorShopLayer::SelectedCategory() const
{
    return tabController->SelectedCategory();
}

const CreatorShopViewBalloonController& CreatorShopLayer::Balloon() const
{
    return shopViewController->Balloon();
}

bool CreatorShopLayer::ShouldTalkOnEntering() const
{
    const Ref<CreatorShopHandler> shop = handler.Lock();
    // Without the shop there is no detail to judge by, so no talk is opened.
    if (!shop)
        return false;
    const CreatorShopDetail& detail = shop->CreatorDetail();
    return detail.IsFirstVisit() || detail.VipInfo()->HasUnreceivedNovelty();
}

void CreatorShopLayer::StartTalk()
{
    // A tap cannot wait for the talk, so the task is let go. The false marks a talk asked for
    // inside the shop, not on entering.
    OpenTalkView(false).Forget();
}

Task<> CreatorShopLayer::OpenTalkView(bool isEnterShop)
{
    // This handle is kept across the await, because the detail is read again once the talk has
    // opened. Whether it is a first visit comes from that detail and not from isEnterShop, so a
    // talk started by the button can be given true as well.
    const Ref<CreatorShopHandler> shop = handler.Lock();
    if (!shop)
        co_return;
    const Ref<CreatorShopTalkViewLayer> talk =
        co_await CreatorShopTalkViewLayer::Open(*shop, creatorShopLayouter, isEnterShop);
    // A shop without a talk that can be read opens all the same.
    if (talk)
        talk->StartTalk(shop->CreatorDetail().IsFirstVisit());
}

// The handler passes the situation on to this screen, and the view with the balloon acts on it.
void CreatorShopLayer::OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation)
{
    shopViewController->UpdateSituation(situation);
}

Task<> CreatorShopLayer::OnOpen()
{
    // The picture of the stage reaches up under the header, the footer and the list's gradient down to the edge.
    SafeAreaExpansion(*shopViewController->RenderController()->Image(), ExpansionDirection::Top);
    SafeAreaExpansion(uiController->FooterBackground(), ExpansionDirection::Bottom);
    SafeAreaExpansion(*listController->Background(), ExpansionDirection::Bottom);
    // The base opens the screen last, so the stretched areas are in place before it appears.
    co_await StreetShopLayerBase::OnOpen();
}

} // namespace Verant::Pomlet
