#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Animator;
class Slider;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// Steps through creature templates, showing one at a time in its sleeping motion under a root that can be mirrored,
/// and plays the start of a second animated object.
class MotionItemCheck final : public Component {
public:
    static constexpr Vec3 ShownPosition{0, 0, -80};

    void Describe(Fields& fields) override;

    /// Plays the animated object's "start" from its beginning.
    void CheckMotion();
    void nextObj();
    void prevObj();
    /// Shows the template of that index in place of the one shown.
    void pomCreate(int index);
    void pomInstance(int index);
    /// Mirrors the display.
    void switchButton();
    static float SwitchSign(float value) { return -value; }

    const Ref<Node>& ChildObject() const { return childObject; }
    int NowNum() const { return nownum; }

protected:
    void OnStart() override;

private:
    void Update() override;

    Ref<Animator> _anim;
    Ref<Node> _rootObj;
    std::vector<Ref<Node>> _pomlet;
    int cnt = 0;
    int nownum = 0;
    Ref<Node> childObject;
};

/// Slows down or speeds up the whole game clock with a slider; the space key shows and hides its panel.
class SpeedChangePlay final : public Component {
public:
    void Describe(Fields& fields) override;

    void SliderValueChanged();
    void Reset();
    float Speed() const { return speed; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Update() override;

    Ref<Slider> speedSlider;
    float minSpeed = 0.1f;
    float maxSpeed = 5;
    Ref<Text> text;
    Ref<Node> speedUi;
    float speed = 1;
    bool spacePressed = false;
    ScopedSubscription keys;
};

} // namespace Verant::Pomlet
