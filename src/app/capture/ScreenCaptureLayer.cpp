#include "app/capture/ScreenCaptureLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/device/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ScreenCaptureLayer);

void ScreenCaptureLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(inputGuard);
}

Task<Ref<ScreenCaptureLayer>> ScreenCaptureLayer::Open(ILayerHandler& layers)
{
    return layers.AddLayerAsync<ScreenCaptureLayer>(LayerType::Front, SubLayerType::ParkScreenCaptureLayer);
}

Task<> ScreenCaptureLayer::OnOpen()
{
    SafeAreaExpansion(*this);
    SetBlockInput(false);
    co_await AbstractSubLayer::OnOpen();
}

void ScreenCaptureLayer::SetBlockInput(bool isBlock)
{
    inputGuard->SetRaycastTarget(isBlock);
}

void ScreenCaptureLayer::StartCapture(OnCaptureImage onCaptureImage)
{
    Capture(std::move(onCaptureImage)).Forget();
}

Task<> ScreenCaptureLayer::Capture(OnCaptureImage onCaptureImage)
{
    // Two captures asked for in one frame each get their picture; the guard stays up until the last is handed over.
    ++pendingCaptures;
    SetBlockInput(true);
    const ScopeGuard release([this] {
        if (--pendingCaptures == 0)
            SetBlockInput(false);
    });
    co_await EndOfFrame(Lifetime());
    Ref<Texture> picture = CaptureScreenShot();
    if (onCaptureImage)
        onCaptureImage(std::move(picture));
}

Vec2Int ScreenCaptureLayer::ScreenPixelSize()
{
    const Window* window = Window::Shown();
    if (window == nullptr)
        return {Screen::Width, Screen::Height};
    const Rect area = window->ScreenArea();
    return {static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
}

Ref<Texture> ScreenCaptureLayer::CaptureScreenShot()
{
    return CaptureScreen();
}

Ref<Texture> ScreenCaptureLayer::CaptureScreen()
{
    const Vec2Int size = ScreenPixelSize();
    const Ref<Texture> screenshot =
        Make<Texture>(Screen::Capture(static_cast<float>(size.y) / static_cast<float>(Screen::Height)));
    return ConvertNoneAlphaColor(*screenshot);
}

Ref<Texture> ScreenCaptureLayer::ConvertNoneAlphaColor(Texture& srcTexture)
{
    const Vec2Int size = ScreenPixelSize();
    // Rows of a picture count from the top, the screen's from the bottom: the block at the screen's origin is the
    // bottom rows of the source.
    Bitmap pixels = srcTexture.Read().Cropped(0, srcTexture.Height() - size.y, size.x, size.y);
    pixels.MakeOpaque();
    return Make<Texture>(std::move(pixels));
}

} // namespace Verant::Pomlet
