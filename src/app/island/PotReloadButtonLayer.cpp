/*
 * Moves the reload button between its laid-out place and a lower anchor, and shows or fades it by
 * touch while it waits below. OnStart records the place to come back to. MoveToBottom starts a
 * watch on every frame, which shows the button on a touch and restarts a hide timer, and
 * MoveToDefault ends both.
 */
#include "app/island/PotReloadButtonLayer.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/device/Input.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotReloadButtonLayer);

void PotReloadButtonLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(reloadButton, bottomPositionAnchor, moveDuration);
}

void PotReloadButtonLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    fader = Fader::Of(reloadButton->GetNode());
}

void PotReloadButtonLayer::OnStart()
{
    AbstractSubLayer::OnStart();
    KeepDefaultPosition();
}

void PotReloadButtonLayer::KeepDefaultPosition()
{
    // The node stands where the layout last put it, which on a layer not laid out yet is its parent's middle.
    RectTransform::Of(reloadButton->GetNode())->UpdateLayout();
    defaultPosition = reloadButton->GetNode().LocalPosition();
}

void PotReloadButtonLayer::Setup(Callback<> onTapped)
{
    onReloadButtonTapped = std::move(onTapped);
}

Task<> PotReloadButtonLayer::OnOpen()
{
    // The callback is looked up at each tap, so a Setup that comes after opening still takes
    // effect.
    reloadButton->OnClick(this, [this] { onReloadButtonTapped(); });
    co_await AbstractSubLayer::OnOpen();
}

void PotReloadButtonLayer::MoveToBottom()
{
    // Lets the next frame count as a touch, so the button shows and its hide timer starts even if
    // no finger comes down.
    pendingFirstShow = true;
    Tweens::Kill(reloadButton->GetNode());
    Tweens::MoveLocal(reloadButton->GetNode(), bottomPositionAnchor->LocalPosition(), moveDuration, Ease::OutSine);
    disposable = Streams::EveryFrame().Subscribe(this, [this](Unit) { OnFrame(); });
}

void PotReloadButtonLayer::OnFrame()
{
    const bool touched = IsTouching();
    if (!pendingFirstShow && !touched)
        return;
    // Every touched frame replaces the timer, so only the last touch counts: a finger lifted at 2
    // s starts the fade at 5 s, which ends at 5.5 s.
    pendingFirstShow = false;
    if (!fader.IsShown())
        FadeIn();
    // The button hides once no finger has been on the screen for a while.
    hideTimer = Streams::Timer(AutoHideSeconds).Subscribe(this, [this](Unit) { FadeOut(); });
}

void PotReloadButtonLayer::MoveToDefault()
{
    FadeIn();
    Tweens::Kill(reloadButton->GetNode());
    Tweens::MoveLocal(reloadButton->GetNode(), defaultPosition, moveDuration, Ease::OutSine);
    // The frame watch and the timer must both end here: a timer begun below would otherwise fade
    // the button out at its own place.
    disposable.Dispose();
    hideTimer.Dispose();
}

void PotReloadButtonLayer::SetDefaultTop(float top)
{
    const Ref<RectTransform> rectangle = reloadButton->GetNode().Get<RectTransform>();
    if (!rectangle)
        return;
    // Anchored y grows upwards, so a top of 150 is set as -150. The place is recorded again
    // afterwards, or MoveToDefault would go back to the old one.
    rectangle->SetAnchoredY(-top);
    KeepDefaultPosition();
}

void PotReloadButtonLayer::FadeIn()
{
    fader.FadeIn(FadeSeconds);
}

void PotReloadButtonLayer::FadeOut()
{
    fader.FadeOut(FadeSeconds);
}

std::optional<Rect> PotReloadButtonLayer::ButtonScreenBounds() const
{
    // An inactive parent counts as not showing too. Only activity is tested, not alpha, so a
    // button that is still active halfway through a fade has bounds.
    if (!reloadButton || !reloadButton->GetNode().IsActiveInHierarchy())
        return std::nullopt;
    return reloadButton->GetNode().Get<RectTransform>()->ScreenBounds();
}

void PotReloadButtonLayer::SetTutorialMode(bool tutorial)
{
    const Ref<Node> disable = reloadButton->GetNode().Find("disable");
    SetSwitchedOn(*reloadButton, !tutorial, OffTap::Refused, disable.Get());
}

bool PotReloadButtonLayer::IsTouching()
{
    return Input::TouchCount() > 0;
}

} // namespace Verant::Pomlet
