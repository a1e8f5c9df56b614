#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ILayerVisible.h"

#include <string>
#include <vector>

namespace Engine {
class FlickGesture;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;
class Q7RawImage;

/// Turns the viewer one picture on, or one back.
class ISwipeImageViewerIndexMoveHandler {
public:
    virtual void OnMove(bool isNext) = 0;

protected:
    ~ISwipeImageViewerIndexMoveHandler() = default;
};

/// Which picture of a list is shown; the list goes round at both ends.
class SwipeImageViewerModel {
public:
    SwipeImageViewerModel(std::vector<std::string> imageUrls, std::vector<std::string> descriptions, int index);

    int Index() const { return index; }
    int Count() const { return static_cast<int>(imageUrls.size()); }
    const std::string& CurrentImageUrl() const { return imageUrls[index]; }
    /// Empty for a picture without words.
    std::string CurrentDescription() const;
    void MoveTo(bool isNext);

private:
    std::vector<std::string> imageUrls;
    std::vector<std::string> descriptions;
    int index = 0;
};

/// The viewer's buttons, its dark ground and the area the pictures fill.
class SwipeImageViewerUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// The cross closes the viewer; the buttons either side turn it.
    void Init(Weak<ILayerVisible> viewer, Weak<ISwipeImageViewerIndexMoveHandler> mover);
    Node& Bg() const { return *bg; }
    Node& ViewArea() const { return *viewArea; }

private:
    void Move(bool isNext) const;

    Ref<Q7Button> closeButton;
    Ref<Q7Button> prevButton;
    Ref<Q7Button> nextButton;
    Ref<Node> bg;
    Ref<Node> viewArea;
    Weak<ILayerVisible> viewer;
    Weak<ISwipeImageViewerIndexMoveHandler> mover;
};

/// One picture with its words: the words at once, the picture once it has come, as wide as the view.
class SwipeImageViewerImageView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetImage(const std::string& url, const std::string& text);

private:
    void FitWidth();

    Ref<Q7RawImage> image;
    Ref<Node> viewArea;
    Ref<Engine::Text> description;
};

/// A flick across the picture turns the viewer: to the left on, to the right back.
class SwipeImageViewerGestureController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<ISwipeImageViewerIndexMoveHandler> mover);

private:
    Ref<Engine::FlickGesture> gesture;
    /// In pixels, as the gesture reckons.
    float minDistance = 60;
    float flickTime = 0.5f;
    Weak<ISwipeImageViewerIndexMoveHandler> mover;
};

/// The page dots, one a picture, made from a template dot, the shown one lit.
class SwipeImageViewerIndicatorController : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// Makes `count` dots and lights the one at `index`; the dots are there when it returns.
    virtual void Init(int count, int index);
    /// Lights exactly that dot.
    void SetIndex(int index);

protected:
    Ref<Engine::Toggle> Create();
    const std::vector<Ref<Engine::Toggle>>& Indicators() const { return indicators; }

private:
    Task<> RebuildLayoutNextFrame();

    Ref<Engine::Toggle> indicatorBaseObject;
    Ref<Node> container;
    std::vector<Ref<Engine::Toggle>> indicators;
};

/// Pictures one at a time over the whole screen, with their words, page dots, the buttons either side and a flick to
/// turn them; the opener hears of each turn and of the close.
class SwipeImageViewerLayer final : public AbstractSubLayer,
                                    public ILayerVisible,
                                    public ISwipeImageViewerIndexMoveHandler {
public:
    struct Arguments {
        std::vector<std::string> imageUrls;
        std::vector<std::string> descriptions;
        int index = 0;
        Callback<void(int)> onIndexChanged;
        Callback<> onClose;
        LayerType layerType = LayerType::Middle;
    };

    void Describe(Fields& fields) override;
    static Task<Ref<SwipeImageViewerLayer>> Open(Ref<ILayerHandler> layers, Arguments arguments);
    void Init(Arguments arguments);
    void OnMove(bool isNext) override;
    void CloseLayer() override { Close(); }
    int Index() const { return model.Index(); }

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void ShowCurrent();

    Ref<SwipeImageViewerUIController> uiController;
    Ref<SwipeImageViewerImageView> imageView;
    Ref<SwipeImageViewerGestureController> gestureController;
    Ref<SwipeImageViewerIndicatorController> indicatorController;
    SwipeImageViewerModel model{{""}, {}, 0};
    Callback<void(int)> onIndexChanged;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
