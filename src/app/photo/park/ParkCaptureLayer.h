#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class ParkPhotoHandler;
class Q7Button;

/// The park's camera: a shutter and the way back, over the room whose interface has given way. While it is open,
/// taps on the room reach nothing.
class ParkCaptureLayer final : public AbstractSubLayer {
public:
    /// Opens it over the room, hides the room's interface and holds the handler for as long as it is open.
    static Task<Ref<ParkCaptureLayer>> Open(Ref<ParkPhotoHandler> handlers);
    /// Whether the park's camera is open, so that the room takes no taps.
    static bool IsPhotoMode();

    void SetActiveContents(bool active);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void Init(Ref<ParkPhotoHandler> handlers);
    void OnShutter();
    void OnCaptured(Ref<Texture> picture);
    void Leave();

    Ref<Node> contents;
    Ref<RectTransform> shadowRect;
    Ref<Q7Button> captureButton;
    Ref<Q7Button> backButton;

    Ref<ParkPhotoHandler> handlers;
};

} // namespace Verant::Pomlet
