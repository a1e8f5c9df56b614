#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/input/PointerEvent.h"

namespace Engine {

class Scrollbar;

enum class ScrollAxis { X, Y, Both };

/// A window onto its first child, which a drag or the wheel moves: `<Scroll axis="x"><Row/></Scroll>`.
/// It asks for the size of its content and makes do with less. While it is disabled it stands still.
/// A subclass that overrides a hook or a drag event calls this class's too.
class ScrollView : public UiComponent,
                   public LayoutContainer,
                   public IDragHandler,
                   public IWheelHandler,
                   public IPointerObserver {
public:
    /// The rectangle that moves; empty while the view has no child.
    Ref<RectTransform> Content() const;
    bool IsHorizontal() const { return axis != ScrollAxis::Y; }
    bool IsVertical() const { return axis != ScrollAxis::X; }
    void SetAxis(ScrollAxis value);
    /// Whether the content can be pulled past its ends, from where it springs back.
    void SetElastic(bool value) { elastic = value; }

    /// How far it is scrolled from the top left: x to the right, y downwards. Past an end while it is pulled.
    Vec2 Offset() const;
    /// Jumps to an offset within the range.
    void SetOffset(Vec2 offset);
    /// The largest offset: how much longer the content is than the window.
    Vec2 Range() const;
    /// How far it is past its ends: negative before the start, positive beyond the end.
    Vec2 Overscroll() const { return Offset() - glm::clamp(Offset(), Vec2(0), Range()); }

    /// From 0 at the left and the bottom to 1 at the right and the top.
    Vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position) { SetOffset({position * Range().x, Offset().y}); }
    void SetVerticalNormalizedPosition(float position) { SetOffset({Offset().x, (1 - position) * Range().y}); }
    void ScrollToTop() { SetVerticalNormalizedPosition(1); }
    void ScrollToBottom() { SetVerticalNormalizedPosition(0); }
    /// Scrolls just far enough to show a rectangle of the content.
    void Reveal(RectTransform& target);

    /// The change of the offset in a second.
    Vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragPointer.has_value(); }

    bool AcceptsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    bool OnWheel(const WheelInput& wheel) override;
    void ObservePointer(PointerPhase phase, PointerEvent& event) override;

    Arrangement GetArrangement() const override;
    void Describe(Fields& fields) override;
    void OnBuilt() override;

    /// Fires with the normalised position in each frame in which the offset or the range changed.
    Signal<Vec2> onValueChanged;

protected:
    void OnAttached() override;
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    Vec2 AxisMask() const { return {IsHorizontal() ? 1 : 0, IsVertical() ? 1 : 0}; }
    void MoveTo(Vec2 offset) const;
    void Coast(float seconds);
    void ReportMovement();

    ScrollAxis axis = ScrollAxis::Y;
    bool elastic = true;
    bool inertia = true;
    Ref<Scrollbar> scrollbar;

    Vec2 velocity{};
    std::optional<int> dragPointer;
    /// Where the drag would have the content if nothing held it back at the ends.
    Vec2 dragOffset{};
    /// The offset that the drag last gave the content.
    Vec2 draggedTo{};
    Vec2 movedThisFrame{};
    Vec2 reportedOffset{};
    Vec2 reportedRange{};
    bool isReporting = false;
};

} // namespace Engine
