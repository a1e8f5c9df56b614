#pragma once

#include "app/dressup/DressupDefine.h"
#include "app/dressup/DressupStageLayer.h"
#include "engine/core/Signal.h"

namespace Verant::Pomlet {

class DressupTouchGesture;
class DressupPomlet;

/// The stage of a creature's dressing: the scene's camera draws the creature into a texture that this screen shows in
/// full. Two fingers zoom, one drags the creature, and a tap is told to the scene, which turns it round.
class DressupPomletMainLayer final : public DressupStageLayer {
public:
    void Describe(Fields& fields) override;

    Signal<> OnSelectPomlet;

    void Setup(Ref<Camera> sceneCamera);
    /// Stands the creature in its place at `scale` times the framing's, facing left, and resets the zoom.
    void UpdatePomlet(Ref<DressupPomlet> pomlet, float scale);

    void Tapped(Vec2 screenPosition);
    /// One step moves the zoom by 0.03 at most.
    void PinchChange(float change);
    /// Moves the creature by a drag, doubled at a zoom of 0.5 and below.
    void OnTransform(Vec3 move);

protected:
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<RawImage> pomletImage;
    Ref<DressupTouchGesture> gesture;
    Dressup::Position selectPosition;
    /// Where the creature may be dragged at the starting zoom: clear of the buttons above and beside it.
    Ref<RectTransform> standArea;
    Ref<DressupPomlet> pomlet;
};

} // namespace Verant::Pomlet
