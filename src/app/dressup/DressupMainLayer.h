#pragma once

#include "app/dressup/DressupDefine.h"
#include "app/dressup/DressupStageLayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Signal.h"

namespace Verant::Pomlet {

class DressupTouchGesture;
class DressupHom;

/// The stage of the dressing screen. The scene's camera draws the avatar into a texture that this screen shows in
/// full; the stage frames the avatar whole, for choosing items or close on the face, with a move of camera and
/// avatar. Two fingers zoom, one drags the avatar, and a tap is told to the scene.
class DressupMainLayer final : public DressupStageLayer {
public:
    using SelectType = Dressup::SelectType;

    void Describe(Fields& fields) override;

    /// Raised at every tap on the stage.
    Signal<> OnSelectHom;

    void Setup(Ref<Camera> sceneCamera, Ref<DressupHom> hom, SelectType selectType);
    /// Changes the framing; without `force`, only to another one.
    void UpdateSelect(SelectType selectType, bool force = false);
    bool AnimationPlaying() const;
    void ResetHomPositionAndScale();
    const Dressup::Position& GetPosition(SelectType selectType) const;
    SelectType CurrentSelectType() const { return currentSelectType; }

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

    Ref<RawImage> homImage;
    Ref<DressupTouchGesture> gesture;
    /// The band between the ticker and the closet, over which a dragged avatar stays.
    Ref<RectTransform> standArea;
    float makeupCameraY = 2;
    float makeupZoomSize = 3.8f;
    Dressup::Position selectWearingPosition;
    Dressup::Position selectPosition;
    Dressup::Position makeupSelectPosition;

    Ref<DressupHom> hom;
    SelectType currentSelectType = SelectType::Wearing;
    std::optional<Sequence> animationSequence;
    bool gesturesOn = true;
};

} // namespace Verant::Pomlet
