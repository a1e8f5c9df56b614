/*
 * Opens the capture screen behind a curtain, wires its buttons to the layers that float over the
 * island, and passes a taken picture on to the confirmation. Control runs from the static Open
 * through Init, which builds the decoration editor first, then the capture proxy that needs the
 * editor's handles, and the buttons last. The screen, its controller and the capture proxy point
 * at each other through weak references, so any of them may be gone when a button or callback
 * fires, and the call is then skipped. Closing the screen takes the floating layers down with it.
 */
#include "app/qr/capture/QRCaptureLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRCaptureProxy.h"
#include "app/qr/capture/QRCaptureInnerButtonLayer.h"
#include "app/qr/capture/QRCaptureMediator.h"
#include "app/qr/capture/QRCaptureSaveConfirmLayer.h"
#include "app/qr/deco/QRDecoCaptureProxy.h"
#include "app/qr/deco/QRDecoLayoutLayer.h"
#include "app/qr/deco/QRDecoSelectLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

#include <exception>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRCaptureLayerUiController);
REGISTER_COMPONENT(QRCaptureLayer);

namespace {
constexpr float CurtainSeconds = 0.25F;
}

void QRCaptureLayerUiController::Describe(Fields& fields)
{
    FIELDS(captureButton, backButton, decoButton);
}

// Opens the floating layers one after another and attaches the click handlers last, so a press
// while they still load does nothing. The proxy must already hold its QRDecoCaptureProxy when this
// runs, because SetEdit is called on it here.
Task<> QRCaptureLayerUiController::Init(Ref<IGetQRHandlers> qrHandlers, Ref<QRCaptureProxy> captureProxy,
                                        Weak<QRCaptureLayer> captureLayer, std::vector<QRDecoData> decoDatas,
                                        Ref<QRDecoLayoutProxy> decoLayoutProxy)
{
    handlers = qrHandlers;
    proxy = std::move(captureProxy);
    layerOperator = std::move(captureLayer);
    innerButtonLayer = co_await QRCaptureInnerButtonLayer::Open(qrHandlers, proxy);
    hideButtonLayer = co_await QRCaptureHideButtonLayer::Open(
        qrHandlers, {this, [this](bool isEnable) { OnChangeUIVisible(isEnable); }});
    const Ref<QRDecoSelectLayer> list =
        co_await QRDecoSelectLayer::Open(qrHandlers, std::move(decoDatas), std::move(decoLayoutProxy));
    // It waits below the screen until the decoration button calls it.
    list->Show(false);
    decoSelectLayer = list;
    proxy->SetEdit();
    captureButton->OnClick(this, [this] { OnClickCapture(); });
    backButton->OnClick(this, [this] { OnClickBack(); });
    decoButton->OnClick(this, [this] { OnClickDecoButton(); });
}

// Takes the hide switch away together with the controls, unlike OnChangeUIVisible.
// QRDecoCaptureProxy calls it with false before a picture is taken and with true when editing
// resumes.
void QRCaptureLayerUiController::ShowButtonLayer(bool isShow)
{
    if (const Ref<QRCaptureInnerButtonLayer> inner = innerButtonLayer.Lock())
        inner->ShowWithActionCommand(isShow);
    if (const Ref<QRCaptureHideButtonLayer> hide = hideButtonLayer.Lock())
        hide->SetVisible(isShow);
}

// Leaves the hide switch itself alone: it is the one control left on the screen, and without it
// the player could not bring the others back.
void QRCaptureLayerUiController::OnChangeUIVisible(bool isEnable)
{
    if (const Ref<QRCaptureInnerButtonLayer> inner = innerButtonLayer.Lock())
        inner->ShowWithActionCommand(isEnable);
    if (const Ref<QRCaptureLayer> layer = layerOperator.Lock())
        layer->ShowCaptureLayer(isEnable);
}

// Called both by BackTopMenu and by the closing screen, so it can run twice for one visit. The
// weak references skip a layer that no longer exists.
void QRCaptureLayerUiController::OnClose(CloseMode mode)
{
    if (const Ref<QRCaptureInnerButtonLayer> inner = innerButtonLayer.Lock())
        inner->CloseWithActionCommand(mode);
    if (const Ref<QRCaptureHideButtonLayer> hide = hideButtonLayer.Lock())
        hide->Close(mode);
    if (const Ref<QRDecoSelectLayer> list = decoSelectLayer.Lock())
        list->Close(mode);
}

