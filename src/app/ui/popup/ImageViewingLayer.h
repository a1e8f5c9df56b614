#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/popup/PictureZoom.h"

namespace Engine {
class TapGesture;
class Text;
class TransformGesture;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;
class Q7RawImage;

/// A picture over the whole screen, with a title and a description below it. Two fingers or the wheel zoom it, a drag
/// moves it, and a tap puts it back.
class ImageViewingLayer : public AbstractSubLayer {
public:
    /// An empty title keeps the template's. Without title and description there is no footer.
    void Setup(const std::string& titleText, const std::string& descriptionText, const std::string& imageUrl,
               Callback<> onCloseCallback = {});
    void Setup(const std::string& descriptionText, const std::string& imageUrl, Callback<> onCloseCallback = {});

    float Zoom() const { return zoom.scale.Value(); }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnEnable() override;
    void OnDisable() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }

private:
    void Fit();

    Ref<RectTransform> bg;
    Ref<RectTransform> footer;
    Ref<RectTransform> imageBg;
    Ref<Q7RawImage> image;
    Ref<Text> title;
    Ref<Text> description;
    Ref<Q7Button> closeButton;
    Ref<TapGesture> tapGesture;
    Ref<TransformGesture> transformGesture;

    float imageBaseScale = 1;
    Vec2 screenScale{1};
    PictureZoom zoom;
    Callback<> onClose;
    Vec2 imageInitialPosition{};
};

/// Shares a saved picture with a text through the device, asking for the photo permission first, and offers the
/// settings when the player has refused it for good.
class ShareController : public Component {
public:
    void Setup(ILayerHandler& layers) { layerHandler = &layers; }
    /// `imagePath` is where the picture was saved. `onShared` hears whether the device took it, once it has been tried.
    void Share(std::string shareText, std::string imagePath, Callback<void(bool)> onShared = {});
    /// "success", "failure" or "opensettings".
    void OnSharePermission(const std::string& answer);
    static Task<> OpenCameraRollPermissionSettingsPopup(Ref<ILayerHandler> layers);
    static Task<> OpenNoSettingsPopup(Ref<ILayerHandler> layers);
    /// Where nothing on the device takes a share, as on a desktop: says what would have been shared.
    static Task<> OpenShareUnavailablePopup(Ref<ILayerHandler> layers, std::string text);

private:
    Task<> RequestPermission();
    void ShareNow() const;

    Weak<ILayerHandler> layerHandler;
    std::string text;
    std::string imageFileName;
    Callback<void(bool)> onSharedAction;
};

} // namespace Verant::Pomlet
