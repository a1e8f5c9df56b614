#pragma once

#include "app/Prelude.h"
#include "app/care/BioRecordHandlerBase.h"
#include "engine/core/Math.h"

namespace Verant::Pomlet {
class GestureLayer;
}

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// What a finger does in a park room: a tap goes to `ParkRoomTaps`; one finger lifts the own creature or avatar, which
/// `ParkCreatureCarry` then carries, or else pans the view within the room's margins; two fingers zoom, and only the
/// own pair's name plates keep their size on the screen as the view zooms. The room owns one and opens its gesture
/// layer as it loads; every screen over the room that passes drags and pinches on (the choice of objects, the records,
/// the plump pygmy's menu) takes the same hooks. Which figure a finger takes up, and whether it may, is the room's own
/// operation.
class ParkRoomGestures final : public Object {
public:
    /// What only the room does with a finger.
    struct Links {
        /// Lifts the own figure under the finger, as the room lets one be taken up; false when none is.
        Callback<bool(Vec2)> lift;
        /// Carries the lifted figure on by the drag; false when none is carried, so that the view pans.
        Callback<bool(Vec3)> carry;
    };

    ParkRoomGestures(ParkHandlerBase& room, Links links);
    ~ParkRoomGestures() override;

    /// Opens the layer behind the room's screens that takes its taps, drags and pinches.
    Task<> Open();
    void Close();

    void OnScrollStarted(Vec2 screenPoint);
    void OnScroll(Vec3 worldDelta);
    void OnScrollCompleted(Vec2 screenPoint);
    void OnZoom(float scaleDelta);
    /// The view's scale has changed.
    void OnZoomed(float zoomScale);
    /// The four above, bound to this view, for a screen that passes drags and pinches on.
    BioRecordHandlerBase::CameraHooks Hooks();

private:
    Weak<ParkHandlerBase> room;
    Links links;
    Ref<GestureLayer> gestureLayer;
};

} // namespace Verant::Pomlet::Park