// Only asks for the picture. The result comes back through QRCaptureLayer::OnCapture, the callback
// handed to QRDecoCaptureProxy.
void QRCaptureLayerUiController::OnClickCapture()
{
    proxy->RequestCapture();
    // Heard on every press, also when the picture may not be taken yet.
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetSoundHandler().PlaySystemSe(SeType::Shutter);
}

void QRCaptureLayerUiController::OnClickDecoButton()
{
    if (const Ref<QRDecoSelectLayer> list = decoSelectLayer.Lock())
        list->Show(true);
}

void QRCaptureLayerUiController::OnClickBack()
{
    // An open decoration list is only put away.
    if (const Ref<QRDecoSelectLayer> list = decoSelectLayer.Lock(); list && list->Visible()) {
        list->Hide();
        return;
    }
    AskBack().Forget();
}

// The strong reference keeps the handlers alive while the popup loads. Nothing is closed here; the
// answer arrives later in BackTopMenu, where true gives the composed picture up and false changes
// nothing.
Task<> QRCaptureLayerUiController::AskBack()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    const auto popup = co_await qr->GetLayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect("", Localize("撮影は完了していません<br>編集内容が破棄されますが<br>よろしいでしょうか？"),
                       Localize("破棄する"), Localize("撮影に戻る"),
                       {this, [this](bool selected) { BackTopMenu(selected); }});
}

void QRCaptureLayerUiController::BackTopMenu(bool isSelected)
{
    if (!isSelected)
        return;
    OnClose(CloseMode::Normal);
    // The card's main page with the kept picture; the capture screen closes with it.
    proxy->SetMain(true);
}

void QRCaptureLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

// Returns empty when a screen exists already, the decoration list failed, the opening threw, or
// another scene was requested meanwhile. The request count tells the last case: with 7 on entry
// and 8 after the download, no layer is added; if it turns 8 during Init, the finished layer is
// force-closed before returning.
Task<Ref<QRCaptureLayer>> QRCaptureLayer::Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy)
{
    ILayerHandler& layers = handlers->GetLayerHandler();
    if (layers.Exists(LayerType::Middle, SubLayerType::QRCaptureLayer))
        co_return nullptr;
    // The back key passes over the curtain to the card, which takes the player home: an editor that comes after that
    // would open over the island built anew, with nothing of the card under it.
    const ISceneHandler& scenes = handlers->GetSceneHandler();
    // Read before the first wait, so that a scene request made while the curtain is still fading
    // in counts too.
    const int asked = scenes.RequestCount();
    const auto curtain = co_await layers.AddLayerAsync<FadeLayer>(LayerType::Curtain, SubLayerType::Blackout);
    co_await curtain->FadeIn(CurtainSeconds);
    // Declared outside the try block so that the handler can close a layer that was added but
    // whose Init threw.
    Ref<QRCaptureLayer> layer;
    try {
        // Without the list there is nothing to compose with: the card stays as it rests, its failure told.
        std::optional<std::vector<QRDecoData>> decoDatas = co_await GetDecoDataList(handlers);
        if (decoDatas && scenes.RequestCount() == asked) {
            // The decorations' files are fetched before the layer is added, so the editor never
            // opens on items still being downloaded.
            const auto downloader = Make<QRDecoItemDownLoader>(handlers->GetAssetHandler(), layers);
            co_await downloader->DownloadStart(downloader->GetDownloadIsNeeded(*decoDatas));
            // Asked again because the download can take long enough for the player to leave.
            if (scenes.RequestCount() == asked) {
                layer = co_await layers.AddLayerAsync<QRCaptureLayer>(LayerType::Middle, SubLayerType::QRCaptureLayer);
                co_await layer->Init(handlers, proxy, std::move(*decoDatas));
                // The mediator stays at Preparing until this call, which keeps the shutter held
                // during Init. A layout reported as blocked in the meantime is not freed by it.
                layer->NotifyCompletedInitialize();
            }
        }
    } catch (const std::exception& error) {
        // A failed opening must not leave the player behind the curtain: the card stays as it rests.
        Log::Warning("The card's capture screen did not open: {0}", error.what());
        // C++ allows no co_await inside a handler, so the close is not waited for and the curtain
        // is lifted further down.
        if (layer)
            layer->Close(CloseMode::Force);
        proxy->SetMain(false);
        // Cleared so that the code below neither closes the layer a second time nor returns it to
        // the caller.
        layer = nullptr;
    }
    // Reached after success and failure alike, since the scene may have been asked for during any
    // of the waits above.
    if (scenes.RequestCount() != asked) {
        if (layer)
            layer->Close(CloseMode::Force);
        // The switch shares the curtain, and uncovers the screen when the next scene is ready.
        if (!scenes.IsLoading())
            co_await curtain->FadeOut(CurtainSeconds);
        co_return nullptr;
    }
    co_await curtain->FadeOut(CurtainSeconds);
    co_return layer;
}

