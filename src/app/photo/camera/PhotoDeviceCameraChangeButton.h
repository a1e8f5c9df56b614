#pragma once

#include "app/ui/widgets/Q7Button.h"

namespace Verant::Pomlet {

/// The footer's button that switches between the back and the front camera, flipping its icon as it does: the front
/// camera's icon is the back one's mirrored.
class PhotoDeviceCameraChangeButton final : public Q7Button {
public:
    static constexpr Vec3 OutCameraScale{1, 1, 1};
    static constexpr Vec3 InCameraScale{-1, 1, 1};
    /// The flip lasts this many frames at 30 a second.
    static constexpr int AnimeFrame = 10;

    /// A click flips the icon and then runs `action`; a click during a flip does nothing.
    void SetOnChangeCamera(Callback<> action);
    /// The icon of the camera in use, at rest.
    void UpdateIcon();

    void Describe(Fields& fields) override;

private:
    void Flip();

    Ref<Node> icon;
    bool flipping = false;
    Callback<> onChangeCamera;
};

} // namespace Verant::Pomlet
