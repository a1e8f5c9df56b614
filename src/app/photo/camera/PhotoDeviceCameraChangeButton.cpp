/*
 * Mirrors the button's icon by tweening its x scale between 1 and -1, then runs the owner's
 * callback. The flip and the resting icon both read continuesCameraNo, which the camera view
 * writes once a start succeeds.
 */
#include "app/photo/camera/PhotoDeviceCameraChangeButton.h"

#include "app/photo/PhotoHandler.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoDeviceCameraChangeButton);

void PhotoDeviceCameraChangeButton::Describe(Fields& fields)
{
    Q7Button::Describe(fields);
    FIELDS(icon);
}

void PhotoDeviceCameraChangeButton::SetOnChangeCamera(Callback<> action)
{
    onChangeCamera = std::move(action);
    onClick.Clear();
    OnClick(this, [this] { Flip(); });
}

void PhotoDeviceCameraChangeButton::Flip()
{
    if (flipping)
        return;
    Tweens::Kill(*icon);
    // Read before the callback runs, so it is still the camera being left: 0 takes x from 1 to -1.
    const bool front = PhotoHandler::Shared().continuesCameraNo != 0;
    icon->SetLocalScale(front ? InCameraScale : OutCameraScale);
    flipping = true;
    Tweens::Scale(*icon, front ? OutCameraScale : InCameraScale, AnimeFrame / 30.0f).OnComplete(this, [this] {
        flipping = false;
    });
    if (onChangeCamera)
        onChangeCamera();
}

void PhotoDeviceCameraChangeButton::UpdateIcon()
{
    Tweens::Kill(*icon);
    // Reset by hand, not left to the killed tween's completion: while it is set, Flip ignores
    // clicks.
    flipping = false;
    icon->SetLocalScale(PhotoHandler::Shared().continuesCameraNo != 0 ? InCameraScale : OutCameraScale);
}

} // namespace Verant::Pomlet
