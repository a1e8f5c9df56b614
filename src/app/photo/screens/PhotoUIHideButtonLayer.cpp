#include "app/photo/screens/PhotoUIHideButtonLayer.h"

#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoUIHideButtonLayer);

void PhotoUIHideButtonLayer::ViewCategoryTabInfo::Describe(Fields& fields)
{
    FIELDS(enableIcon, disableIcon);
}

void PhotoUIHideButtonLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(categoryToggleSwitch, tabInfos, tabOwner, bottomPositionAnchor);
    OPTIONAL_FIELDS(moveDuration);
}

void PhotoUIHideButtonLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    const Vec3 position = tabOwner->GetNode().LocalPosition();
    defaultPosition = {position.x, position.y};
}

Task<> PhotoUIHideButtonLayer::OnOpen()
{
    categoryToggleSwitch->onValueChanged.Clear();
    categoryToggleSwitch->onValueChanged.Connect(this, [this](bool on) { isVisible.SetValue(on); });
    RedrawIcons();
    co_await AbstractSubLayer::OnOpen();
}

void PhotoUIHideButtonLayer::RedrawIcons()
{
    if (tabInfos.size() < 2)
        return;
    const bool on = categoryToggleSwitch->IsOn();
    const ViewCategoryTabInfo& shown = tabInfos[static_cast<std::size_t>(ViewCategory::ViewOn)];
    const ViewCategoryTabInfo& hidden = tabInfos[static_cast<std::size_t>(ViewCategory::ViewOff)];
    shown.disableIcon->SetActive(on);
    shown.enableIcon->SetActive(!on);
    hidden.enableIcon->SetActive(on);
    hidden.disableIcon->SetActive(!on);
}

void PhotoUIHideButtonLayer::MoveTab(Vec2 to)
{
    Tweens::Kill(tabOwner->GetNode());
    Tweens::MoveLocal(tabOwner->GetNode(), to, moveDuration, Ease::OutSine);
}

void PhotoUIHideButtonLayer::MoveToBottom()
{
    RedrawIcons();
    const Vec3 anchor = bottomPositionAnchor->GetNode().LocalPosition();
    MoveTab({anchor.x, anchor.y});
    watching = true;
    watchStarted = false;
    watchWait = fadeWaitTime;
}

void PhotoUIHideButtonLayer::MoveToDefault()
{
    RedrawIcons();
    FadeIn();
    MoveTab(defaultPosition);
    fadeWaitTime = FadeWaitTimeMin;
    watching = false;
}

void PhotoUIHideButtonLayer::Update()
{
    if (!watching)
        return;
    const double now = Time::Now();
    if (!watchStarted || !Input::HeldPointers().empty()) {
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

void PhotoUIHideButtonLayer::FadeIn()
{
    Tweens::Kill(GetNode());
    tabOwner->GetNode().SetActive(true);
    Tweens::FadeGroup(GetNode(), 1, FadeTime);
}

void PhotoUIHideButtonLayer::FadeOut()
{
    Tweens::Kill(GetNode());
    Tweens::FadeGroup(GetNode(), 0, FadeTime).OnComplete(this, [this] { tabOwner->GetNode().SetActive(false); });
}

void PhotoUIHideButtonLayer::SetPairworkMode()
{
    categoryToggleSwitch->GetNode().SetActive(false);
}

} // namespace Verant::Pomlet
