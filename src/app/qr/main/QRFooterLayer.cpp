/*
 * Runs the strip of buttons under the card. Three of them open another layer, while sharing
 * collects the tags and the saved picture and passes them to the share controller, whose answer
 * comes back through OnShared. The controller keeps the handlers weakly and locks them at each
 * use, so a tap after they are gone opens nothing.
 */
#include "app/qr/main/QRFooterLayer.h"

#include "app/core/device/NativeImageUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRCaptureProxy.h"
#include "app/qr/QRDataHolder.h"
#include "app/qr/capture/QRCaptureLayer.h"
#include "app/qr/read/QRReadLayer.h"
#include "app/qr/saveshare/QRSelectSavePopupLayer.h"
#include "app/qr/saveshare/QRShareTagLoader.h"
#include "app/ui/popup/ImageViewingLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRFooterUIController);
REGISTER_COMPONENT(QRFooterLayer);

void QRFooterUIController::Describe(Fields& fields)
{
    FIELDS(readButton, editButton, saveButton, shareButton, shareController);
}

void QRFooterUIController::Init(IGetQRHandlers& qrHandlers, Ref<QRCaptureProxy> captureProxy,
                                std::optional<std::string> links)
{
    handlers = &qrHandlers;
    proxy = std::move(captureProxy);
    dynamicLinks = std::move(links);
    // The share controller gets its layer handler before the share button can be tapped.
    shareController->Setup(qrHandlers.GetLayerHandler());
    readButton->OnClick(this, [this] { OnTapRead(); });
    editButton->OnClick(this, [this] { OnTapEdit(); });
    saveButton->OnClick(this, [this] { OnTapSave(); });
    shareButton->OnClick(this, [this] { OnTapShare().Forget(); });
}

void QRFooterUIController::OnTapRead()
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        QRReadLayer::Open(qr).Forget();
}

void QRFooterUIController::OnTapEdit()
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        QRCaptureLayer::Open(qr, proxy).Forget();
}

void QRFooterUIController::OnTapSave()
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        QRSelectSavePopupLayer::Open(qr).Forget();
}

Task<std::optional<std::string>> QRFooterUIController::GetTags()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return std::nullopt;
    const auto loader = Make<QRShareTagLoader>(qr);
    co_await loader->LoadAsync();
    // Having no tags at all is told apart from an empty list: the first gives nullopt and stops
    // the share, the second gives an empty string and lets it go on.
    if (!loader->GetHashTags())
        co_return std::nullopt;
    std::string result;
    // The tags "#a" and "#b" become "#a #b ", with the last space kept.
    for (const std::string& tag : *loader->GetHashTags())
        result += tag + " ";
    co_return result;
}

Task<> QRFooterUIController::OnTapShare()
{
    // A failed look-up of the tags has been told; nothing reaches the share sheet then.
    const std::optional<std::string> tags = co_await GetTags();
    if (!tags)
        co_return;
    // Kept in a member because OnShared is told only yes or no, and the popup needs the text.
    // Without a link the text starts with the line break.
    sharedText = dynamicLinks.value_or("") + "\n" + *tags;
    const auto picture = NativeImageUtils::GetSavedImagePath(QRDataHolder::Instance().GetSaveNameMyQRCode());
    // The share goes no further without a saved picture of the card.
    if (!picture)
        co_return;
    shareController->Share(sharedText, picture->string(), {this, &QRFooterUIController::OnShared});
}

void QRFooterUIController::OnShared(bool shared)
{
    if (!shared)
        TellNothingShared().Forget();
}

Task<> QRFooterUIController::TellNothingShared()
{
    // The locked reference keeps the handlers alive while the popup is awaited.
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        co_await ShareController::OpenShareUnavailablePopup(&qr->GetLayerHandler(), sharedText);
}

Task<Ref<QRFooterLayer>> QRFooterLayer::Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy,
                                             std::optional<std::string> dynamicLinks)
{
    const auto footer = co_await handlers->GetLayerHandler().AddLayerAsync<QRFooterLayer>(LayerType::Middle,
                                                                                          SubLayerType::QRFooterLayer);
    // The buttons have no handlers until this runs, after the layer has been added.
    footer->Init(*handlers, std::move(proxy), std::move(dynamicLinks));
    co_return footer;
}

void QRFooterLayer::Init(IGetQRHandlers& handlers, Ref<QRCaptureProxy> proxy, std::optional<std::string> dynamicLinks)
{
    uiController->Init(handlers, std::move(proxy), std::move(dynamicLinks));
}

void QRFooterLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<> QRFooterLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
