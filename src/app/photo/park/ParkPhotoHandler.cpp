/*
 * Runs one park photo from opening the screens to handing over the picture. Open brings up the
 * capture screen first and then the overlay that takes the shot; a request clears toasts and
 * effects off the screen, and Capture passes the job to the overlay. Success and failure both end
 * in Captured, which undoes the clearing before the receiver gets the picture, or null if there
 * was none.
 */
#include "app/photo/park/ParkPhotoHandler.h"

#include "app/capture/ScreenCaptureLayer.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/IParkUIOperator.h"
#include "app/photo/park/ParkCaptureLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

ParkPhotoHandler::ParkPhotoHandler(IAppHandlers& handlers, ISoundHandler& sound, AssetHandler& assets, Object& owner,
                                   Park::IParkUIOperator& ui)
    : AbstractHandler(handlers), soundHandler(&sound), assetHandler(&assets), room(&owner), parkUIOperator(&ui)
{}

void ParkPhotoHandler::ShowParkInterface(bool shown)
{
    // parkUIOperator is a raw pointer that dies with the room, so this check has to come before
    // either call.
    if (!room)
        return;
    if (shown)
        parkUIOperator->Show(true);
    else
        parkUIOperator->Hide(true);
}

void ParkPhotoHandler::OpenParkPhotoLayer()
{
    Open().Forget();
}

Task<> ParkPhotoHandler::Open()
{
    co_await ParkCaptureLayer::Open(this);
    // The flag stands only until this coroutine ends, so Capture stops waiting even if no overlay
    // came.
    const auto busy = RaiseFlag(openingOverlay);
    captureLayer = co_await ScreenCaptureLayer::Open(LayerHandler());
}

void ParkPhotoHandler::RequestCapture(Callback<void(Ref<Texture>)> captured)
{
    onCapture = std::move(captured);
    newsHeldBack = LayerHandler().HoldBackNews();
    LayerHandler()
        .ForceRemoveLayerAsync(LayerType::Front,
                               {SubLayerType::Toast, SubLayerType::ToastImage, SubLayerType::QuestToastLayer})
        .Forget();
    LayerHandler().RemoveAllToasts();
    // Effects go off only for the shot; a path that skipped Captured would leave them off and the
    // news held back.
    if (const Ref<RectTransform> effects = LayerHandler().GetLayerCanvasTransform(LayerType::Effect))
        effects->GetNode().SetActive(false);
    Capture().Forget();
}

Task<> ParkPhotoHandler::Capture()
{
    // A shot that comes before the overlay has opened waits for it; the capture screen has already gone by then.
    while (!captureLayer && openingOverlay)
        co_await NextFrame(Lifetime());
    const Ref<ScreenCaptureLayer> overlay = captureLayer.Lock();
    if (!overlay) {
        // No picture: the capture screen comes back as it was.
        Captured(nullptr);
        co_return;
    }
    overlay->StartCapture({this, [this](Ref<Texture> picture) { Captured(std::move(picture)); }});
}

void ParkPhotoHandler::Captured(Ref<Texture> picture)
{
    if (const Ref<RectTransform> effects = LayerHandler().GetLayerCanvasTransform(LayerType::Effect))
        effects->GetNode().SetActive(true);
    newsHeldBack.Release();
    if (onCapture)
        onCapture(std::move(picture));
}

} // namespace Verant::Pomlet
