/*
 * Plays a tab's change of state: sound, highlight, icon and colours. OnCreate notes where the icon
 * rests, OnStart sets the pose without motion and only then listens for changes, and a change
 * after that plays a sound and tweens from the pose at hand. For the animated types ShowPose and
 * Animate lead to the same end states, so a change to one needs the same change in the other. The
 * sound callback is shared by all toggles.
 */
#include "app/ui/widgets/PomletToggle.h"

#include "app/sound/SoundTypes.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Global.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

struct PomletToggleSound {
    PomletToggle::SeMethod playSe;
};

} // namespace

REGISTER_COMPONENT(PomletToggle);

void PomletToggle::Describe(Fields& fields)
{
    Toggle::Describe(fields);
    OPTIONAL_FIELDS(onSe, offSe, toggleAnimationType, bgColor, selectedImage, onSelectedImageDuration,
                    offSelectedImageDuration, icon, normalIconColor, selectedIconColor, selectedIconSize,
                    selectedIconMoveDistance, onIconDuration, offIconDuration, text, normalTextColor,
                    selectedTextColor);
}

// An empty callback is ignored, so the one already registered stays.
void PomletToggle::SetPlaySeMethod(SeMethod playSe)
{
    if (playSe)
        Global<PomletToggleSound>().playSe = std::move(playSe);
}

// NONE also gives false here, so callers must test for NONE before they read false as vertical.
bool PomletToggle::Horizontal() const
{
    return toggleAnimationType == ToggleAnimationType::RIGHT || toggleAnimationType == ToggleAnimationType::LEFT;
}

void PomletToggle::OnCreate()
{
    Toggle::OnCreate();
    // Taken before ShowPose can move the icon, since later positions are counted from it: with a
    // rest at y 10 and a distance of 8, on is 18 and off is 10 again, however often it flips.
    if (icon)
        iconPosition = icon->Rectangle().AnchoredPosition();
}

void PomletToggle::OnStart()
{
    Toggle::OnStart();
    ShowPose(IsOn());
    SetColor();
    // Connected after the first pose, so that setting it plays neither sound nor tween.
    onValueChanged.Connect(this, [this](bool on) {
        PlaySe(on);
        Animate(on);
    });
}

// A tab chosen without an event, as a screen opens on it, takes its colours all the same.
void PomletToggle::OnStateChanged()
{
    Toggle::OnStateChanged();
    SetColor();
}

void PomletToggle::ShowPose(bool on)
{
    using enum ToggleAnimationType;
    if (selectedImage) {
        Vec2 scale{1, 1};
        // When off, only the axis that grows is 0; the other must stay 1, because Animate scales
        // just the one axis.
        if (!on)
            scale = toggleAnimationType == NONE ? Vec2(0) : Horizontal() ? Vec2(0, 1) : Vec2(1, 0);
        selectedImage->GetNode().SetLocalScale(Vec3(scale, 0));
    }
    if (icon) {
        Vec2 position = iconPosition;
        if (on && toggleAnimationType != NONE)
            position += Horizontal() ? Vec2(selectedIconMoveDistance, 0) : Vec2(0, selectedIconMoveDistance);
        icon->Rectangle().SetAnchoredPosition(position);
        icon->GetNode().SetLocalScale(on ? selectedIconSize : 1.0f);
    }
}

void PomletToggle::Animate(bool on)
{
    using enum ToggleAnimationType;
    const float imageSeconds = on ? onSelectedImageDuration : offSelectedImageDuration;
    const float iconSeconds = on ? onIconDuration : offIconDuration;
    const float grown = on ? 1.0f : 0.0f;
    if (selectedImage) {
        // A tween still running from the last flip would pull towards the opposite state.
        Tweens::Kill(selectedImage->GetNode());
        if (toggleAnimationType == NONE)
            selectedImage->GetNode().SetLocalScale(Vec3(grown, grown, 0));
        else if (Horizontal())
            Tweens::ScaleX(*selectedImage, grown, imageSeconds, Ease::OutCirc);
        else
            Tweens::ScaleY(*selectedImage, grown, imageSeconds, Ease::OutCirc);
    }
    if (icon) {
        Tweens::Kill(icon->GetNode());
        if (toggleAnimationType != NONE) {
            const float moved = on ? selectedIconMoveDistance : 0;
            if (Horizontal())
                Tweens::SlideX(*icon, iconPosition.x + moved, iconSeconds, Ease::OutCirc);
            else
                Tweens::SlideY(*icon, iconPosition.y + moved, iconSeconds, Ease::OutCirc);
            Tweens::Scale(*icon, on ? selectedIconSize : 1.0f, iconSeconds, Ease::OutCirc);
        }
    }
    SetColor();
}

void PomletToggle::SetColor()
{
    // The highlight has one colour for both states; it is hidden by its scale, not by its colour.
    if (selectedImage)
        selectedImage->SetColor(bgColor);
    if (icon)
        icon->SetColor(IsOn() ? selectedIconColor : normalIconColor);
    if (text)
        text->SetColor(IsOn() ? selectedTextColor : normalTextColor);
}

void PomletToggle::SetColor(Color background, Color normalIcon, Color selectedIcon, Color normalText,
                            Color selectedText)
{
    bgColor = background;
    normalIconColor = normalIcon;
    selectedIconColor = selectedIcon;
    normalTextColor = normalText;
    selectedTextColor = selectedText;
    SetColor();
}

void PomletToggle::PlaySe(bool on)
{
    const UISeType sound = on ? onSe : offSe;
    const SeMethod& play = Global<PomletToggleSound>().playSe;
    // Stays silent for a toggle that cannot be pressed, before a callback is registered, and for a
    // sound set to None.
    if (IsInteractable() && play && sound != UISeType::None)
        play(ToName(sound));
}

} // namespace Verant::Pomlet
