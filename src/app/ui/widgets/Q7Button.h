#pragma once

#include "app/Prelude.h"
#include "app/core/layer/TapLock.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "engine/core/Subscription.h"
#include "engine/ui/controls/Button.h"

#include <string>

namespace Verant::Pomlet {

enum class UISeType;

/// The push button of every screen. All buttons share one input lock, so that a tap cannot start two flows at once:
/// a click takes it for 0.3 s, and a click while it is held does nothing. A button may also tell double clicks and
/// holds, and plays its interface sound, which the season may replace. While it cannot be pressed it takes the
/// `DisabledButtonLook`, unless `disableTransitionOverride` leaves that to its screen.
class Q7Button : public Button {
public:
    using SeMethod = Callback<void(const std::string&)>;

    static constexpr float LockDuration = TapLock::TapSeconds;
    /// The longest gap between the clicks of a double click, and how long a single one waits for a second.
    static constexpr float DoubleClickInterval = 0.22f;
    static constexpr float HoldTime = 0.8f;

    /// Gives all buttons their sounds: plain, and one that the seasonal tap sound may replace. Without `playSe` it
    /// keeps the pair it has.
    static void SetPlaySeMethod(SeMethod playSe, SeMethod playSeasonalTapSe);
    /// The buttons' lock is the shared `TapLock`.
    static void AnyButtonAsync(float seconds) { TapLock::HoldFor(seconds); }
    static void LockInput() { TapLock::Hold(); }
    static void ReleaseLock() { TapLock::Release(); }
    static bool AnyProcess() { return TapLock::Held(); }
    static void SetAnyProcess(bool locked) { TapLock::SetHeld(locked); }

    /// Looks as it does when it cannot be pressed while it still takes taps, for a button whose tap tells why it is
    /// off.
    void SetLooksDisabled(bool value);
    bool LooksDisabled() const { return looksDisabled; }
    /// A cover that its screen lays over it while it is off and it still takes taps: drawn in the off look itself, it
    /// keeps its colours when the button takes the look. `SetSwitchedOn` names it.
    void SetOffCover(Node* cover);
    /// Sets the colour of a graphic on a button or below it, as a season's colours do; while the button looks
    /// disabled, the colour that the graphic gets back.
    static void SetGraphicColor(Graphic& graphic, const Color& color);

    UISeType ButtonSound() const { return sound; }
    void SetButtonSound(UISeType value) { sound = value; }

    /// Plays the button's sound.
    virtual void PlaySe();
    /// Plays a sound through the plain hook, which no season replaces.
    static void PlayPlainSe(const std::string& key);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    void Describe(Fields& fields) override;

    /// Only on buttons with `activateDoubleClick`; their single clicks then come 0.22 s late.
    Signal<> onDoubleClick;
    /// Only on buttons with `activateHold`: a press of 0.8 s that stays on the button. No click follows it.
    Signal<> onHold;

protected:
    void OnCreate() override;
    void OnInteractableChanged() override;

private:
    void ShowWhetherInteractable();

    bool RegisterDoubleClick();
    void ExecuteHold();

    bool disableTransitionOverride = false;
    bool activateDoubleClick = false;
    bool activateHold = false;
    bool isNotChangeTapSound = false;
    bool looksDisabled = false;
    UISeType sound{};

    bool outOfRange = false;
    bool executedHold = false;
    /// The times of the last two clicks, the older first.
    double clickTimes[2] = {0, 0};
    ScopedSubscription pendingClick;
    ScopedSubscription pendingHold;
    DisabledButtonLook disabledLook;
    Weak<Node> offCover;
    bool isCreated = false;
};

} // namespace Verant::Pomlet
