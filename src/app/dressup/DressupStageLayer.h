#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Camera;
class RawImage;
class RectTransform;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

/// What the dressing stages share: the scene's camera draws into a texture that the stage's picture shows in full,
/// framed between a far zoom and a close one, and two fingers move the zoom a step at a time.
class DressupStageLayer : public AbstractSubLayer {
public:
    static constexpr float defaultZoomScale = 0.4f;
    static constexpr int TextureHeight = 1334;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    bool EnablePinch = true;

    /// Back to the starting zoom, with the camera's planes around the stage.
    void ResetCamera();
    float CameraY() const;
    float CameraZoom() const;
    float CurrentZoom() const { return currentZoom; }
    /// Where a rectangle of this screen lies in the world, as the camera shows it at `zoom`.
    Rect ViewOf(RectTransform& area, float zoom);
    /// Where a figure dragged to `to` may stand: its middle, `middle` away from its feet, stays over `room` as the
    /// camera shows it now, so that however far the player drags, the figure is never lost from sight.
    Vec3 KeepOver(RectTransform& room, Vec3 to, Vec2 middle);

protected:
    /// Turns the camera onto a new texture of the stage's width, which `picture` shows.
    void AttachCamera(Ref<Camera> camera, RawImage& picture);
    /// `change` is what the fingers ask for; one step moves the zoom by 0.03 at most.
    void StepZoom(float change);
    Task<> OnClose(CloseMode mode) override;

    Ref<Camera> sceneCamera;
    float currentZoom = defaultZoomScale;

private:
    void PlaceCamera();

    float minZoomY = 5;
    float maxZoomY = 2;
    float minZoomSize = 10;
    float maxZoomSize = 5;
    Ref<RenderTexture> renderTexture;
};

} // namespace Verant::Pomlet
