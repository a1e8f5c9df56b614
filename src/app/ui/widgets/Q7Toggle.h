#pragma once

#include "app/Prelude.h"
#include "engine/animation/Tween.h"
#include "engine/ui/controls/Toggle.h"

#include <string>

namespace Engine {
class Graphic;
class Image;
} // namespace Engine

namespace Verant::Pomlet {

enum class UISeType;

/// The check box and tab of every list and settings screen. It reports only real changes, plays a sound for each
/// state, tints its state graphic, and all toggles share a lock of 200 ms against double taps (apart from the
/// buttons' lock).
class Q7Toggle : public Toggle {
public:
    using SeMethod = Callback<void(const std::string&)>;

    static constexpr int LockMilliseconds = 200;

    /// Gives all toggles their sound; without one it keeps the one it has.
    static void SetPlaySeMethod(SeMethod playSe);
    static bool AnyProcess();

    void SetIsOn(bool on) override;
    void SetIsOnWithoutNotify(bool on) override;

    template<typename OwnerType, typename Function>
    Subscription OnValueChanged(OwnerType&& owner, Function function)
    {
        return onValueChanged.Connect(owner, std::move(function));
    }

    void OnPointerClick(PointerEvent& event) override;
    void Describe(Fields& fields) override;

    /// Once per real change, with the new state.
    Signal<bool> onValueChanged;
    /// Silences the next change.
    bool IsSeOneOff = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    virtual void PlaySe(const std::string& key);
    virtual void UpdateToggle();

    bool lastState = false;

private:
    void OnBaseValueChanged(bool on);
    void PlaySeFor(bool on);

    UISeType onSe{};
    UISeType offSe{};
    Ref<Graphic> stateTarget;
    Color onColor = Color::White();
    Color offColor = Color::White();
};

/// A toggle drawn as a sliding switch: its knob sits right when on and left when off.
class ToggleSwitch : public Q7Toggle {
public:
    using Q7Toggle::SetIsOnWithoutNotify;
    /// With `isAnimation` the knob slides, otherwise it jumps.
    void SetIsOnWithoutNotify(bool on, bool isAnimation);

    void Describe(Fields& fields) override;

protected:
    void OnStart() override;
    void UpdateToggle() override;

private:
    Ref<RectTransform> handle;
    float handlePositionX = 0;
    Tween knob;
};

/// A toggle that recolours its own image by state.
class Q7ColorToggle : public Q7Toggle {
public:
    void SetColor(bool on);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Color onImageColor = Color::White();
    Color offImageColor = Color::White();
};

} // namespace Verant::Pomlet
