#pragma once

#include "support/EngineTest.h"

#include "engine/core/Color.h"
#include "engine/device/Input.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A fixture that uses the interface as a player does: it sees what is shown and touches through real hit testing.
///
/// A target is a node's id or name ("okButton"), one below another at any depth ("FoodListMenu/closeButton"), or one
/// of several in the order of the hierarchy ("foodItem[2]"). Otherwise, of several the one in front is meant.
/// Every action waits until its target is shown, still and within reach, and scrolls to it if need be. One that cannot
/// be done ends the test with a message that says what was in the way, and leaves the picture "failure".
class UiTest : public EngineTest {
public:
    /// What passes after each action: enough for a screen to open and for a lock against double taps to end.
    static constexpr double PauseSeconds = 0.35;

    /// Puts a template, given as text, on a new overlay canvas.
    Ref<Node> Show(std::string xml, int sortingOrder = 0);

    // Looking

    /// Active, on a canvas that is on, and not faded out. It may be covered or scrolled away.
    bool IsShown(std::string_view target) { return !FindAll(target).empty(); }
    std::vector<Ref<Node>> FindAll(std::string_view target);
    /// Waits for the target to be shown.
    Ref<Node> Find(std::string_view target);
    template<typename T>
    Ref<T> Find(std::string_view target)
    {
        return Find(target)->Get<T>();
    }
    /// The shown target nearest to a text that reads exactly this, such as a list's button on the row of a name;
    /// none when no row of such a target holds it.
    Ref<Node> FindBeside(std::string_view target, std::string_view text);
    /// The texts shown on and below the target, without their tags, joined by spaces.
    std::string TextOf(std::string_view target);
    /// Every text that is shown.
    std::vector<std::string> ShownTexts();
    /// Whether some shown text has this in it.
    bool ShowsText(std::string_view part);
    /// The box around the target, in the screen's pixels from the bottom left.
    Rect BoundsOf(std::string_view target);
    /// What the canvas multiplies a graphic's colour by: the tint of every control around it, such as the wash of a
    /// button that is off.
    static Color ControlsTint(const Node& graphic);
    /// The contrast of two colours as the web's accessibility rules reckon it, from 1 to 21.
    static double ContrastRatio(const Color& one, const Color& other);
    /// Saves the screen as build/screenshots/<Suite>/<Test>-<name>.png.
    void Screenshot(std::string_view name = {});

    // Waiting

    void WaitFor(std::string_view target) { Find(target); }
    void WaitForGone(std::string_view target);
    /// Waits for a running component of this type, such as a screen.
    template<typename T>
    Ref<T> WaitFor()
    {
        return WaitForComponent(typeid(T), [](const Component& any) { return dynamic_cast<const T*>(&any) != nullptr; })
            .template As<T>();
    }
    /// Waits for some shown text to have this in it.
    void WaitForText(std::string_view part);
    /// Waits for the target, or one of the texts below it, to read exactly this.
    void WaitForText(std::string_view target, std::string_view text);

    // Acting

    void Tap(std::string_view target);
    void Tap(Node& node);
    void Tap(const Component& component) { Tap(component.GetNode()); }
    /// Taps a text that reads exactly this or, if there is none, one that has it in it.
    void TapText(std::string_view text);
    /// Taps whatever is there, in two frames and with no pause.
    void TapAt(Vec2 screen);
    void LongPress(std::string_view target, double seconds = 1);
    /// Drags from the target and stops before letting go, so that nothing coasts.
    void Drag(std::string_view target, Vec2 way);
    void Drag(Vec2 from, Vec2 to);
    /// Drags onto another target.
    void DragOnto(std::string_view target, std::string_view destination);
    /// Drags fast and lets go while moving.
    void Flick(std::string_view target, Vec2 way);
    /// Moves two fingers apart by a factor.
    void Pinch(Vec2 center, float factor);
    /// Positive notches are away from the player: they scroll up and zoom in.
    void Wheel(std::string_view target, float notches);
    void WheelAt(Vec2 screen, float notches);
    /// Taps a text field and types over what it holds. The field goes on editing.
    void Type(std::string_view target, const std::string& text);
    /// Presses Escape.
    void PressBack();

    // Single steps of a pointer, for what the actions above cannot say. They pass no time, but for `MovePointer`.

    /// A point at which a touch reaches the target, once there is one.
    Vec2 Reach(std::string_view target);
    /// One where a touch reaches it now, if any; it waits for nothing.
    std::optional<Vec2> TouchPointOf(std::string_view target);
    void PressPointer(Vec2 screen, int id = 0) { Input::Send(PointerInput{PointerPhase::Down, screen, id}); }
    /// Moves a held pointer in a straight line, a step each frame.
    void MovePointer(Vec2 screen, int frames = 1, int id = 0);
    void ReleasePointer(int id = 0);

protected:
    std::string DescribeState() override;
    /// A text that a wait or a tap looks for as it stands, given before it looks.
    virtual void LooksForText(std::string_view text) {}
    /// Why the game would let a tap on the target go unanswered now, as a player would find; empty when it takes it.
    virtual std::string TapHeldBack(const Node& target) { return {}; }

private:
    using Candidates = FunctionRef<std::vector<Ref<Node>>()>;

    Vec2 Reach(Candidates candidates, std::string_view description);
    Ref<Component> WaitForComponent(const std::type_info& type, bool (*matches)(const Component&));
    Vec2 HeldPosition(int id) const;

    /// Why the current wait is not over yet.
    std::string obstacle;
    /// The target that it waits for and that is not shown, explained only should the wait end in failure: the
    /// explanation walks every node, hidden ones too.
    std::string missing;
};

} // namespace Engine
