#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/input/PointerEvent.h"

namespace Engine {

class Camera;
class Canvas;

/// How a pointer's place on the screen becomes a place in a world: through a camera, on a canvas's plane, or, with
/// neither, as the screen's own pixels.
class PointerProjection {
public:
    PointerProjection() = default;
    static PointerProjection Through(const Ref<Camera>& camera);
    static PointerProjection OnCanvas(const Ref<Canvas>& canvas);

    Vec3 ScreenToWorld(Vec2 screen) const;

private:
    Weak<Camera> camera;
    Weak<Canvas> canvas;
};

/// Tells the gestures on its node how a pointer is projected. The standard layer keeps one projection of its own,
/// through its camera (by default the main one); a layer of a game may answer each pointer in its own way.
class StandardLayer : public Component {
public:
    void SetCamera(const Ref<Camera>& value) { camera = value; }
    PointerProjection OwnProjection() const;
    virtual PointerProjection ProjectionOf(const PointerEvent& event) const;

    void Describe(Fields& fields) override;

private:
    Weak<Camera> camera;
};

} // namespace Engine
