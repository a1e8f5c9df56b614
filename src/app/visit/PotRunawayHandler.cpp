#include "app/visit/PotRunawayHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/visit/VisitHandler.h"
#include "engine/core/Shared.h"

#include "pomlet/pomlet.client.h"

namespace Verant::Pomlet {

PotRunawayHandler::PotRunawayHandler(IAppHandlers& handlers, Ref<VisitHandler> visitHandler)
    : AbstractHandler(handlers), visitHandler(std::move(visitHandler))
{}

bool PotRunawayHandler::ExistsPickupableRunawayPomlet() const
{
    return static_cast<bool>(UserModel().Account().RunawayMyPomletInfo());
}

Task<> PotRunawayHandler::OpenRunawayPickupPopup(Callback<> onClose)
{
    const auto runaway = UserModel().Account().RunawayMyPomletInfo();
    if (!runaway) {
        if (onClose)
            onClose();
        co_return;
    }
    // A host who has sent word is named; otherwise the player only knows that it wanders.
    const std::string message = runaway->reported() && !runaway->owner_name().empty()
                                    ? Localize("{0}さんから\n放浪のお知らせが届いています", runaway->owner_name())
                                    : Localize("お腹を空かせたポムレットが\n餌を探して誰かの\nアイランドへ放浪中です");
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect({}, message, Localize("むかえにいく"), Localize("あとで"), {this, [this, onClose](bool fetch) {
                                                                                       if (fetch)
                                                                                           VisitIslandForPickup();
                                                                                       else if (onClose)
                                                                                           onClose();
                                                                                   }});
}

void PotRunawayHandler::VisitIslandForPickup()
{
    // The record is read when the player goes: it may have changed while the popup was open.
    if (const auto runaway = UserModel().Account().RunawayMyPomletInfo())
        visitHandler->MycodeVisit(runaway->mycode(), 0, Pot::VisitType::Pickup).Forget();
}

PotVisitRunawayHandler::PotVisitRunawayHandler(IAppHandlers& handlers, bool pickupPomlet, Callback<> returnPotScene)
    : AbstractHandler(handlers), pickupPomlet(pickupPomlet), returnPotScene(std::move(returnPotScene))
{}

Task<> PotVisitRunawayHandler::OpenRunawayFoundPopup(std::string pomletName)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect({}, Localize("{0}を見つけました！\nいっしょにおうちへ帰りますか？", pomletName),
                       Localize("つれてかえる"), Localize("まだいる"), {this, [this](bool home) {
                                                                            if (home)
                                                                                GoToMyIsland().Forget();
                                                                        }});
}

Task<> PotVisitRunawayHandler::GoToMyIsland()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::pomlet::PomletClient(invoker).PickUpRunawayPomlet({}); });
    // A refusal has been shown; the creature stays and a tap on it asks again.
    if (result.Error)
        co_return;
    ModelOperator& model = UserModel().Operator();
    model.UpdateIslandPomletProperties({result.Result->pomlet_list().begin(), result.Result->pomlet_list().end()});
    model.UpdateRunawayMyPomlet(result.Result->has_runaway_my_pomlet() ? Share(result.Result->runaway_my_pomlet())
                                                                       : nullptr);
    model.UpdateRunawayOtherPomlet(
        result.Result->has_runaway_other_pomlet() ? Share(result.Result->runaway_other_pomlet()) : nullptr);
    if (returnPotScene)
        returnPotScene();
}

} // namespace Verant::Pomlet
