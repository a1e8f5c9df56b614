#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/scene/AbstractScene.h"

namespace Verant::Pomlet {

class MotionItemCheck;
class Q7Button;
class SpeedChangePlay;

/// The motion check's controls: the templates stepped through, the mirror, the start of the animated object, and the
/// playback speed's panel.
class MotionCheckLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    Ref<Q7Button> prevButton;
    Ref<Q7Button> nextButton;
    Ref<Q7Button> switchButton;
    Ref<Q7Button> checkButton;
    Ref<Q7Button> resetButton;
    Ref<SpeedChangePlay> speed;
};

/// A developer's check of the creatures' motions: each template in its sleeping motion, mirrored at will, beside an
/// animated object whose start plays on request, at a playback speed of the developer's choosing.
class MotionCheckScene final : public AbstractScene {
public:
    void Describe(Fields& fields) override;

    const Ref<MotionItemCheck>& Motion() const { return motion; }
    Ref<MotionCheckLayer> Screen() const { return layer; }

protected:
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;

private:
    Ref<MotionItemCheck> motion;
    Ref<MotionCheckLayer> layer;
};

} // namespace Verant::Pomlet
