#include "app/park/header/ParkHeaderWidgets.h"

#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkHeaderTimer);
REGISTER_COMPONENT(ParkHeaderNoticeComponent);

// The timer

void ParkHeaderTimer::Describe(Fields& fields)
{
    FIELDS(clockHand, timeText, canvasGroup, contentTransform, circleCenter);
    OPTIONAL_FIELDS(radius, startAngle, endAngle);
}

Fader& ParkHeaderTimer::Visibility()
{
    if (!fader)
        fader.emplace(canvasGroup, Ref<Node>(&GetNode()));
    return *fader;
}

void ParkHeaderTimer::Show()
{
    Fader& shown = Visibility();
    if (shown.IsShown())
        return;
    Tweens::Kill(*contentTransform);
    // From hidden it drops in from above; one still rising away turns back where it is.
    if (!GetNode().IsActiveSelf()) {
        canvasGroup->SetAlpha(0);
        contentTransform->SetLocalPosition({0, DropHeight, 0});
    }
    shown.FadeIn(MoveSeconds, Ease::OutSine);
    Tweens::MoveLocalY(*contentTransform, 0, MoveSeconds, Ease::OutSine);
}

void ParkHeaderTimer::Hide()
{
    Fader& shown = Visibility();
    if (!shown.IsShown())
        return;
    Tweens::Kill(*contentTransform);
    // The fade hides the timer at its end, as it has risen away, unless it is shown again first.
    shown.FadeOut(MoveSeconds, Ease::InSine);
    Tweens::MoveLocalY(*contentTransform, DropHeight, MoveSeconds, Ease::InSine);
}

std::string ParkHeaderTimer::FormatRemaining(int totalTime, int elapsedTime)
{
    const int remaining = std::max(totalTime - elapsedTime, 0);
    return Format("{0:02}:{1:02}", remaining / 60 % 60, remaining % 60);
}

void ParkHeaderTimer::SetTime(int totalTime, int elapsedTime)
{
    timeText->SetText(FormatRemaining(totalTime, elapsedTime));
    const float progress = totalTime > 0 ? static_cast<float>(elapsedTime) / static_cast<float>(totalTime) : 1.0f;
    clockHand->GetNode().SetLocalPosition(GetPosition(progress));
}

Vec3 ParkHeaderTimer::GetPosition(float progress) const
{
    const float share = std::clamp(progress, 0.0f, 1.0f);
    const float degrees = startAngle + share * (endAngle - startAngle);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return circleCenter->LocalPosition() + Vec3(radius * std::cos(radians), radius * std::sin(radians), 0);
}

// The words bomb's notice

void ParkHeaderNoticeComponent::Describe(Fields& fields)
{
    FIELDS(contentTransform, button, label);
}

void ParkHeaderNoticeComponent::Setup(const std::string& keyword)
{
    // The word was chosen by the player who planted the bomb.
    label->SetText(OthersText(keyword));
    PlayToggleAnimation(false, true);
    button->SetOnClick(this, &ParkHeaderNoticeComponent::Toggle);
}

void ParkHeaderNoticeComponent::PlayToggleAnimation(bool open, bool instant)
{
    // A close still pending from an earlier opening would shut a notice opened since.
    disposable.Dispose();
    isOpen = open;
    Tweens::Kill(*contentTransform);
    const float tab = RectTransform::Of(button->GetNode())->Width();
    const float x = open ? -contentTransform->Width() : -tab;
    const Tween slide = Tweens::SlideX(*contentTransform, x, SlideSeconds, Ease::OutCubic);
    if (instant)
        slide.Complete();
}

void ParkHeaderNoticeComponent::Toggle()
{
    PlayToggleAnimation(!isOpen, false);
    if (isOpen)
        disposable =
            Streams::Timer(AutoCloseSeconds).Subscribe(this, [this](Unit) { PlayToggleAnimation(false, false); });
}

} // namespace Verant::Pomlet::Park
