/*
 * Opens the profile card and takes its picture. Open gathers the kept pictures, adds the main
 * layer, lets Init open the header, footer and capture layers, and waits until the screen takes
 * touches before it asks for a first picture. A capture runs from RequestCapture, which clears the
 * view, through the capture layer to OnCapture, which restores the view and calls the stored
 * callback. The other layers are held weakly, so each use locks them first and does nothing when
 * they are gone.
 */
#include "app/qr/main/QRMainLayer.h"

#include "app/assets/AssetHandler.h"
#include "app/core/device/NativeImageUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRCaptureProxy.h"
#include "app/qr/QRDataHolder.h"
#include "app/qr/QRPotProxy.h"
#include "app/qr/main/QRFooterLayer.h"
#include "app/qr/main/QRHeaderLayer.h"
#include "app/qr/main/QRMainUIController.h"
#include "app/qr/main/QRScreenCaptureLayer.h"
#include "app/qr/saveshare/QRCodeGenerator.h"
#include "engine/async/Wait.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRMainLayer);

namespace {

/// Whether the card picture of that name is only the one kept for now, in the temporary folder.
bool IsProvisional(const std::string& cardName)
{
    // SaveProfileTemporary saves with the same temporary flag that the second path is asked for
    // with, so equal paths mean that the picture found is one of those.
    return NativeImageUtils::GetSavedImagePath(cardName) == NativeImageUtils::GetPath(cardName, true);
}

} // namespace

void QRMainLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<Ref<QRMainLayer>> QRMainLayer::Open(Ref<IGetQRHandlers> handlers, Ref<QRPotProxy> proxy,
                                         std::optional<std::string> dynamicLinks)
{
    const QRDataHolder& data = QRDataHolder::Instance();
    // Asked before the pictures are fetched, since fetching can make the code: afterwards a code
    // made just now could not be told from one kept earlier.
    const bool codeWasKept = NativeImageUtils::IsExistImages(data.GetSaveNameQROnly());
    QRCodeTextureHolder pictures =
        co_await QRCodeTextureHolder::Get(data.GetSaveNameQROnly(), data.GetSaveNameMyQRCode(), dynamicLinks);
    // A picture kept only for now was taken at an opening that had no code, since the code is made before it: once
    // the code is there, the picture is taken again with it.
    if (pictures.ProfileCard && pictures.QRCode && !codeWasKept && IsProvisional(data.GetSaveNameMyQRCode()))
        pictures.ProfileCard = nullptr;
    const auto main =
        co_await handlers->GetLayerHandler().AddLayerAsync<QRMainLayer>(LayerType::Middle, SubLayerType::QRMainLayer);
    // The card picture is passed without a move, because the test after the wait still reads it.
    co_await main->Init(handlers, std::move(proxy), pictures.QRCode, pictures.ProfileCard, std::move(dynamicLinks));
    // Keeps the capture from starting while the main screen, header or footer is still opening.
    co_await main->WaitOpen();
    if (!pictures.ProfileCard) {
        // The first visit has no card yet: the island as it is, under the default frame, makes a provisional one.
        main->RequestCapture({main.Get(), &QRMainLayer::SaveProfileTemporary});
        co_await NextFrame(main->Lifetime());
    }
    co_return main;
}

Task<> QRMainLayer::Init(Ref<IGetQRHandlers> qrHandlers, Ref<QRPotProxy> potProxy, Ref<Texture> qrCode,
                         Ref<Texture> profileCard, std::optional<std::string> dynamicLinks)
{
    handlers = qrHandlers;
    proxy = std::move(potProxy);
    // Both members above must be set by now: OpenSubLayers locks the handlers and gives the proxy
    // to the capture proxy.
    co_await OpenSubLayers(std::move(dynamicLinks));
    uiController->Init({.HomName = proxy->HomName(), .Mycode = proxy->Mycode(), .QRImage = std::move(qrCode)},
                       qrHandlers->GetAssetHandler());
    if (profileCard) {
        uiController->SetProfile(std::move(profileCard));
    } else {
        // The frame is loaded while the model still hides the player's data, so it arrives
        // inactive; SetCapture then turns it on.
        co_await uiController->SetDefaultFrame();
        uiController->SetCapture();
    }
}

Task<> QRMainLayer::OpenSubLayers(std::optional<std::string> dynamicLinks)
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    const Ref<QRHeaderLayer> opened = co_await QRHeaderLayer::Open(qr);
    header = opened;
    // Made between the two layers because it needs the header and the footer needs it. It gets
    // this layer as a weak reference, since this layer owns it and a strong one would keep both
    // alive.
    captureProxy = Make<QRCaptureProxy>(proxy, Weak<QRMainLayer>(this), opened, uiController);
    footer = co_await QRFooterLayer::Open(qr, captureProxy, std::move(dynamicLinks));
    screenCaptureLayer = co_await QRScreenCaptureLayer::Open(qr);
}

