/*
 * Runs the strip above the card. The layer passes each page change on to its controller, which
 * records it in a small visibility model and then copies the flags onto the close button, the help
 * button and the title. Open runs Init before it hands the layer back, so both buttons have their
 * handlers by the time a caller switches pages.
 */
#include "app/qr/main/QRHeaderLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRHeaderUIController);
REGISTER_COMPONENT(QRHeaderLayer);

void QRHeaderUIController::Describe(Fields& fields)
{
    FIELDS(closeButton, helpButton, title);
}

void QRHeaderUIController::Init(ISceneHandler& scenes, ILayerHandler& layers)
{
    sceneHandler = &scenes;
    layerHandler = &layers;
    // A fresh model stands for the main page with all three parts shown; UpdateVisible puts that
    // on the nodes.
    model = {};
    closeButton->OnClick(this, [this] { OnTapClose(); });
    helpButton->OnClick(this, [this] { OnTapHelp().Forget(); });
    UpdateVisible();
}

void QRHeaderUIController::SetMain()
{
    model.SetPage(QRPageType::Main);
    model.ShowAll();
    UpdateVisible();
}

void QRHeaderUIController::SetCaptureSaveConfirm()
{
    // The page is recorded although only help stays visible, because OnTapHelp asks the model for
    // it: each page but Edit leads to MyProfileCardHelp.
    model.SetPage(QRPageType::CaptureSaveConfirm);
    model.ShowHelp();
    UpdateVisible();
}

void QRHeaderUIController::UpdateVisible()
{
    closeButton->GetNode().SetActive(model.IsShowClose);
    helpButton->GetNode().SetActive(model.IsShowHelp);
    title->SetActive(model.IsShowTitle);
}

void QRHeaderUIController::OnTapClose()
{
    // The island is built again as it was, with its own interface.
    if (sceneHandler)
        sceneHandler->LoadScene(SceneType::Pot);
}

Task<> QRHeaderUIController::OnTapHelp()
{
    const ExternalUrlPage page = model.GetHelpPage();
    // The handler is held weakly, so it is tested at the tap and not only at Init.
    if (page == ExternalUrlPage::Unknown || !layerHandler)
        co_return;
    const auto web = co_await layerHandler->AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await web->Setup(page, true, {}, {});
}

void QRHeaderLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<Ref<QRHeaderLayer>> QRHeaderLayer::Open(Ref<IGetQRHandlers> handlers)
{
    const auto header = co_await handlers->GetLayerHandler().AddLayerAsync<QRHeaderLayer>(LayerType::Middle,
                                                                                          SubLayerType::QRHeaderLayer);
    header->Init(*handlers);
    co_return header;
}

void QRHeaderLayer::Init(IGetQRHandlers& handlers)
{
    uiController->Init(handlers.GetSceneHandler(), handlers.GetLayerHandler());
}

Task<> QRHeaderLayer::OnOpen()
{
    SafeAreaExpansionTop(*this);
    co_await AbstractSubLayer::OnOpen();
}

void QRHeaderLayer::SetMain()
{
    uiController->SetMain();
    // Brings the strip back if SetEdit hid it.
    Show(true);
}

void QRHeaderLayer::SetCaptureSaveConfirm()
{
    uiController->SetCaptureSaveConfirm();
    Show(true);
}

} // namespace Verant::Pomlet
