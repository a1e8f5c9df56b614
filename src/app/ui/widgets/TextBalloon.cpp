/*
 * Drives small visual parts of a screen that share no state: a balloon shown for the length of its
 * animation, a bobbing element, a colour shift written to a material, and a notice badge. Each
 * works on its own node or on what Describe binds.
 */
#include "app/ui/widgets/TextBalloon.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

constexpr float BobHeight = 10;
constexpr float BobSeconds = 0.5f;

} // namespace

REGISTER_COMPONENT(TextBalloon);
REGISTER_COMPONENT(PingPongComponent);
REGISTER_COMPONENT(UIHsv);
REGISTER_COMPONENT(PomletNotificationBadge);

void TextBalloon::Describe(Fields& fields)
{
    FIELDS(label, balloonAnimator);
}

void TextBalloon::SetText(const std::string& shown)
{
    label->SetText(shown);
}

void TextBalloon::Play()
{
    // Both tests are needed: a hidden balloon may start at once wherever its animator stands, and
    // a visible one only when its animation has ended.
    if (GetNode().IsActiveSelf() && !AnimatorExtension::IsEnd(balloonAnimator))
        return;
    GetNode().SetActive(true);
    AnimatorExtension::Play(balloonAnimator, "Open", 0, {}, {this, [this] { GetNode().SetActive(false); }});
}

void PingPongComponent::OnEnable()
{
    UiComponent::OnEnable();
    // The swing starts from where the node stands when enabled: from y 50 it goes to 60 and back,
    // half a second each way.
    bob = Tweens::MoveY(GetNode(), GetNode().WorldPosition().y + BobHeight, BobSeconds).Yoyo();
}

void PingPongComponent::OnDisable()
{
    bob.Kill();
    UiComponent::OnDisable();
}

void UIHsv::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(hue, saturation, brightness);
}

void UIHsv::Write(std::string_view property, float value)
{
    // Without a graphic or a material nothing is drawn differently, but the setter has already
    // stored the value.
    if (const auto graphic = Get<Graphic>(); graphic && graphic->GetMaterial())
        graphic->GetMaterial()->SetFloat(property, value);
}

void UIHsv::SetHue(float value)
{
    // Values are cut off, not wrapped round: 400 becomes 360 and -10 becomes 0. The getter returns
    // this limited value.
    hue = std::clamp(value, 0.0f, 360.0f);
    Write("_Hue", hue);
}

void UIHsv::SetSaturation(float value)
{
    saturation = std::clamp(value, 0.0f, 1.0f);
    Write("_Sat", saturation);
}

void UIHsv::SetBrightness(float value)
{
    brightness = std::clamp(value, 0.0f, 3.0f);
    Write("_Val", brightness);
}

void UIHsv::SetHsv(float newHue, float newSaturation, float newBrightness)
{
    SetHue(newHue);
    SetSaturation(newSaturation);
    SetBrightness(newBrightness);
}

void PomletNotificationBadge::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(noticeType, notificationBadge);
}

void PomletNotificationBadge::SetBadgeActive(bool active)
{
    if (notificationBadge)
        notificationBadge->SetActive(active);
}

bool PomletNotificationBadge::IsActive() const
{
    // Tells the badge's own switch; a hidden parent does not make it false.
    return notificationBadge && notificationBadge->IsActiveSelf();
}

} // namespace Verant::Pomlet
