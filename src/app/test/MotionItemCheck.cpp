// Not translated: a developer's tool, whose texts stand as they are.
#include "app/test/MotionItemCheck.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

#include <fmt/format.h>

namespace Verant::Pomlet {

// Shows one creature template at a time under a common root, and drives the game clock from a
// slider. Stepping moves an index that wraps at both ends, then destroys the shown copy and
// instantiates the next. The clock is written on every Update from the slider, which is therefore
// the one source of the speed, and is set back to 1 when the speed component is destroyed.
REGISTER_COMPONENT(MotionItemCheck);
REGISTER_COMPONENT(SpeedChangePlay);

namespace {

constexpr std::string_view StartState = "start";
constexpr std::string_view SleepState = "6_pom_sleep";

} // namespace

void MotionItemCheck::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(_anim, _rootObj, _pomlet);
}

void MotionItemCheck::OnStart()
{
    cnt = 0;
    nownum = 0;
}

void MotionItemCheck::Update()
{
    // The last valid index, not the count: three templates give 2, none gives -1.
    cnt = static_cast<int>(_pomlet.size()) - 1;
}

void MotionItemCheck::CheckMotion()
{
    if (_anim)
        _anim->Play(StartState, 0);
}

void MotionItemCheck::nextObj()
{
    nownum = nownum >= cnt ? 0 : nownum + 1;
    pomCreate(nownum);
}

void MotionItemCheck::prevObj()
{
    // Wraps from the first template to the last: with three, 0 goes to 2. With none it becomes -1,
    // which pomInstance turns away.
    nownum = nownum <= 0 ? cnt : nownum - 1;
    pomCreate(nownum);
}

void MotionItemCheck::pomCreate(int index)
{
    if (childObject)
        childObject->Destroy();
    // Cleared before the new copy is made, so an index without a template leaves nothing shown
    // rather than a destroyed node.
    childObject = nullptr;
    pomInstance(index);
}

// Only adds a copy and does not remove an earlier one; pomCreate does that first.
void MotionItemCheck::pomInstance(int index)
{
    // With no template there is nothing to show.
    if (index < 0 || index >= static_cast<int>(_pomlet.size()) || !_pomlet[static_cast<std::size_t>(index)])
        return;
    childObject = Instantiate(_pomlet[static_cast<std::size_t>(index)], _rootObj);
    childObject->SetActive(true);
    childObject->SetLocalPosition(ShownPosition);
    if (const Ref<Animator> animator = childObject->Get<Animator>())
        animator->Play(SleepState, 0);
}

void MotionItemCheck::switchButton()
{
    if (!_rootObj)
        return;
    const Vec3 scale = _rootObj->LocalScale();
    // Only x changes sign, so a second press undoes the first. The root holds the mirror, so the
    // templates shown later under it are mirrored too.
    _rootObj->SetLocalScale({SwitchSign(scale.x), scale.y, scale.z});
}

void SpeedChangePlay::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(speedSlider, minSpeed, maxSpeed, text, speedUi);
}

void SpeedChangePlay::OnStart()
{
    speedSlider->SetRange(minSpeed, maxSpeed);
    speed = speedSlider->Value();
    // The key handler only leaves a mark, which Update takes and clears; several presses between
    // two updates switch the panel once.
    keys = Input::OnKey().Connect(this, [this](KeyInput& key) {
        if (key.key == Key::Space)
            spacePressed = true;
    });
}

void SpeedChangePlay::OnDestroy()
{
    // The rest of the game runs at its own pace again.
    Time::SetScale(1);
    Component::OnDestroy();
}

void SpeedChangePlay::Update()
{
    if (std::exchange(spacePressed, false))
        speedUi->SetActive(!speedUi->IsActiveSelf());
    speed = speedSlider->Value();
    Time::SetScale(speed);
    text->SetText(fmt::format("x {:.1f}", speed));
}

void SpeedChangePlay::SliderValueChanged()
{
    speed = speedSlider->Value();
}

void SpeedChangePlay::Reset()
{
    speed = 1;
    // The slider has to move too, since the next Update reads the speed from it and would undo a
    // change to the field alone.
    speedSlider->SetValue(1);
}

} // namespace Verant::Pomlet
