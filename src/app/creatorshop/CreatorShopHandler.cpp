/*
 * Holds a creator's shop together from opening to disposal. Init readies the pickups, builds the
 * status updater from the shop's detail and then opens the main screen, so the detail must have
 * come before it is called. The screen and the currency header are held weakly, and calls that
 * need one of them do nothing or return null while it is absent. Purchases in the GP shop lead
 * back here and make the updater ask for the status again.
 */
#include "app/creatorshop/CreatorShopHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/board/BbsHandler.h"
#include "app/core/UserPrefs.h"
#include "app/creatorshop/CreatorShopBbsHandlerHolder.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/gpshop/CreatorShopZevozuzShopHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"

namespace Verant::Pomlet {

// zevozuzShop is passed on by copy, unlike the other handles, because the body still needs it.
CreatorShopHandler::CreatorShopHandler(IAppHandlers& appHandlers, Weak<AssetHandler> assetHandler, ISoundHandler& sound,
                                       Weak<FriendHandler> friendHandler, Weak<SettingHandler> settingHandler,
                                       Weak<ZevozuzShopHandler> zevozuzShop)
    : StreetShopHandlerBase(appHandlers, std::move(assetHandler), sound, std::move(friendHandler),
                            std::move(settingHandler), zevozuzShop)
{
    pickupController =
        Make<CreatorShopPackagePickupController>(Ref<INetworkHandler>(&Network()), Ref<UserPrefs>(&LocalData()));
    // The enjoy pack's GP goes to the present box, so buying it in the shop grows no GP total: the status is asked
    // for after every purchase of the shop's GP shop as well.
    if (const Ref<ZevozuzShopHandler> gpShop = zevozuzShop)
        if (auto* creatorGpShop = dynamic_cast<CreatorShopZevozuzShopHandler*>(gpShop.Get()))
            creatorGpShop->SetOnPurchased({this, [this] {
                                               // The callback is set before Init builds the
                                               // updater, and Dispose clears the updater again; a
                                               // purchase outside that span asks for nothing.
                                               if (updater)
                                                   updater->AskAgain();
                                           }});
}

CreatorShopHandler::~CreatorShopHandler() = default;

Ref<StreetShopDetail> CreatorShopHandler::CreateDetail(DeroverShopIdInfo idInfo)
{
    return Make<CreatorShopDetail>(std::move(idInfo));
}

Task<> CreatorShopHandler::Init(Weak<IGetDeroverShopIslandController> islandController,
                                Ref<CreatorShopObjectLayouter> layouter)
{
    co_await pickupController->Init();
    // The updater must exist before the screen opens: an item sheet registers through GetUpdater
    // and simply goes without status updates if it finds null there.
    InitVipStatusUpdater();
    const Ref<CreatorShopLayer> layer =
        co_await CreatorShopLayer::Open(*this, std::move(islandController), std::move(layouter));
    // Open also waits for the entry talk to open, so until it returns CartProxy still gives null
    // and OnUpdateSituation reaches no screen.
    creatorShopLayer = layer;
    SetStreetShopLayer(layer);
}

void CreatorShopHandler::InitVipStatusUpdater()
{
    CreatorShopDetail& detail = CreatorDetail();
    updater = Make<CreatorShopVipStatusUpdater>(detail.VipInfo(), detail.TermId(), Ref<INetworkHandler>(&Network()),
                                                UserModel());
    updater->RegisterTarget(detail);
}

void CreatorShopHandler::Dispose()
{
    StreetShopHandlerBase::Dispose();
    // The updater is null if Init never got that far.
    if (updater)
        updater->Dispose();
    updater = nullptr;
    if (pickupController)
        pickupController->Dispose();
    pickupController = nullptr;
}

Ref<BbsHandler> CreatorShopHandler::GetBbsHandler() const
{
    return bbsHandlerHolder ? bbsHandlerHolder->GetBbsHandler() : nullptr;
}

void CreatorShopHandler::ShowHeader(bool visible)
{
    const Ref<GlobalHeader> header = globalHeader;
    if (!header)
        return;
    header->ShowHeader(visible, true);
    if (visible) {
        header->SetCurrencyTabPositionUp();
        header->ZevozuzTab().ShowButton(true);
    }
}

void CreatorShopHandler::OpenGpShop()
{
    SetShowPickupPackage();
    StreetShopHandlerBase::OpenGpShop();
}

void CreatorShopHandler::SetShowPickupPackage()
{
    // HasShopDetail is asked first because GetShopDetail may be called only once the detail has
    // come.
    if (HasShopDetail() && !GetShopDetail().IsDiscount() && pickupController)
        pickupController->SetShowPickupPackage();
}

DeroverShopCartProxy* CreatorShopHandler::CartProxy() const
{
    const Ref<CreatorShopLayer> layer = creatorShopLayer;
    return layer ? &layer->CartProxy() : nullptr;
}

void CreatorShopHandler::OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation)
{
    if (const Ref<CreatorShopLayer> layer = creatorShopLayer)
        layer->OnUpdateSituation(situation);
}

} // namespace Verant::Pomlet
