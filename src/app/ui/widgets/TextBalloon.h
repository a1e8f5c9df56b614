#pragma once

#include "app/Prelude.h"
#include "app/model/notices/NoticeType.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Animator;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// A speech balloon that pops up with a text and goes when its animation ends. Its template starts it hidden.
class TextBalloon : public Component {
public:
    void SetText(const std::string& shown);
    /// Does nothing while the balloon still shows.
    void Play();

    void Describe(Fields& fields) override;

private:
    Ref<Text> label;
    Ref<Animator> balloonAnimator;
};

/// Bobs its element up and down for as long as it is shown.
class PingPongComponent : public UiComponent {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween bob;
};

/// Shifts the hue, saturation and brightness of the graphic on its node, through its material.
class UIHsv : public UiComponent {
public:
    float Hue() const { return hue; }
    /// From 0 to 360.
    void SetHue(float value);
    float Saturation() const { return saturation; }
    /// From 0 to 1.
    void SetSaturation(float value);
    float Brightness() const { return brightness; }
    /// From 0 to 3.
    void SetBrightness(float value);
    void SetHsv(float newHue, float newSaturation, float newBrightness);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override { SetHsv(hue, saturation, brightness); }

private:
    void Write(std::string_view property, float value);

    float hue = 0;
    float saturation = 1;
    float brightness = 1;
};

/// The badge of one kind of notice.
class PomletNotificationBadge : public Component {
public:
    NoticeType NoticeTypeKey() const { return noticeType; }
    void SetBadgeActive(bool active);
    bool IsActive() const;

    void Describe(Fields& fields) override;

private:
    NoticeType noticeType = NoticeType::Unknown;
    Ref<Node> notificationBadge;
};

} // namespace Verant::Pomlet
