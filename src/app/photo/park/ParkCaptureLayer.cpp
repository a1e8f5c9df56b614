/*
 * Runs the park's camera screen: it hides the park's interface, asks for a picture on the shutter
 * and passes it to the confirm screen. OnShutter hides this layer, and OnCaptured shows it again
 * only if no picture came; otherwise it stays hidden until the confirm screen brings it back. Open
 * sets a global flag that says the camera is in use, and OnClose clears it.
 */
#include "app/photo/park/ParkCaptureLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/photo/PhotoUsingNotify.h"
#include "app/photo/park/ParkCaptureConfirmLayer.h"
#include "app/photo/park/ParkPhotoHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Global.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

namespace {

/// Whether the park's camera is open.
struct ParkPhotoMode {
    bool isPhotoMode = false;
};

} // namespace

REGISTER_COMPONENT(ParkCaptureLayer);

void ParkCaptureLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(contents, shadowRect, captureButton, backButton);
}

bool ParkCaptureLayer::IsPhotoMode()
{
    return Global<ParkPhotoMode>().isPhotoMode;
}

Task<Ref<ParkCaptureLayer>> ParkCaptureLayer::Open(Ref<ParkPhotoHandler> handlers)
{
    const Ref<ParkCaptureLayer> screen = co_await handlers->LayerHandler().AddLayerAsync<ParkCaptureLayer>(
        LayerType::Middle, SubLayerType::ParkCaptureLayer);
    screen->Init(std::move(handlers));
    Global<ParkPhotoMode>().isPhotoMode = true;
    co_return screen;
}

Task<> ParkCaptureLayer::OnOpen()
{
    SafeAreaExpansionBottom(*shadowRect);
    co_await AbstractSubLayer::OnOpen();
}

void ParkCaptureLayer::Init(Ref<ParkPhotoHandler> photo)
{
    handlers = std::move(photo);
    captureButton->SetOnClick(this, [this] { OnShutter(); });
    backButton->SetOnClick(this, [this] { Leave(); });
    handlers->ShowParkInterface(false);
}

Task<> ParkCaptureLayer::OnClose(CloseMode mode)
{
    // Cleared before the wait below, so the mode is already over while the closing still runs.
    Global<ParkPhotoMode>().isPhotoMode = false;
    co_await AbstractSubLayer::OnClose(mode);
}

void ParkCaptureLayer::SetActiveContents(bool active)
{
    contents->SetActive(active);
}

void ParkCaptureLayer::OnShutter()
{
    if (!handlers)
        return;
    // The layer and its buttons go before the capture is requested, so that they are not in the
    // picture.
    SetActiveContents(false);
    Show(false);
    handlers->Sound().PlaySystemSe(SeType::Shutter);
    handlers->RequestCapture({this, [this](Ref<Texture> picture) { OnCaptured(std::move(picture)); }});
}

void ParkCaptureLayer::OnCaptured(Ref<Texture> picture)
{
    // The server hears of the photo once it is taken, so that the connecting mark is not in it.
    if (picture && handlers)
        PhotoUsingNotify::UsingPhotoNotify(Make<PhotoUsingNotify>(handlers->AppHandlers())).Forget();
    if (!picture) {
        // Undoes what OnShutter hid, since no confirm screen will open to do it.
        Show(true);
        SetActiveContents(true);
        return;
    }
    ParkCaptureConfirmLayer::Open(handlers, this, std::move(picture)).Forget();
}

void ParkCaptureLayer::Leave()
{
    // Gives back the park's interface that Init hid.
    if (handlers)
        handlers->ShowParkInterface(true);
    Close();
}

void ParkCaptureLayer::OnBack(BackReason)
{
    // Back does nothing during a transition, nor from the shutter until the contents return, so
    // the layer is not closed under a running capture or the confirm screen.
    if (IsTransitionFinished() && contents->IsActiveSelf())
        Leave();
}

} // namespace Verant::Pomlet
