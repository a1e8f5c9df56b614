#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class IGetQRHandlers;
class QRCaptureProxy;
class QRFooterLayer;
class QRHeaderLayer;
class QRMainUIController;
class QRPotProxy;
class QRScreenCaptureLayer;
struct QRCodeTextureHolder;

/// The profile card's main screen: the card with its header and footer over the live island. It opens the card's
/// other layers and takes the card picture; the back key leaves the card for the island.
class QRMainLayer : public AbstractSubLayer {
public:
    using OnCaptureImage = Callback<void(Ref<Texture>)>;

    /// Opens the card with its header, footer and capture layer, and takes a first picture when none is kept.
    static Task<Ref<QRMainLayer>> Open(Ref<IGetQRHandlers> handlers, Ref<QRPotProxy> proxy,
                                       std::optional<std::string> dynamicLinks);

    void SetVisibleHeader(bool isShow);
    void SetVisibleFooter(bool isShow);
    /// The touch effect's canvas, where there is one.
    void SetVisibleEffect(bool isShow);
    /// A new card picture, of the island through the card's window, handed to `onCapture` once it is taken.
    void RequestCapture(OnCaptureImage onCapture);
    /// Whether the main screen, the header and the footer all take touches.
    bool IsOpened() const;

    QRMainUIController& UiController() const { return *uiController; }
    const Ref<QRCaptureProxy>& CaptureProxy() const { return captureProxy; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    void OnDestroy() override;

private:
    Task<> Init(Ref<IGetQRHandlers> handlers, Ref<QRPotProxy> proxy, Ref<Texture> qrCode, Ref<Texture> profileCard,
                std::optional<std::string> dynamicLinks);
    Task<> OpenSubLayers(std::optional<std::string> dynamicLinks);
    Task<> WaitOpen();
    void OnCapture(Ref<Texture> texture);
    void SaveProfileTemporary(Ref<Texture> texture);
    /// Hides, for the picture, the canvases that stand over the card: the touch effect, the curtains and the popups
    /// of the system, such as an error told as the card opened. Showing brings back those that were shown.
    void SetVisibleOverCard(bool isShow);

    Ref<QRMainUIController> uiController;
    Weak<IGetQRHandlers> handlers;
    Ref<QRPotProxy> proxy;
    Ref<QRCaptureProxy> captureProxy;
    Weak<QRHeaderLayer> header;
    Weak<QRFooterLayer> footer;
    Weak<QRScreenCaptureLayer> screenCaptureLayer;
    OnCaptureImage onCapture;
    /// The canvases over the card that the picture hid, to be shown again.
    std::vector<Ref<RectTransform>> hiddenOverCard;
};

} // namespace Verant::Pomlet
