/*
 * Shows one alert and leads the player along a fixed path: tick the check button, then tap OK,
 * which sends the alert's token to the server. The model holds the tick, and UpdateDisableObjects
 * turns it into the state of both buttons. When the server accepts, the controller sets its
 * confirmed flag and closes the layer, whose OnClose hands that flag to the confirm handler. Init
 * has to run before any tap, since it makes the model and ties the buttons.
 */
#include "app/alert/AlertLayer.h"

#include "app/alert/AlertHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include "account/alert.client.h"
#include "myisland/myisland.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AlertLayerUIController);
REGISTER_COMPONENT(AlertLayer);

// Token and text are copied, so the alert may go once this returns; the network handler is kept as
// a pointer and must outlive the model.
AlertLayerUIModel::AlertLayerUIModel(INetworkHandler& network, const ::myisland::Alert& alert)
    : networkHandler(&network), token(alert.token()), content(alert.content())
{}

const std::string& AlertLayerUIModel::AlertText() const
{
    return content;
}

Task<bool> AlertLayerUIModel::SendConfirmAlert()
{
    ::account::ConfirmRequest request;
    request.set_token(token);
    const auto result = co_await networkHandler->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::account::AlertClient(invoker).Confirm(request); });
    co_return !result.Error;
}

void AlertLayerUIController::Describe(Fields& fields)
{
    FIELDS(okButton, checkedButton, checkedButtonDisableObject, okButtonDisableObject, text);
}

void AlertLayerUIController::Init(ILayerHandler& layers, INetworkHandler& network, AlertLayer& layer,
                                  const ::myisland::Alert& alert)
{
    layerHandler = &layers;
    layerVisible = Weak<AlertLayer>(&layer);
    // The model has to exist before the next call and the text below, which both read it.
    uiModel = Make<AlertLayerUIModel>(network, alert);
    UpdateDisableObjects();
    okButton->SetOnClick(this, [this] { OnTapOk().Forget(); });
    checkedButton->SetOnClick(this, [this] { OnTapCheckedButton(); });
    text->SetRichText(true);
    text->SetText(uiModel->AlertText());
}

void AlertLayerUIController::UpdateDisableObjects()
{
    // At first the check button is on and OK is off; the tick swaps the two.
    SetSwitchedOn(*checkedButton, !uiModel->IsActiveCheckedButtonDisableObject, OffTap::TellsWhy,
                  checkedButtonDisableObject.Get());
    // Until the notice is ticked as read, OK lies under its cover, and a tap on it says to tick it first.
    SetSwitchedOn(*okButton, !uiModel->IsActiveOKButtonDisableObject, OffTap::TellsWhy, okButtonDisableObject.Get());
}

void AlertLayerUIController::OnTapCheckedButton()
{
    // The tick cannot be taken back.
    if (uiModel->IsActiveCheckedButtonDisableObject)
        return;
    uiModel->IsActiveCheckedButtonDisableObject = true;
    uiModel->IsActiveOKButtonDisableObject = false;
    UpdateDisableObjects();
}

Task<> AlertLayerUIController::OnTapOk()
{
    // OK still takes taps under its cover, so the tick is tested here before anything is sent.
    if (!uiModel->IsActiveCheckedButtonDisableObject) {
        co_await OpenPromptToCheckLayer();
        co_return;
    }
    // A second tap while the confirmation is on its way sends nothing more.
    if (sending)
        co_return;
    bool accepted = false;
    {
        // The flag is raised only for this block. After a failed call the screen stays open and
        // another tap on OK can send again.
        const auto busy = RaiseFlag(sending);
        accepted = co_await uiModel->SendConfirmAlert();
    }
    if (!accepted)
        co_return;
    // Set before the close, because OnClose reads it. The layer is held weakly, as it may have
    // gone during the wait.
    confirmed = true;
    if (const Ref<AlertLayer> layer = layerVisible.Lock())
        layer->Close();
}

Task<> AlertLayerUIController::OpenPromptToCheckLayer()
{
    const Ref<PopupLayer> popup = co_await layerHandler->AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(
        Localize("大事なお知らせです。<br>内容を確認し『確認しました』を選択後に<br>ボタンを押してください。"), {},
        true);
}

void AlertLayer::Init(ILayerHandler& layerHandler, INetworkHandler& networkHandler, Weak<Object> owner,
                      IAlertConfirmHandler& handler, const ::myisland::Alert& alert)
{
    confirmOwner = std::move(owner);
    confirmHandler = &handler;
    uiController->Init(layerHandler, networkHandler, *this, alert);
}

void AlertLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<> AlertLayer::OnClose(CloseMode mode)
{
    // The closing is awaited first, since the handler may open the next alert's screen as soon as
    // it is told. The handler is a plain pointer, so it is called only while its owner still
    // lives.
    co_await AbstractSubLayer::OnClose(mode);
    // Only a confirmation that the server took moves on to the next alert.
    if (confirmOwner && confirmHandler)
        confirmHandler->OnConfirmed(uiController->Confirmed());
}

} // namespace Verant::Pomlet
