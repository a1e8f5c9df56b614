#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Graphic;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;

/// An invisible screen over everything that takes a picture of the finished frame on request. While a picture is on
/// its way it swallows every touch, and the picture it hands over is opaque and belongs to whoever receives it.
/// Photo mode keeps one open on `Front`; a screen that needs another cut of the frame derives from it, opens
/// it under its own type (`AddLayerAsync<Derived>(LayerType::Front, ...)`) and overrides `CaptureScreenShot`.
class ScreenCaptureLayer : public AbstractSubLayer {
public:
    using OnCaptureImage = Callback<void(Ref<Texture>)>;

    /// The open one, brought to the front, or a new one.
    static Task<Ref<ScreenCaptureLayer>> Open(ILayerHandler& layers);

    /// Takes the picture at the end of this frame and hands it to `onCaptureImage`, which may be empty. Returns at
    /// once.
    void StartCapture(OnCaptureImage onCaptureImage);
    /// Whether a picture is on its way.
    bool IsCapturing() const { return pendingCaptures > 0; }

    /// The whole screen as it stands now, in the window's pixels, made opaque: what a photo is.
    static Ref<Texture> CaptureScreen();
    /// The screen's size in the window's pixels.
    static Vec2Int ScreenPixelSize();

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;

    /// The picture to hand over: by default the whole screen in the window's pixels, made opaque.
    virtual Ref<Texture> CaptureScreenShot();
    /// A copy of the screen-sized block at the source's bottom left in which every pixel is opaque, colours kept.
    static Ref<Texture> ConvertNoneAlphaColor(Texture& srcTexture);

private:
    void SetBlockInput(bool isBlock);
    Task<> Capture(OnCaptureImage onCaptureImage);

    Ref<Graphic> inputGuard;
    int pendingCaptures = 0;
};

} // namespace Verant::Pomlet
