#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <memory>
#include <string>

namespace master {
class GachaPopupMaster;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;
class Q7RawImage;

/// What the announcement's parts tell the popup.
class IImageAnnouncePopup {
public:
    virtual void OnClickFooterButton() = 0;
    virtual void OnClickCloseButton() = 0;

protected:
    ~IImageAnnouncePopup() = default;
};

/// Who follows the announcement's link: the shop scene.
class IImagePopupActionSettable {
public:
    virtual void OnClickFooterButton(const std::string& scheme) = 0;

protected:
    ~IImagePopupActionSettable() = default;
};

/// The parts of the announcement: its title, an optional header line, the picture at its own proportions and the
/// footer button.
class ImageAnnouncePopupUiController : public UiComponent {
public:
    void Setup(const ::master::GachaPopupMaster& master, IImageAnnouncePopup& popup);
    /// Width over height of the picture's frame: the template's until a picture has come.
    float PictureRatio() const { return ratio; }
    void Describe(Fields& fields) override;

private:
    void Fit();

    Ref<Text> titleText;
    Ref<Text> headerText;
    Ref<Text> buttonText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> footerButton;
    Ref<Q7RawImage> mainImage;
    Ref<RectTransform> imageRectTransform;
    float ratio = 2;
    IImageAnnouncePopup* popup = nullptr;
};

/// The picture popup that the shop shows once for each announcement of the gacha popup table as the player comes in.
/// Its button follows the announcement's link through the shop scene.
class ImageAnnouncePopupLayer final : public AbstractSubLayer, public IImageAnnouncePopup {
public:
    static Task<Ref<ImageAnnouncePopupLayer>> OpenLayer(Ref<ILayerHandler> layers);

    /// `settable` must outlive the popup; the shop scene, which opens it, does.
    void Setup(const ::master::GachaPopupMaster& master, IImagePopupActionSettable& settable);
    void OnClickFooterButton() override;
    void OnClickCloseButton() override;

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<ImageAnnouncePopupUiController> uiController;
    IImagePopupActionSettable* settable = nullptr;
    std::string link;
};

} // namespace Verant::Pomlet
