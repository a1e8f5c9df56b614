#include "app/visit/PotVisitScene.h"

#include "app/board/BbsHandler.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/creatures/IslandHom.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/myshop/MyShopHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/ui/popup/MyShopDisableMessage.h"
#include "app/visit/PotVisitCreatureController.h"
#include "app/visit/PotVisitHeader.h"
#include "app/visitor/VisitHandler.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Shared.h"

#include "island/visitor.pb.h"
#include "myshop/myshop.pb.h"
#include "present/coin_present.client.h"

namespace Verant::Pomlet {

void PotVisitScene::OpenOwnersShop(bool fromHeader, Pot::VisitType visitType)
{
    if (!myShopHandler || !otherInfo)
        return;
    if (!myShopZoomSet && creatureController && creatureController->OthersHom()) {
        myShopZoomSet = true;
        myShopHandler->SetDefaultValuesForZoom(creatureController->OthersHom()->GetNode().WorldPosition());
    }
    const auto& owner = otherInfo->user_info();
    std::string homThumb = owner.hom().thumb_url();
    std::string pomletThumb = owner.pomlet_list().empty() ? std::string() : owner.pomlet_list(0).thumb_url();
    if (fromHeader) {
        myShopHandler
            ->TryOpenOtherMyShopLayer(owner.mycode(), true, visitType, std::move(homThumb), std::move(pomletThumb))
            .Forget();
        return;
    }
    myShopHandler
        ->OpenOtherMyShopLayer(owner.mycode(), false, visitType,
                               otherInfo->has_my_shop_info() ? PartOf(otherInfo, otherInfo->my_shop_info()) : nullptr,
                               std::move(homThumb), std::move(pomletThumb))
        .Forget();
}

void PotVisitScene::OpenProfile(const std::string& mycode)
{
    // The visitor is on that island already.
    profileHandler->OpenProfile(mycode, true, false, {}, {});
}

Task<> PotVisitScene::SendGp()
{
    ::common::MycodeRequest request;
    request.set_mycode(otherInfo->user_info().mycode());
    // The button greyed at the tap. A refusal (sent already today, the day's limit reached) is the server's message,
    // shown by the call pipeline, and the button stays grey: a second tap would only be refused again.
    if (otherInfo->can_coin_present())
        otherInfo->set_coin_present_sent(true);
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::CoinPresentClient(invoker).SendCoinPresent(request); });
}

Task<> PotVisitScene::MyShopDisableMessagePopupLayer()
{
    co_await ShowMyShopDisableMessage(Ref<INetworkHandler>(&Network()), Ref<ILayerHandler>(&LayerHandler()),
                                      otherInfo->user_info().mycode(), otherInfo->user_info().hom().name());
}

void PotVisitScene::OnScheme(const std::string& scheme)
{
    if (scheme.empty())
        return;
    // A visited island runs a link's action that names it, though no link may open one, which takes the visit's
    // arguments.
    const SchemeLink::Route route = SchemeLink::RouteOf(scheme, SceneHandler().CurrentScene());
    if (route.kind == SchemeLink::Route::Kind::Action) {
        SchemeAction(route.action);
        return;
    }
    if (route.kind != SchemeLink::Route::Kind::Open)
        return;
    // A scene that is not there yet keeps no action waiting for the next one.
    if (!SchemeLink::IsSceneAvailable(route.scene)) {
        NotAvailable(EnumName(route.scene));
        return;
    }
    if (route.parameter)
        SetSchemeParameter(*route.parameter);
    SceneHandler().LoadScene(route.scene);
}

void PotVisitScene::SchemeAction(const std::string& action)
{
    const std::vector<std::string> segments = SchemeLink::Segments(action);
    const std::string& word = segments[0];
    const std::string pair = segments.size() >= 2 ? segments[1] : std::string();
    if (word == "gpshop")
        zevozuzShopHandler->OpenShop();
    else if (word == "gppack")
        zevozuzShopHandler->OpenPackageShop({});
    else if (word == "visit") {
        if (const auto mycode = SchemeLink::PairValue(pair, "mycode"))
            board.visit->MycodeVisit(*mycode, 0, Pot::VisitType::None).Forget();
    } else if (word == "bbs") {
        if (const auto mycode = SchemeLink::PairValue(pair, "mycode"))
            board.bbs->OpenBbs(*mycode).Forget();
        else if (const auto threadId = SchemeLink::PairValue(pair, "threadId"))
            board.bbs->OpenThread(*threadId).Forget();
    }
}

} // namespace Verant::Pomlet
