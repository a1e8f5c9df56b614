#include "engine/ui/controls/ScrollView.h"

#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/layout/FlowLayout.h"

namespace Engine {

namespace {

/// The rates, per second, at which coasting dies down and at which the content returns from beyond an end.
constexpr float Friction = 2.5f;
constexpr float SpringRate = 16;
/// How quickly the speed of a drag forgets earlier frames.
constexpr float SpeedSmoothing = 25;
/// How much of a pull the content follows just past an end.
constexpr float ScrollGive = 0.55f;
constexpr float RestingSpeed = 8;
constexpr float ScrollRestingDistance = 0.1f;
/// A press on content that moves faster than this only stops it.
constexpr float CatchingSpeed = 200;
constexpr float UnitsPerNotch = 90;
constexpr float LeastHandleSpan = 0.08f;
/// Content longer than the window by less than this, in units, is taken as fitting: a bar that hides stays hidden.
constexpr float MeaningfulRange = 0.5f;

/// Content moves left as the offset grows, and up.
const Vec2 ContentFromOffset(-1, 1);

/// How far the content goes when it is pulled past an end: ever less, and never as far as the window is long.
Vec2 Stretched(Vec2 pull, Vec2 window)
{
    return pull * ScrollGive / (glm::abs(pull) * ScrollGive / window + 1.0f);
}

/// The inverse of `Stretched`.
Vec2 PullFor(Vec2 stretch, Vec2 window)
{
    constexpr float MostOfTheWindow = 0.99f;
    return stretch / ScrollGive / (1.0f - glm::min(glm::abs(stretch) / window, MostOfTheWindow));
}

} // namespace

REGISTER_COMPONENT_AS(ScrollView, "Scroll");

void ScrollView::Describe(Fields& fields)
{
    FIELDS(axis, elastic, inertia);
    OPTIONAL_FIELDS(scrollbar);
}

void ScrollView::OnBuilt()
{
    const auto flows = [](const Ref<Node>& child) {
        const Ref<RectTransform> rectangle = child->Get<RectTransform>();
        return child->IsActiveSelf() && rectangle && !rectangle->IsAnchored();
    };
    if (Get<FlowLayout>() || std::ranges::count_if(GetNode().Children(), flows) > 1)
        throw Error("a scroll view moves one child: put a <Column> or a <Row> in it and lay things out there");
}

void ScrollView::OnAttached()
{
    Rectangle().SetClips(true);
}

void ScrollView::OnCreate()
{
    if (!scrollbar)
        return;
    // Until the content's size is known there is nothing to scroll to; the first report of a range says otherwise.
    scrollbar->SetScrollable(false);
    scrollbar->OnValueChanged(this, [this](float position) {
        if (isReporting)
            return;
        if (IsVertical())
            SetVerticalNormalizedPosition(position);
        else
            SetHorizontalNormalizedPosition(position);
    });
}

void ScrollView::OnDisable()
{
    dragPointer.reset();
    StopMovement();
    // Nothing would bring back content that has become too short for where it was.
    if (!GetNode().IsDestroyed() && GetNode().IsActiveInHierarchy())
        SetOffset(Offset());
}

Arrangement ScrollView::GetArrangement() const
{
    return {.scrolls = {IsHorizontal(), IsVertical()}};
}

void ScrollView::SetAxis(ScrollAxis value)
{
    axis = value;
    InvalidateLayout();
}

Ref<RectTransform> ScrollView::Content() const
{
    for (const Ref<Node>& child : GetNode().Children()) {
        if (child)
            return RectTransform::Of(*child);
    }
    return nullptr;
}

Vec2 ScrollView::Offset() const
{
    const Ref<RectTransform> content = Content();
    if (!content)
        return {};
    const Rect window = content->Margin().Inside(Rectangle().ContentRect());
    const Rect area = content->LocalRect();
    const Vec2 topLeft = Vec2(content->GetNode().LocalPosition()) + Vec2(area.x, area.Max().y);
    return (topLeft - Vec2(window.x, window.Max().y)) * ContentFromOffset * AxisMask();
}

Vec2 ScrollView::Range() const
{
    const Ref<RectTransform> content = Content();
    const Vec2 size = content ? content->Size() + content->Margin().Total() : Vec2(0);
    return glm::max(size - Rectangle().ContentRect().Size(), Vec2(0)) * AxisMask();
}

void ScrollView::SetOffset(Vec2 offset)
{
    StopMovement();
    MoveTo(glm::clamp(offset, Vec2(0), Range()));
}

void ScrollView::MoveTo(Vec2 offset) const
{
    const Vec2 step = (offset - Offset()) * AxisMask();
    if (const Ref<RectTransform> content = Content(); content && step != Vec2(0))
        content->SetAnchoredPosition(content->AnchoredPosition() + step * ContentFromOffset);
}

Vec2 ScrollView::NormalizedPosition() const
{
    const Vec2 offset = Offset();
    const Vec2 range = Range();
    return {range.x > 0 ? offset.x / range.x : 0, range.y > 0 ? 1 - offset.y / range.y : 1};
}

void ScrollView::Reveal(RectTransform& target)
{
    const Rect window = Rectangle().ContentRect();
    const Rect box = target.BoundsIn(Rectangle());
    // Where it is larger than the window, its top left wins.
    const Vec2 toStart(box.x - window.x, window.Max().y - box.Max().y);
    const Vec2 toEnd(box.Max().x - window.Max().x, window.y - box.y);
    SetOffset(Offset() + glm::min(toStart, glm::max(toEnd, Vec2(0))));
}

void ScrollView::ObservePointer(PointerPhase phase, PointerEvent& event)
{
    if (phase != PointerPhase::Down)
        return;
    if (glm::length(velocity) > CatchingSpeed)
        event.CancelClick();
    StopMovement();
}

bool ScrollView::AcceptsDrag(const PointerEvent& event) const
{
    const Vec2 way = glm::abs(event.position - event.pressPosition);
    return !IsDragging() && (way.x > way.y ? IsHorizontal() : IsVertical());
}

void ScrollView::OnBeginDrag(PointerEvent& event)
{
    if (!IsActiveAndEnabled())
        return;
    const Vec2 overscroll = Overscroll();
    dragPointer = event.id;
    draggedTo = Offset();
    dragOffset = draggedTo - overscroll + PullFor(overscroll, glm::max(Rectangle().Size(), Vec2(1)));
    movedThisFrame = {};
}

void ScrollView::OnDrag(PointerEvent& event)
{
    if (dragPointer != event.id)
        return;
    RectTransform& window = Rectangle();
    const Vec2 moved = window.ScreenToLocal(event.position) - window.ScreenToLocal(event.position - event.delta);
    const Vec2 before = Offset();
    // The owner may have moved the content since the last step, as when it adds rows above.
    dragOffset += moved * ContentFromOffset * AxisMask() + before - draggedTo;

    const Vec2 inRange = glm::clamp(dragOffset, Vec2(0), Range());
    if (!elastic)
        dragOffset = inRange;
    MoveTo(inRange + Stretched(dragOffset - inRange, glm::max(window.Size(), Vec2(1))));
    draggedTo = Offset();
    movedThisFrame += draggedTo - before;
}

void ScrollView::OnEndDrag(PointerEvent& event)
{
    if (dragPointer != event.id)
        return;
    dragPointer.reset();
    if (!inertia)
        StopMovement();
}

bool ScrollView::OnWheel(const WheelInput& wheel)
{
    // A plain wheel moves a strip that only scrolls sideways too.
    const Vec2 notches =
        IsVertical() ? Vec2(wheel.notches.x, -wheel.notches.y) : Vec2(wheel.notches.x - wheel.notches.y, 0);
    const Vec2 before = Offset();
    const Vec2 wanted = before + notches * UnitsPerNotch;
    const Vec2 inRange = glm::clamp(wanted, Vec2(0), Range());
    const bool moves = glm::distance(inRange, before) > ScrollRestingDistance;
    if (!moves && !IsVertical())
        return false;
    StopMovement();
    // A list bounces at its end as it does under a finger, which is also how it is asked for more.
    const bool bounces = elastic && IsVertical() && Range().y > 0;
    MoveTo(bounces ? inRange + Stretched(wanted - inRange, glm::max(Rectangle().Size(), Vec2(1))) : inRange);
    return moves || bounces;
}

void ScrollView::Update()
{
    const float seconds = Time::RealDelta();
    if (!IsDragging())
        Coast(seconds);
    else if (seconds > 0)
        velocity = Lerp(std::exchange(movedThisFrame, {}) / seconds, velocity, std::exp(-SpeedSmoothing * seconds));
    ReportMovement();
}

void ScrollView::Coast(float seconds)
{
    // Asked every frame of a view that stands still, so the offset and the range are each worked out once.
    Vec2 offset = Offset();
    const Vec2 range = Range();
    const Vec2 overscroll = offset - glm::clamp(offset, Vec2(0), range);
    if (velocity == Vec2(0) && overscroll == Vec2(0))
        return;

    for (const Axis along : {AxisX, AxisY}) {
        float& speed = velocity[along];
        if (const float beyond = overscroll[along]; beyond != 0) {
            // A critically damped spring, solved exactly, so that a long frame cannot make it swing.
            const float decay = std::exp(-SpringRate * seconds);
            const float push = (speed + SpringRate * beyond) * seconds;
            const float left = (beyond + push) * decay;
            speed = (speed - SpringRate * push) * decay;
            const bool hasSettled =
                !elastic || (std::abs(left) < ScrollRestingDistance && std::abs(speed) < RestingSpeed);
            offset[along] += (hasSettled ? 0 : left) - beyond;
            speed = hasSettled ? 0 : speed;
        } else {
            speed *= std::abs(speed) < RestingSpeed ? 0 : std::exp(-Friction * seconds);
            offset[along] += speed * seconds;
        }
    }
    MoveTo(elastic ? offset : glm::clamp(offset, Vec2(0), range));
}

void ScrollView::ReportMovement()
{
    const Vec2 offset = Offset();
    const Vec2 range = Range();
    if (offset == reportedOffset && range == reportedRange)
        return;
    reportedOffset = offset;
    reportedRange = range;
    if (scrollbar) {
        const Axis along = IsVertical() ? AxisY : AxisX;
        const float window = std::max(Rectangle().ContentRect().Size()[along], 1.0f);
        const auto reporting = RaiseFlag(isReporting);
        scrollbar->SetHandleSpan(std::max(window / (window + reportedRange[along]), LeastHandleSpan));
        scrollbar->SetValue(NormalizedPosition()[along]);
        scrollbar->SetScrollable(reportedRange[along] >= MeaningfulRange);
    }
    onValueChanged.Emit(NormalizedPosition());
}

} // namespace Engine