Task<> QRMainLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    co_await AbstractSubLayer::OnOpen();
}

bool QRMainLayer::IsOpened() const
{
    const Ref<QRHeaderLayer> openHeader = header.Lock();
    const Ref<QRFooterLayer> openFooter = footer.Lock();
    // The capture layer has no part in this. A header or footer that is not there yet, or is
    // already gone, counts as not open.
    return Interactable() && openHeader && openHeader->Interactable() && openFooter && openFooter->Interactable();
}

Task<> QRMainLayer::WaitOpen()
{
    // Ends with the screen: a card closed while it opens stops waiting.
    while (!IsOpened())
        co_await NextFrame(Lifetime());
}

void QRMainLayer::SetVisibleHeader(bool isShow)
{
    if (const Ref<QRHeaderLayer> shown = header.Lock())
        shown->Show(isShow);
}

void QRMainLayer::SetVisibleFooter(bool isShow)
{
    if (const Ref<QRFooterLayer> shown = footer.Lock())
        shown->Show(isShow);
}

void QRMainLayer::SetVisibleEffect(bool isShow)
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (const Ref<RectTransform> effects =
            qr ? qr->GetLayerHandler().GetLayerCanvasTransform(LayerType::Effect) : nullptr)
        effects->GetNode().SetActive(isShow);
}

void QRMainLayer::SetVisibleOverCard(bool isShow)
{
    if (isShow) {
        // Shows just what the hiding step listed. If the curtain canvas was already inactive and
        // the other two were active, two canvases come back and the curtain stays as it was.
        for (const Ref<RectTransform>& canvas : hiddenOverCard)
            canvas->GetNode().SetActive(true);
        // With the list emptied, a second call to show changes nothing, which lets OnDestroy call
        // it whether or not a capture is running.
        hiddenOverCard.clear();
        return;
    }
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        return;
    // Canvases already inactive are not listed, so hiding twice in a row adds no duplicates.
    for (const LayerType over : {LayerType::Curtain, LayerType::System, LayerType::Effect})
        if (const Ref<RectTransform> canvas = qr->GetLayerHandler().GetLayerCanvasTransform(over);
            canvas && canvas->GetNode().IsActiveSelf()) {
            canvas->GetNode().SetActive(false);
            hiddenOverCard.push_back(canvas);
        }
}

void QRMainLayer::RequestCapture(OnCaptureImage onCaptureImage)
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    const Ref<QRScreenCaptureLayer> capture = screenCaptureLayer.Lock();
    // A request dropped here never reaches its callback, and the callback stored earlier stays.
    if (!qr || !capture)
        return;
    // There is one slot: a later request replaces the callback of an earlier one.
    onCapture = std::move(onCaptureImage);
    // Nothing that floats over the card may end up in its picture.
    ILayerHandler& layers = qr->GetLayerHandler();
    layers
        .RemoveLayerAsync(LayerType::Front,
                          {SubLayerType::Toast, SubLayerType::ToastImage, SubLayerType::QuestToastLayer})
        .Forget();
    layers.RemoveAllToasts();
    SetVisibleOverCard(false);
    // Takes the previous picture off the card, so that the capture sees the live island and not
    // the old picture.
    uiController->SetCapture();
    capture->StartCapture({this, &QRMainLayer::OnCapture});
}

void QRMainLayer::OnCapture(Ref<Texture> texture)
{
    // The texture can be null when no picture could be made. The card then shows the last picture
    // it had, the canvases still come back, and the callback receives the null.
    uiController->SetProfile(texture);
    // Done before the callback, so that whatever it opens on those canvases can be seen.
    SetVisibleOverCard(true);
    if (onCapture)
        onCapture(std::move(texture));
}

void QRMainLayer::SaveProfileTemporary(Ref<Texture> texture)
{
    // A capture that gave no picture leaves the kept file untouched.
    if (texture)
        NativeImageUtils::SaveImage(QRDataHolder::Instance().GetSaveNameMyQRCode(), *texture, true);
}

void QRMainLayer::OnBack(BackReason)
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetSceneHandler().LoadScene(SceneType::Pot);
}

void QRMainLayer::OnDestroy()
{
    // A card closed while its picture is taken leaves nothing of the game hidden.
    SetVisibleOverCard(true);
    // The shared data holder lasts no longer than the main screen.
    QRDataHolder::DisposeInstance();
    AbstractSubLayer::OnDestroy();
}

} // namespace Verant::Pomlet
