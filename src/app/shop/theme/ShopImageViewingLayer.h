#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/popup/PictureZoom.h"

#include <string>
#include <vector>

namespace Engine {
class TapGesture;
class Text;
class Toggle;
class ToggleGroup;
class TransformGesture;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// The large pictures behind a theme's banners, a page at a time with its description, page dots and arrows. Two
/// fingers or the wheel zoom the picture, a drag moves it within the frame, and a tap puts it back. It tells its
/// opener of every page it turns to and of its closing.
class ShopImageViewingLayer : public AbstractSubLayer {
public:
    /// Starts on page `index`; the pictures come a moment later.
    void Setup(int index, Callback<> onClose, std::vector<std::string> urls, std::vector<std::string> descriptions);
    /// `changePanel` hears the index of each page turned to.
    void SetDelegate(Callback<void(int)> changePanel);

    int CurrentPanelNumber() const { return currentPanelNumber; }
    float Zoom() const { return zoom.scale.Value(); }
    /// Turns a page as the arrows do.
    void GoPrevious();
    void GoNext();

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnEnable() override;
    void OnDisable() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Task<> ShowFirstPage();
    Task<> ChangeImage(int page);
    bool PictureGone() const;
    void SetImage(const std::string& url);
    void Fit();
    void Change(bool isOn);
    void MovePicture(Vec3 pan);
    void Step(int direction);

    Ref<RectTransform> bg;
    Ref<RectTransform> footer;
    Ref<RectTransform> imageBg;
    Ref<Q7RawImage> image;
    Ref<Text> description;
    Ref<RectTransform> descriptionArea;
    Ref<Q7Button> closeButton;
    Ref<TapGesture> tapGesture;
    Ref<TransformGesture> transformGesture;
    Ref<Q7Button> leftButton;
    Ref<Q7Button> rightButton;
    Ref<Toggle> dot;
    Ref<Node> toggleRect;

    std::vector<std::string> urlLists;
    std::vector<std::string> descriptionList;
    int currentPanelNumber = 0;
    std::vector<Ref<Toggle>> toggleList;
    float imageBaseScale = 1;
    Vec2 screenScale{1};
    PictureZoom zoom;
    Vec2 imageInitialPosition{};
    Callback<> onClose;
    Callback<void(int)> changePanel;
};

} // namespace Verant::Pomlet
