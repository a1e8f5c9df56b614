#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/dressup/DressupDefine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Signal.h"

namespace Engine {
class Camera;
class RawImage;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

class DressupTouchGesture;
class DressupHom;

/// The stage of the dressing screen. The scene's camera draws the avatar into a texture that this screen shows in
/// full; the stage frames the avatar whole, for choosing items or close on the face, with a move of camera and
/// avatar. Two fingers zoom, one drags the avatar, and a tap is told to the scene.
class DressupMainLayer final : public AbstractSubLayer {
public:
    using SelectType = Dressup::SelectType;

    static constexpr float defaultZoomScale = 0.4f;
    static constexpr int TextureHeight = 1334;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    /// Raised at every tap on the stage.
    Signal<> OnSelectHom;
    bool EnablePinch = true;

    void Setup(Ref<Camera> sceneCamera, Ref<DressupHom> hom, SelectType selectType);
    /// Changes the framing; without `force`, only to another one.
    void UpdateSelect(SelectType selectType, bool force = false);
    bool AnimationPlaying() const;
    void ResetCamera();
    void ResetHomPositionAndScale();
    const Dressup::Position& GetPosition(SelectType selectType) const;
    SelectType CurrentSelectType() const { return currentSelectType; }
    float CurrentZoom() const { return currentZoom; }

    float CameraY() const;
    float CameraZoom() const;
    float MakeupCameraY() const { return makeupCameraY; }
    float MakeupCameraZoom() const { return makeupZoomSize; }
    bool IsMakeupState() const { return currentSelectType == SelectType::MakeupSelect; }

    void Tapped(Vec2 screenPosition);
    /// `pow` is the change of zoom that the fingers ask for; one step moves it by 0.03 at most.
    void PinchChange(float pow);
    /// Moves the avatar by a drag, in world units.
    void OnTransform(Vec3 scroll);

protected:
    Task<> OnClose(CloseMode mode) override;

private:
    void PlayFraming(SelectType type, bool force);
    void PlaceCamera();

    Ref<RawImage> homImage;
    Ref<DressupTouchGesture> gesture;
    float minZoomY = 5;
    float maxZoomY = 2;
    float minZoomSize = 10;
    float maxZoomSize = 5;
    float makeupCameraY = 2;
    float makeupZoomSize = 3.8f;
    Dressup::Position selectWearingPosition;
    Dressup::Position selectPosition;
    Dressup::Position makeupSelectPosition;

    Ref<Camera> sceneCamera;
    Ref<DressupHom> hom;
    Ref<RenderTexture> renderTexture;
    SelectType currentSelectType = SelectType::Wearing;
    float currentZoom = defaultZoomScale;
    std::optional<Sequence> animationSequence;
    bool gesturesOn = true;
};

} // namespace Verant::Pomlet
