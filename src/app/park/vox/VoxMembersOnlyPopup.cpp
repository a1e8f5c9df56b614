/*
 * Awaits a notify popup on the front layer, fills in its text and its apply button, and completes
 * once the popup is set up, without waiting for the player's answer.
 */
#include "app/park/vox/VoxMembersOnlyPopup.h"

#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/popup/PopupLayer.h"

namespace Verant::Pomlet {

Task<> OpenVoxMembersOnlyPopup(Ref<ILayerHandler> layers)
{
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    // The answer's callback is bound to the popup itself; an answer of false does nothing.
    popup->SetupNotify(
        Localize("確認"),
        Localize("V.O.X.クラブ会員様限定で<br>ご利用が可能な施設です<br>下記のボタンからお申し込みいただけます"),
        Localize("会員申し込み"), {popup, [](bool apply) {
                                       // TODO(gp-shop): the club's membership, which the GP shop sells.
                                       if (apply)
                                           NotAvailable("gp-shop");
                                   }});
}

} // namespace Verant::Pomlet
