/*
 * Passes the toggle's value on through isVisible and fades the switch out while it waits at the
 * bottom. Nothing here moves the switch when the value changes; that is left to callers of
 * MoveToBottom and MoveToDefault. MoveToBottom starts a watch that Update carries on frame by
 * frame, and MoveToDefault ends it.
 */
#include "app/ui/system/HideUIToggleLayer.h"

#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

void HideUIToggleLayer::ToggleIcons::Describe(Fields& fields)
{
    FIELDS(enableIcon, disableIcon);
}

void HideUIToggleLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(toggleSwitch, shownIcons, hiddenIcons, content, bottomPositionAnchor);
    OPTIONAL_FIELDS(moveDuration, bottom);
}

void HideUIToggleLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    fader = Fader(CanvasGroup::Of(GetNode()), Ref<Node>(&content->GetNode()));
    // The place laid out in the scene is read before any move, for MoveToDefault to return to.
    const Vec3 position = content->GetNode().LocalPosition();
    defaultPosition = {position.x, position.y};
}

Task<> HideUIToggleLayer::OnOpen()
{
    if (bottom)
        SafeAreaExpansionBottom(*bottom);
    // Without this a second opening would connect the handler twice.
    toggleSwitch->onValueChanged.Clear();
    toggleSwitch->onValueChanged.Connect(this, [this](bool on) { isVisible.SetValue(on); });
    IconUpdate();
    co_await AbstractSubLayer::OnOpen();
}

void HideUIToggleLayer::IconUpdate()
{
    const bool on = toggleSwitch->IsOn();
    shownIcons.enableIcon->SetActive(on);
    shownIcons.disableIcon->SetActive(!on);
    hiddenIcons.enableIcon->SetActive(!on);
    hiddenIcons.disableIcon->SetActive(on);
}

void HideUIToggleLayer::MoveContent(Vec2 to)
{
    // Ends a move still under way, which would otherwise pull against the new one.
    Tweens::Kill(content->GetNode());
    Tweens::MoveLocal(content->GetNode(), to, moveDuration, Ease::OutSine);
}

void HideUIToggleLayer::MoveToBottom()
{
    IconUpdate();
    const Vec3 anchor = bottomPositionAnchor->GetNode().LocalPosition();
    MoveContent({anchor.x, anchor.y});
    // The watch starts afresh, with the wait that holds now.
    watching = true;
    watchStarted = false;
    // A copy, so the value FadeOut puts into fadeWaitTime counts from the next MoveToBottom on.
    watchWait = fadeWaitTime;
}

void HideUIToggleLayer::MoveToDefault()
{
    IconUpdate();
    FadeIn();
    MoveContent(defaultPosition);
    fadeWaitTime = FadeWaitTimeMin;
    watching = false;
}

void HideUIToggleLayer::Update()
{
    if (!watching)
        return;
    const double now = Time::Now();
    // While a finger stays down lastTouch follows the clock, so the wait runs from its release.
    if (!watchStarted || IsTouching()) {
        watchStarted = true;
        lastTouch = now;
        fadedOut = false;
        FadeIn();
        return;
    }
    // The flag lets one untouched stretch fade only once, not anew in every later frame.
    if (!fadedOut && now - lastTouch >= watchWait) {
        fadedOut = true;
        FadeOut();
    }
}

void HideUIToggleLayer::FadeIn()
{
    fader.FadeIn(FadeTime);
}

void HideUIToggleLayer::FadeOut()
{
    fader.FadeOut(FadeTime);
    fadeWaitTime = WaitAfterFade();
}

void HideUIToggleLayer::SetActive(bool isActive)
{
    isActive ? fader.Show() : fader.Hide();
}

bool HideUIToggleLayer::IsTouching()
{
    return Input::TouchCount() > 0;
}

} // namespace Verant::Pomlet
