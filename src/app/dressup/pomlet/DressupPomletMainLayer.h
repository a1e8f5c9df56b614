#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/dressup/DressupDefine.h"
#include "engine/core/Signal.h"

namespace Engine {
class Camera;
class RawImage;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

class DressupTouchGesture;
class DressupPomlet;

/// The stage of a creature's dressing: the scene's camera draws the creature into a texture that this screen shows in
/// full. Two fingers zoom, one drags the creature, and a tap is told to the scene, which turns it round.
class DressupPomletMainLayer final : public AbstractSubLayer {
public:
    static constexpr float defaultZoomScale = 0.4f;
    static constexpr int TextureHeight = 1334;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    Signal<> OnSelectPomlet;
    bool EnablePinch = true;

    void Setup(Ref<Camera> sceneCamera);
    /// Stands the creature in its place at `scale` times the framing's, facing left, and resets the zoom.
    void UpdatePomlet(Ref<DressupPomlet> pomlet, float scale);
    void ResetCamera();
    float CameraY() const;
    float CameraZoom() const;
    float CurrentZoom() const { return currentZoom; }

    void Tapped(Vec2 screenPosition);
    /// One step moves the zoom by 0.03 at most.
    void PinchChange(float change);
    /// Moves the creature by a drag, doubled at a zoom of 0.5 and below.
    void OnTransform(Vec3 move);

protected:
    Task<> OnClose(CloseMode mode) override;

private:
    void PlaceCamera();

    Ref<RawImage> pomletImage;
    Ref<DressupTouchGesture> gesture;
    float minZoomY = 5;
    float maxZoomY = 2;
    float minZoomSize = 10;
    float maxZoomSize = 5;
    Dressup::Position selectPosition;

    Ref<Camera> sceneCamera;
    Ref<DressupPomlet> pomlet;
    Ref<RenderTexture> renderTexture;
    float currentZoom = defaultZoomScale;
};

} // namespace Verant::Pomlet
