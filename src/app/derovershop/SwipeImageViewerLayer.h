#pragma once

#include "app/core/layer/AbstractSubLayer.h"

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

/// Pictures one at a time over the whole screen, with their words, page dots, the buttons either side and a flick to
/// turn them; the opener hears of each turn and of the close.
class SwipeImageViewerLayer final : public AbstractSubLayer {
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
    void OnMove(bool isNext);
    int Index() const { return model.Index(); }

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void ShowCurrent();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> prevButton;
    Ref<Q7Button> nextButton;
    Ref<Node> bg;
    Ref<Node> viewArea;
    Ref<Q7RawImage> image;
    Ref<Engine::Text> description;
    Ref<Engine::FlickGesture> gesture;
    Ref<Node> container;
    Ref<Engine::Toggle> indicatorBaseObject;
    float minDistance = 60;
    float flickTime = 0.5f;
    std::vector<Ref<Engine::Toggle>> indicators;
    SwipeImageViewerModel model{{""}, {}, 0};
    Callback<void(int)> onIndexChanged;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
