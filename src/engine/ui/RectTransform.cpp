/*
 * Keeps the settings of an interface rectangle and answers for its size, edges and corners in
 * local, world and screen space. Setters for size, spacing and anchors pass through `Change`,
 * which drops the layout only when a value differs; the position goes to `offset` and `MoveNode`
 * instead. Geometry queries update the layout before they read `size`, `rest` or the node's
 * matrix, which may be stale until then. Boxes in other spaces come from projecting the four world
 * corners.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

template<typename Projection>
Rect BoxAround(const std::array<Vec3, 4>& corners, Projection project)
{
    // The box starts inside out, so the first corner replaces both limits.
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    for (const Vec3& corner : corners) {
        const Vec2 point = project(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

/// Leaves depth out, so that it also works for a node whose z scale is 0. A node that is flat on the screen has no
/// point that corresponds; the result then lies outside every rectangle.
Vec2 WorldToPlane(const Node& node, Vec3 world)
{
    const Matrix& matrix = node.WorldMatrix();
    // Only the x and y axes, as seen in world x and y, take part. Doubles keep tiny scales
    // invertible: 1e-23 on both axes has a determinant of 1e-46, which a float would round to 0.
    const glm::dmat2 axes(matrix);
    if (glm::determinant(axes) == 0)
        return Vec2(std::numeric_limits<float>::lowest());
    return glm::inverse(axes) * (glm::dvec2(world) - glm::dvec2(matrix[3]));
}

} // namespace

REGISTER_IMPLICIT_COMPONENT(RectTransform);

void RectTransform::Describe(Fields& fields)
{
    fields.Add("anchor", anchors);
    fields.Add("width", fixedSize[AxisX]);
    fields.Add("height", fixedSize[AxisY]);
    fields.Add("minWidth", minSize.x);
    fields.Add("minHeight", minSize.y);
    fields.Add("maxWidth", maxSize.x);
    fields.Add("maxHeight", maxSize.y);
    FIELDS(pivot, offset, sizeDelta, aspect, grow, fit, alignSelf, margin, padding, clip, clipMargin, clipSoftness);
    // Every element has a rectangle, so where its own component has a field of one of these names, that is meant.
    fields.GiveWay("padding");
    fields.GiveWay("minWidth");
    // A copy needs it to make sense of its node's position. No attribute can have this name.
    fields.Add("(placedAt)", placedAt);
}

Ref<RectTransform> RectTransform::Create(std::string name, const Ref<Node>& parent)
{
    return Of(*Node::Create(std::move(name), parent));
}

RectTransform* RectTransform::Parent() const
{
    // Looks a single node up, so a plain node in between also gives null.
    const Node* parent = GetNode().ParentPointer();
    return parent ? parent->Get<RectTransform>().Get() : nullptr;
}

Ref<Canvas> RectTransform::GetCanvas() const
{
    return GetNode().GetInParents<Canvas>();
}

// Both arguments must deduce the same `Value`, which is why `SetPivot` wraps its plain vector in
// an optional.
template<typename Value>
void RectTransform::Change(Value& field, const Value& value)
{
    if (field == value)
        return;
    field = value;
    InvalidateLayout();
    MarkChanged();
}

Vec2 RectTransform::Size()
{
    UpdateLayout();
    return size;
}

void RectTransform::SetWidth(std::optional<float> width)
{
    Change(fixedSize[AxisX], width);
}

void RectTransform::SetHeight(std::optional<float> height)
{
    Change(fixedSize[AxisY], height);
}

void RectTransform::SetSize(Vec2 value)
{
    SetWidth(value.x);
    SetHeight(value.y);
}

std::optional<float> RectTransform::FixedSize(Axis axis) const
{
    // The stored size is only masked: with `Fit::Width` a width of 200 is ignored here, and it
    // counts again after `Fit::None`.
    return Fits(axis) ? std::nullopt : fixedSize[axis];
}

void RectTransform::SetMinWidth(float width)
{
    Change(minSize.x, width);
}

void RectTransform::SetMinHeight(float height)
{
    Change(minSize.y, height);
}

void RectTransform::SetMaxWidth(float width)
{
    Change(maxSize.x, width);
}

void RectTransform::SetMaxHeight(float height)
{
    Change(maxSize.y, height);
}

void RectTransform::SetFit(Fit value)
{
    Change(fit, value);
}

void RectTransform::SetGrow(float share)
{
    Change(grow, share);
}

void RectTransform::SetAlignSelf(std::optional<Align> align)
{
    Change(alignSelf, align);
}

void RectTransform::SetMargin(const Insets& value)
{
    Change(margin, value);
}

void RectTransform::SetPadding(const Insets& value)
{
    Change(padding, value);
}

Vec2 RectTransform::AnchoredPosition()
{
    // A node that is no longer at `placedAt` was moved directly. The layout is updated first, so
    // that `Place` gets a current `size` and `rest` before `offset` is read.
    if (WasNodeMoved()) {
        UpdateLayout();
        Place(size, rest);
    }
    return offset;
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    offset = position;
    MoveNode();
}

void RectTransform::SetPivot(Vec2 value)
{
    Change(pivot, std::optional(value));
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    // `Pivot()` is read before the old anchors are replaced, so the pivot stays as it was. The
    // loop must come after, since `Stretches` looks at the new anchors.
    Change(anchors, std::optional(Anchors{min, max, Pivot()}));
    for (const Axis axis : {AxisX, AxisY}) {
        if (Stretches(axis))
            Change(fixedSize[axis], {});
    }
}

void RectTransform::ClearAnchors()
{
    Change(anchors, {});
}

Vec2 RectTransform::SizeDelta()
{
    RectTransform* parent = Parent();
    // With 400 units inside the margin and anchors at 0.25 and 0.75, a width of 180 gives 180 -
    // 200 = -20. Without a parent the result is the size itself.
    const Vec2 area = parent ? margin.Inside(parent->LocalRect()).Size() : Vec2(0);
    return Size() - area * (AnchorMax() - AnchorMin());
}

void RectTransform::SetSizeDelta(Vec2 delta)
{
    SetSizeDelta(AxisX, delta.x);
    SetSizeDelta(AxisY, delta.y);
}

void RectTransform::SetSizeDelta(Axis axis, float delta)
{
    Change(sizeDelta[axis], delta);
    Change(fixedSize[axis], Stretches(axis) ? std::nullopt : std::optional(delta));
}

void RectTransform::MoveEdges(Vec2 lowerBy, Vec2 upperBy)
{
    // Read before the position and size change below. With the pivot at 0.5, moving the left edge
    // by 10 takes 10 off the width and shifts the pivot by 5, which leaves the right edge in
    // place.
    const Vec2 delta = SizeDelta() + upperBy - lowerBy;
    SetAnchoredPosition(AnchoredPosition() + lowerBy * (1.0f - Pivot()) + upperBy * Pivot());
    for (const Axis axis : {AxisX, AxisY}) {
        // Edges that move together leave the size alone; setting it anyway could fix a side that
        // follows its content.
        if (lowerBy[axis] != upperBy[axis])
            SetSizeDelta(axis, delta[axis]);
    }
}

Rect RectTransform::LocalRect()
{
    UpdateLayout();
    return PlacedRect();
}

std::array<Vec3, 4> RectTransform::WorldCorners()
{
    const Rect area = LocalRect();
    const auto corner = [this](float x, float y) { return GetNode().LocalToWorld({x, y, 0}); };
    const Vec2 max = area.Max();
    return {corner(area.x, area.y), corner(area.x, max.y), corner(max.x, max.y), corner(max.x, area.y)};
}

Rect RectTransform::WorldBounds()
{
    return BoxAround(WorldCorners(), [](Vec3 world) { return Vec2(world); });
}

Rect RectTransform::BoundsIn(RectTransform& space)
{
    space.UpdateLayout();
    return BoxAround(WorldCorners(), [&](Vec3 world) { return WorldToPlane(space.GetNode(), world); });
}

Rect RectTransform::BoundsWithChildren()
{
    Rect bounds = LocalRect();
    for (const Ref<RectTransform>& below : GetNode().GetAllInChildren<RectTransform>()) {
        if (const Rect box = below->BoundsIn(*this); !box.IsEmpty())
            bounds = bounds.Union(box);
    }
    return bounds;
}

Rect RectTransform::ScreenBounds()
{
    const Ref<Canvas> canvas = GetCanvas();
    return BoxAround(WorldCorners(), [&](Vec3 world) { return canvas ? canvas->WorldToScreen(world) : Vec2(world); });
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen)
{
    UpdateLayout();
    const Ref<Canvas> canvas = GetCanvas();
    return WorldToPlane(GetNode(), canvas ? canvas->ScreenToWorld(screen) : Vec3(screen, 0));
}

Vec2 RectTransform::LocalToScreen(Vec2 local)
{
    UpdateLayout();
    const Ref<Canvas> canvas = GetCanvas();
    const Vec3 world = GetNode().LocalToWorld(Vec3(local, 0));
    return canvas ? canvas->WorldToScreen(world) : Vec2(world);
}

void RectTransform::SetScreenPosition(Vec2 screen)
{
    UpdateLayout();
    RectTransform* parent = Parent();
    // The offset counts from `rest`: a target at (120, 40) in the parent's space with `rest` at
    // (100, 0) gives (20, 40).
    SetAnchoredPosition((parent ? parent->ScreenToLocal(screen) : screen) - rest);
}

} // namespace Engine
