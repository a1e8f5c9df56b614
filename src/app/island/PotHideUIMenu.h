#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Verant::Pomlet {

class Q7Button;

/// The button that clears an island's interface away for a look at the island, and brings it back. Pressed, it slides
/// itself down out of the way and turns its arrow round to point up, then tells its owner what to hide or show. The
/// back key passes it by; in the tutorial it never shows.
class PotHideUIMenu final : public AbstractSubLayer {
public:
    /// How far down the button waits while the interface is hidden, and how long its moves take, in seconds.
    static constexpr float HideDistance = 120;
    static constexpr float MoveSeconds = 0.3f;
    static constexpr float ArrowTurnSeconds = 0.15f;
    static constexpr float HiddenArrowAngle = 180;
    static constexpr float UnusableAlpha = 0.5f;

    /// What the island lets the button do at the moment.
    enum class Availability {
        /// The interface stands as the button left it: the button works.
        Usable,
        /// The island is busy for a moment: the button shows, faded, and takes no tap.
        Busy,
        /// A screen lies over the island: the button steps aside, keeping what it hid hidden.
        Aside,
        /// The island has hidden its interface itself (photos, a shop, the heart link ended): the button goes, and
        /// when it comes back the interface is shown again.
        Taken,
    };

    void Describe(Fields& fields) override;

    /// Whether the button hides the interface now; it starts false.
    const ReactiveProperty<bool>& IsHide() const { return isHide; }
    /// Keeps the callback, told of every new state; in the tutorial the button never shows.
    void Setup(bool tutorial, Callback<void(bool)> onHide);
    /// Hides the interface, or brings it back, with the button's slide and its arrow's turn.
    void ToggleHide();
    /// Usable at full strength; or, not enabled, out of sight when `hide`, else faded and not usable. Nothing in the
    /// tutorial.
    void EnableButton(bool enable, bool hide);
    /// Takes the look that `availability` asks for; the button shows the interface again first when it is taken.
    void SetAvailability(Availability availability);

    Vec2 PositionShow() const { return positionShow; }
    Vec2 PositionHide() const { return positionHide; }

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    bool IgnoreBack() const override { return true; }

private:
    void StopMoves();

    Ref<Q7Button> button;
    Ref<RectTransform> arrow;
    Ref<RectTransform> buttonRect;
    ReactiveProperty<bool> isHide{false};
    /// Does nothing until set.
    Callback<void(bool)> onHide;
    Vec2 positionShow{};
    Vec2 positionHide{};
    bool isTutorial = false;
};

} // namespace Verant::Pomlet
