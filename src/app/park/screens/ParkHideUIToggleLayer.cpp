#include "app/park/screens/ParkHideUIToggleLayer.h"

#include "app/park/ParkInterfaces.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkHideUIToggleLayer);

void ParkHideUIToggleLayer::HideUIToggleInfo::Describe(Fields& fields)
{
    FIELDS(enableImage, disableImage);
}

void ParkHideUIToggleLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(hideUIToggleSwitch, hideUIToggleOnInfo, hideUIToggleOffInfo, contentTransform, bottomPositionAnchor);
    OPTIONAL_FIELDS(moveDuration, bottom);
}

void ParkHideUIToggleLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    defaultPosition = contentTransform->GetNode().LocalPosition();
}

void ParkHideUIToggleLayer::Init(IParkUIOperator& parkUIOperator)
{
    // Only changes count: the first value is the interface as it already is.
    visibility = isVisible.Skip(1).Subscribe(this, [uiOperator = &parkUIOperator](bool visible) {
        if (visible)
            uiOperator->Show(false);
        else
            uiOperator->Hide(false);
    });
}

Task<> ParkHideUIToggleLayer::OnOpen()
{
    if (bottom)
        SafeAreaExpansionBottom(*bottom);
    hideUIToggleSwitch->onValueChanged.Clear();
    hideUIToggleSwitch->onValueChanged.Connect(this, [this](bool on) { isVisible.SetValue(on); });
    IconUpdate();
    co_await AbstractSubLayer::OnOpen();
}

void ParkHideUIToggleLayer::IconUpdate()
{
    const bool on = hideUIToggleSwitch->IsOn();
    hideUIToggleOnInfo.enableImage->SetActive(on);
    hideUIToggleOffInfo.disableImage->SetActive(on);
    hideUIToggleOnInfo.disableImage->SetActive(!on);
    hideUIToggleOffInfo.enableImage->SetActive(!on);
}

void ParkHideUIToggleLayer::MoveContent(Vec2 to)
{
    Tweens::Kill(contentTransform->GetNode());
    Tweens::MoveLocal(contentTransform->GetNode(), to, moveDuration, Ease::OutSine);
}

void ParkHideUIToggleLayer::MoveToBottom()
{
    IconUpdate();
    const Vec3 anchor = bottomPositionAnchor->GetNode().LocalPosition();
    MoveContent({anchor.x, anchor.y});
    // The watch starts afresh, with the wait that holds now.
    watching = true;
    watchStarted = false;
    watchWait = fadeWaitTime;
}

void ParkHideUIToggleLayer::MoveToDefault()
{
    IconUpdate();
    FadeIn();
    MoveContent({defaultPosition.x, defaultPosition.y});
    fadeWaitTime = FadeWaitTimeMin;
    watching = false;
}

void ParkHideUIToggleLayer::Update()
{
    if (!watching)
        return;
    const double now = Time::Now();
    if (!watchStarted || IsTouching()) {
        watchStarted = true;
        lastTouch = now;
        fadedOut = false;
        FadeIn();
        return;
    }
    if (!fadedOut && now - lastTouch >= watchWait) {
        fadedOut = true;
        FadeOut();
    }
}

void ParkHideUIToggleLayer::FadeIn()
{
    Tweens::Kill(GetNode());
    contentTransform->GetNode().SetActive(true);
    Tweens::FadeGroup(GetNode(), 1, FadeTime);
}

void ParkHideUIToggleLayer::FadeOut()
{
    Tweens::Kill(GetNode());
    Tweens::FadeGroup(GetNode(), 0, FadeTime).OnComplete(this, [this] {
        contentTransform->GetNode().SetActive(false);
    });
    fadeWaitTime = FadeWaitTimeLong;
}

void ParkHideUIToggleLayer::SetActive(bool isActive)
{
    contentTransform->GetNode().SetActive(isActive);
}

bool ParkHideUIToggleLayer::IsTouching()
{
    return !Input::HeldPointers().empty();
}

} // namespace Verant::Pomlet::Park
