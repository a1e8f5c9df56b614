#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "luckyjumbo/luckyjumbo.pb.h"

namespace Engine {
class Camera;
class RawImage;
class RenderTexture;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IGetLuckyJumboHandlers;
class ILuckyJumboGestureCreatureController;
class LuckyJumboCreatureGestureLayer;
class LuckyJumboSampleGestureController;
class Q7Button;
class Q7RawImage;

/// A help page of the prizes: a title, a text and a picture, over which the sample creatures walk live, filmed by
/// the scene's creature camera into a texture of the screen's size, and can be picked up and dragged.
class LuckyJumboPrizeSampleLayer final : public AbstractSubLayer {
public:
    LuckyJumboPrizeSampleLayer();
    ~LuckyJumboPrizeSampleLayer() override;

    /// Interface units per screen pixel.
    float GetScaleFactor() const;
    /// The background picture's rectangle on the screen, in which the samples stand.
    Rect ImageRect() const;
    /// Fills the page and starts the live view; `onClose` runs first when the screen closes.
    void Init(const ::luckyjumbo::HelpInfo& help, IGetLuckyJumboHandlers& handlers,
              ILuckyJumboGestureCreatureController& creatureController, const Ref<Camera>& creatureCamera,
              Callback<> onClose);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Task<> OpenGestureLayer(Weak<ILuckyJumboGestureCreatureController> creatureController);
    void ReleaseTexture();

    Ref<Q7Button> closeButton;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Q7RawImage> bgImage;
    Ref<RawImage> creatureImage;
    Ref<Node> gestureParent;
    Ref<LuckyJumboSampleGestureController> gestureController;
    Weak<LuckyJumboCreatureGestureLayer> gestureLayer;
    Ref<Camera> creatureCamera;
    Weak<IGetLuckyJumboHandlers> handlers;
    Ref<RenderTexture> texture;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
