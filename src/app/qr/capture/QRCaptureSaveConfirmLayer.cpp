/*
 * Shows the picture just taken for confirmation and carries out the answer. Applying saves the
 * decoration layout and the image on the device, tells the server, and then returns to the card's
 * main page behind a curtain. Cancelling asks once more and goes back to editing with nothing
 * saved. The applying flag is set once and stays set, so a layer applies at most once.
 */
#include "app/qr/capture/QRCaptureSaveConfirmLayer.h"

#include "app/core/UserPrefs.h"
#include "app/core/device/NativeImageUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRCaptureProxy.h"
#include "app/qr/QRDataHolder.h"
#include "app/qr/deco/QRDecoLayoutLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "myprofilecard/myprofilecard.client.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRCaptureSaveConfirmLayer);

namespace {
constexpr float SaveCurtainSeconds = 0.25F;
// Held under the full curtain between its two fades, so the return takes at least 250 + 500 + 250
// = 1000 milliseconds.
constexpr std::int64_t BackMainMilliseconds = 500;
} // namespace

void QRCaptureSaveConfirmLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(applyButton, cancelButton);
}

// Init runs only once the layer has been added; until then its buttons have no handlers and it
// holds no picture.
Task<Ref<QRCaptureSaveConfirmLayer>> QRCaptureSaveConfirmLayer::Open(Ref<IGetQRHandlers> handlers,
                                                                     Ref<QRCaptureProxy> proxy,
                                                                     Ref<QRDecoLayoutProxy> decoLayoutProxy,
                                                                     Ref<Texture> texture)
{
    const auto layer = co_await handlers->GetLayerHandler().AddLayerAsync<QRCaptureSaveConfirmLayer>(
        LayerType::Middle, SubLayerType::QRCaptureConfirmLayer);
    layer->Init(handlers, std::move(proxy), std::move(decoLayoutProxy), std::move(texture));
    co_return layer;
}

void QRCaptureSaveConfirmLayer::Init(Ref<IGetQRHandlers> qrHandlers, Ref<QRCaptureProxy> captureProxy,
                                     Ref<QRDecoLayoutProxy> layoutProxy, Ref<Texture> picture)
{
    handlers = qrHandlers;
    proxy = std::move(captureProxy);
    decoLayoutProxy = std::move(layoutProxy);
    texture = std::move(picture);
    proxy->SetCaptureSaveConfirm();
    applyButton->OnClick(this, [this] { OnClickApply().Forget(); });
    cancelButton->OnClick(this, [this] { OnClickCancel().Forget(); });
}

Task<> QRCaptureSaveConfirmLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    co_await AbstractSubLayer::OnOpen();
}

// Swallows the back key while an apply runs, so that no cancel question can appear over a picture
// that is already being saved.
void QRCaptureSaveConfirmLayer::OnBack(BackReason /*reason*/)
{
    if (!applying)
        OnClickCancel().Forget();
}

// Does nothing without a picture. The flag is raised before the first wait, so a second press
// during the server call ends at the guard. The call's result is not looked at, so a refused call
// goes on to BackMain just like an accepted one.
Task<> QRCaptureSaveConfirmLayer::OnClickApply()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr || !texture || applying)
        co_return;
    applying = true;
    UserEventTracker::TrackEvent(UserEvent::Myprofilecard_introduction);
    if (decoLayoutProxy)
        decoLayoutProxy->SaveDecoLayout();
    // Kept before the server hears of it, so that a lost connection loses nothing: the card is the device's.
    NativeImageUtils::SaveImage(QRDataHolder::Instance().GetSaveNameMyQRCode(), *texture, false);
    // A refusal has been told by the call itself; the card is applied on this device all the same.
    co_await qr->GetNetworkHandler().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::myprofilecard::MyProfileCardClient(invoker).ApplyCard(::common::Empty()); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    co_await BackMain();
}

// The curtain lies on Front, above this layer on Middle, and is fully drawn before the page
// changes. This layer has no closing transition, so the change would otherwise show as a jump.
Task<> QRCaptureSaveConfirmLayer::BackMain()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    ILayerHandler& layers = qr->GetLayerHandler();
    const auto curtain = co_await layers.AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
    co_await curtain->FadeIn(SaveCurtainSeconds);
    layers.AddToast(Localize("プロフィールカードに<br>設定しました"));
    {
        const auto loading = co_await layers.HoldLoading(LoadingType::Normal);
        co_await DelayMilliseconds(BackMainMilliseconds, Lifetime());
        proxy->SetMain(false);
        // Not waited for. After this line the task uses only its local curtain and no member of
        // the closing layer.
        Close();
    }
    co_await curtain->FadeOut(SaveCurtainSeconds);
}

// Opens only the question; this layer and its picture stay until the answer comes.
Task<> QRCaptureSaveConfirmLayer::OnClickCancel()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    const auto popup = co_await qr->GetLayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(Localize("撮影したアイランドを<br>マイプロフィールカードに設定せず<br>戻りますか？"),
                       {this, [this](bool selected) { OnSelectConfirmCancel(selected); }});
}

// True means going back without applying: the layer closes first, then the proxy returns to
// editing. False leaves the confirmation as it was, and the picture can still be applied.
void QRCaptureSaveConfirmLayer::OnSelectConfirmCancel(bool selected)
{
    if (!selected)
        return;
    Close();
    proxy->SetEdit();
}

} // namespace Verant::Pomlet