// Keeps failure apart from having nothing: a failed load gives nullopt and stops Open, while a
// load without a list gives an empty vector, with which the screen still opens.
Task<std::optional<std::vector<QRDecoData>>> QRCaptureLayer::GetDecoDataList(Ref<IGetQRHandlers> handlers)
{
    const auto loader = Make<QRDecoDataLoader>(std::move(handlers));
    co_await loader->LoadAsync();
    if (loader->IsFailed())
        co_return std::nullopt;
    co_return loader->GetDecoDataList().value_or(std::vector<QRDecoData>{});
}

// The order matters. The layout supplies the handles QRDecoCaptureProxy is built from, that proxy
// must be set before the controller's Init calls SetEdit, and the list to hide exists only once
// that Init has finished.
Task<> QRCaptureLayer::Init(Ref<IGetQRHandlers> qrHandlers, Ref<QRCaptureProxy> captureProxy,
                            std::vector<QRDecoData> decorations)
{
    handlers = qrHandlers;
    decoDatas = std::move(decorations);
    proxy = std::move(captureProxy);
    const Ref<QRDecoLayoutLayer> layout = co_await QRDecoLayoutLayer::Open(qrHandlers, proxy, mediator);
    decoLayoutLayer = layout;
    // The screen owns this object, so it gets the screen back only as a weak reference; a strong
    // one would form a cycle that keeps both alive.
    decoCaptureProxy = Make<QRDecoCaptureProxy>(qrHandlers->GetLayerHandler(), layout->DecoSelectingReleaser(),
                                                layout->DecorationsVisibleOperator(), uiController, mediator,
                                                Weak<QRCaptureLayer>(this),
                                                QRDecoCaptureProxy::OnCaptureImage{this, &QRCaptureLayer::OnCapture});
    proxy->SetDecoCaptureProxy(decoCaptureProxy);
    decoLayoutProxy = layout->DecoLayoutProxy();
    co_await uiController->Init(qrHandlers, proxy, Weak<QRCaptureLayer>(this), decoDatas, decoLayoutProxy);
    // Must follow the controller's Init: before it, the weak reference copied here would still be
    // empty.
    layout->SetDecoSelectHider(uiController->DecoSelectHider());
}

Task<> QRCaptureLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    co_await AbstractSubLayer::OnOpen();
}

// The proxy is empty if the screen closes before Init has stored it. It is detached first, so that
// the longer-lived proxy does not keep the helper of a closing screen, and the base transition is
// awaited after the other layers have been told to close.
Task<> QRCaptureLayer::OnClose(CloseMode mode)
{
    if (proxy)
        proxy->SetDecoCaptureProxy(nullptr);
    if (const Ref<QRDecoLayoutLayer> layout = decoLayoutLayer.Lock())
        layout->Close(mode);
    uiController->OnClose(mode);
    co_await AbstractSubLayer::OnClose(mode);
}

void QRCaptureLayer::OnBack(BackReason /*reason*/)
{
    uiController->OnClickBack();
}

// A plain callback cannot wait, so the confirmation opens in a task of its own.
void QRCaptureLayer::OnCapture(Ref<Texture> texture)
{
    OpenConfirm(std::move(texture)).Forget();
}

// The layout proxy goes along because the stamps' layout is saved only when the player applies the
// picture.
Task<> QRCaptureLayer::OpenConfirm(Ref<Texture> texture)
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    co_await QRCaptureSaveConfirmLayer::Open(qr, proxy, decoLayoutProxy, std::move(texture));
}

} // namespace Verant::Pomlet
