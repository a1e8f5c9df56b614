/*
 * Builds tweens for nodes and rectangles, and finds tracks again by their target. Moves, scales
 * and slides pick a `NodeVector` and an axis mask and go through `Change` to `Property`, while
 * turns, punches and jumps bring a writer of their own; both ways end in `Drive`, which wraps the
 * writer in a `ValueTrack`. A writer reads its start value at its first call and keeps it for
 * later passes, so a tween made early starts from where the node is when it plays. The functions
 * at the end ask the `TweenClock` for a target's tracks and act on that list.
 */
#include "engine/animation/Tweens.h"

#include "engine/animation/TweenClock.h"
#include "engine/animation/TweenTrack.h"
#include "engine/core/Global.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

namespace {

/// How to read and write one of a node's vectors.
struct NodeVector {
    Vec3 (*read)(Node&);
    void (*write)(Node&, Vec3);
};

constexpr NodeVector WorldPosition{[](Node& node) { return node.WorldPosition(); },
                                   [](Node& node, Vec3 value) { node.SetWorldPosition(value); }};
constexpr NodeVector LocalPosition{[](Node& node) { return node.LocalPosition(); },
                                   [](Node& node, Vec3 value) { node.SetLocalPosition(value); }};
constexpr NodeVector LocalScale{[](Node& node) { return node.LocalScale(); },
                                [](Node& node, Vec3 value) { node.SetLocalScale(value); }};
// The z of 0 only pads the vector, so that flat values can share `Change` with the others. The
// rectangle is looked up again at each read and write.
constexpr NodeVector AnchoredPosition{
    [](Node& node) { return Vec3(RectTransform::Of(node)->AnchoredPosition(), 0); },
    [](Node& node, Vec3 value) { RectTransform::Of(node)->SetAnchoredPosition(value); }};
constexpr NodeVector SizeDelta{[](Node& node) { return Vec3(RectTransform::Of(node)->SizeDelta(), 0); },
                               [](Node& node, Vec3 value) { RectTransform::Of(node)->SetSizeDelta(value); }};

// True marks an axis that the tween writes; the others keep the node's value.
const glm::bvec3 OnlyX{true, false, false};
const glm::bvec3 OnlyY{false, true, false};
const glm::bvec3 OnlyZ{false, false, true};
const glm::bvec3 Flat{true, true, false};
const glm::bvec3 AllAxes{true};

// Tweens the whole vector but writes only the masked axes. What `to` holds on the other axes never
// reaches the node, so callers may fill them with anything.
Tween Change(const Ref<Node>& node, NodeVector vector, glm::bvec3 axes, Vec3 to, float seconds, Ease ease)
{
    const auto read = [=] { return vector.read(*node); };
    // The writer reads the vector again at each step and replaces just the chosen axes. A `MoveX`
    // and a `MoveY` can therefore run on one node together; mixing with the start value instead
    // would make each undo the other.
    return Property(
        node, read, [=](Vec3 value) { vector.write(*node, glm::mix(read(), value, axes)); }, to, seconds, ease);
}

Tween Turn(const Ref<Node>& node, glm::bvec3 axes, Vec3 to, float seconds, Ease ease)
{
    // Unlike `Change`, this writes the axes outside the mask back as they were at the first step,
    // not as they are now.
    return Drive(node, seconds, ease, [=, from = std::optional<Vec3>()](float progress, bool relative) mutable {
        if (!from)
            from = node->LocalEuler();
        // Brings the difference into the range from -180 up to, but not including, 180. From 350
        // to 10 it is -340, then -160 after adding 180, 200 after the modulo and 20 at last, so
        // the node turns 20 degrees forward to 370. A relative turn skips this, so 720 makes two
        // full turns.
        const Vec3 shortWay = glm::mod(to - *from + 180.0f, 360.0f) - 180.0f;
        node->SetLocalEuler(glm::mix(*from, *from + (relative ? to : shortWay) * progress, axes));
    });
}

/// How far a punch is out at the end of swing number `swing` of `count`; it is at rest before the first and after the
/// last.
float PunchPeak(int swing, int count, float elasticity)
{
    // Swing -1 stands for the rest before the first swing, and the last swing leads back to rest.
    if (swing < 0 || swing >= count - 1)
        return 0;
    // With 4 swings and an elasticity of 1 the peaks are 1, -0.75, 0.5 and 0. Odd swings go to the
    // other side, and an elasticity of 0 stops them at rest.
    const float strength = 1 - static_cast<float>(swing) / static_cast<float>(count);
    return swing % 2 == 0 ? strength : -strength * Clamp01(elasticity);
}

// Returns a list of its own that holds a reference to each track, so callers can loop over it
// while callbacks start or end tweens. Without a clock it is empty, and the functions below then
// do nothing.
std::vector<Ref<TweenTrack>> TracksOf(Owner target)
{
    const TweenClock* clock = FindGlobal<TweenClock>();
    return clock ? clock->TracksOf(TweenTargetOf(target)) : std::vector<Ref<TweenTrack>>();
}

} // namespace

Sequence NewSequence()
{
    return Sequence(Make<SequenceTrack>());
}

// The track holds its target weakly, apart from whatever the writer captures. A negative `seconds`
// counts as zero in `ValueTrack`.
Tween Drive(Owner target, float seconds, Ease ease, Detail::TweenWriter write)
{
    const Ref<TweenTrack> track = Make<ValueTrack>(std::move(write), seconds);
    track->target.emplace(TweenTargetOf(target));
    track->ease = ease;
    return Tween(track);
}

Tween Move(NodeArgument target, Vec3 world, float seconds, Ease ease)
{
    return Change(target.node, WorldPosition, AllAxes, world, seconds, ease);
}

Tween Move(NodeArgument target, Vec2 world, float seconds, Ease ease)
{
    return Change(target.node, WorldPosition, Flat, Vec3(world, 0), seconds, ease);
}

Tween MoveX(NodeArgument target, float worldX, float seconds, Ease ease)
{
    return Change(target.node, WorldPosition, OnlyX, Vec3(worldX), seconds, ease);
}

Tween MoveY(NodeArgument target, float worldY, float seconds, Ease ease)
{
    return Change(target.node, WorldPosition, OnlyY, Vec3(worldY), seconds, ease);
}

Tween MoveLocal(NodeArgument target, Vec3 local, float seconds, Ease ease)
{
    return Change(target.node, LocalPosition, AllAxes, local, seconds, ease);
}

Tween MoveLocal(NodeArgument target, Vec2 local, float seconds, Ease ease)
{
    return Change(target.node, LocalPosition, Flat, Vec3(local, 0), seconds, ease);
}

Tween MoveLocalX(NodeArgument target, float x, float seconds, Ease ease)
{
    return Change(target.node, LocalPosition, OnlyX, Vec3(x), seconds, ease);
}

Tween MoveLocalY(NodeArgument target, float y, float seconds, Ease ease)
{
    return Change(target.node, LocalPosition, OnlyY, Vec3(y), seconds, ease);
}

Tween Scale(NodeArgument target, Vec3 scale, float seconds, Ease ease)
{
    return Change(target.node, LocalScale, AllAxes, scale, seconds, ease);
}

Tween Scale(NodeArgument target, Vec2 scale, float seconds, Ease ease)
{
    return Change(target.node, LocalScale, Flat, Vec3(scale, 0), seconds, ease);
}

Tween Scale(NodeArgument target, float scale, float seconds, Ease ease)
{
    // Scales z as well, unlike the `Vec2` overload.
    return Change(target.node, LocalScale, AllAxes, Vec3(scale), seconds, ease);
}

Tween ScaleX(NodeArgument target, float x, float seconds, Ease ease)
{
    return Change(target.node, LocalScale, OnlyX, Vec3(x), seconds, ease);
}

Tween ScaleY(NodeArgument target, float y, float seconds, Ease ease)
{
    return Change(target.node, LocalScale, OnlyY, Vec3(y), seconds, ease);
}

Tween Slide(NodeArgument target, Vec2 position, float seconds, Ease ease)
{
    return Change(target.node, AnchoredPosition, Flat, Vec3(position, 0), seconds, ease);
}

Tween SlideX(NodeArgument target, float x, float seconds, Ease ease)
{
    return Change(target.node, AnchoredPosition, OnlyX, Vec3(x), seconds, ease);
}

Tween SlideY(NodeArgument target, float y, float seconds, Ease ease)
{
    return Change(target.node, AnchoredPosition, OnlyY, Vec3(y), seconds, ease);
}

Tween Resize(NodeArgument target, Vec2 sizeDelta, float seconds, Ease ease)
{
    return Change(target.node, SizeDelta, Flat, Vec3(sizeDelta, 0), seconds, ease);
}

// Tweens the width itself, where `Resize` tweens the size delta. The rectangle is found once, when
// the tween is made, and is also the target.
Tween ResizeWidth(NodeArgument target, float width, float seconds, Ease ease)
{
    const Ref<RectTransform> rectangle = RectTransform::Of(*target.node);
    return Property(
        rectangle, [=] { return rectangle->Width(); }, [=](float value) { rectangle->SetWidth(value); }, width, seconds,
        ease);
}

Tween ResizeHeight(NodeArgument target, float height, float seconds, Ease ease)
{
    const Ref<RectTransform> rectangle = RectTransform::Of(*target.node);
    return Property(
        rectangle, [=] { return rectangle->Height(); }, [=](float value) { rectangle->SetHeight(value); }, height,
        seconds, ease);
}

Tween Rotate(NodeArgument target, float z, float seconds, Ease ease)
{
    return Turn(target.node, OnlyZ, Vec3(z), seconds, ease);
}

Tween Rotate(NodeArgument target, Vec3 euler, float seconds, Ease ease)
{
    return Turn(target.node, AllAxes, euler, seconds, ease);
}

Tween PunchScale(NodeArgument target, Vec3 punch, float seconds, int vibrato, float elasticity)
{
    const Ref<Node> node = target.node;
    // Fewer than two swings would never leave rest, as the last one always ends there. A `vibrato`
    // of 10 over 0.5 seconds gives 5 swings.
    const int swings = std::max(2, TruncateToInt(static_cast<float>(vibrato) * seconds));
    // The track runs linearly because each swing is eased by itself below. The relative flag is
    // ignored, since a punch is always added to the resting scale.
    return Drive(node, seconds, Ease::Linear, [=, rest = std::optional<Vec3>()](float progress, bool) mutable {
        if (!rest)
            rest = node->LocalScale();
        const float place = progress * static_cast<float>(swings);
        const int swing = FloorToInt(place);
        const float within = Eased(Ease::OutQuad, place - static_cast<float>(swing));
        // Goes from the previous peak to this one. With 5 swings and an elasticity of 1, a
        // progress of 0.5 is place 2.5: swing 2, half done, eased to 0.75, between -0.8 and 0.6,
        // which gives 0.25 of the punch. At progress 1 the place is 5, past the last peak, so the
        // scale is exactly at rest again.
        const float out = Lerp(PunchPeak(swing - 1, swings, elasticity), PunchPeak(swing, swings, elasticity), within);
        node->SetLocalScale(*rest + punch * out);
    });
}

Tween Jump(NodeArgument target, Vec2 position, float height, int jumps, float seconds, Ease ease)
{
    const Ref<RectTransform> rectangle = RectTransform::Of(*target.node);
    return Drive(rectangle, seconds, ease, [=, from = std::optional<Vec2>()](float progress, bool relative) mutable {
        if (!from)
            from = rectangle->AnchoredPosition();
        // With 2 jumps, a progress of 0.25 is the middle of the first arc. At progress 1 the
        // fraction is 0, so the rectangle lands on its goal without any arc left.
        const float within = glm::fract(progress * static_cast<float>(jumps));
        // The parabola is 0 at both ends of a jump and reaches `height` in the middle, where 4 *
        // 0.5 * 0.5 is 1.
        const Vec2 arc{0, height * 4 * within * (1 - within)};
        rectangle->SetAnchoredPosition(Lerp(*from, relative ? *from + position : position, progress) + arc);
    });
}

Tween FadeGroup(NodeArgument target, float alpha, float seconds, Ease ease)
{
    // The target handed on is the canvas group, not the node.
    return Fade(CanvasGroup::Of(*target.node), alpha, seconds, ease);
}

bool IsTweening(Owner target)
{
    return !TracksOf(target).empty();
}

void Kill(Owner target)
{
    for (const Ref<TweenTrack>& track : TracksOf(target))
        track->End();
}

void Complete(Owner target)
{
    for (const Ref<TweenTrack>& track : TracksOf(target))
        track->Complete();
}

// Sets a flag on the tracks that exist now; a tween made later for the same target is not paused.
void Pause(Owner target)
{
    for (const Ref<TweenTrack>& track : TracksOf(target))
        track->paused = true;
}

// Pauses are not counted, so one call undoes several.
void Resume(Owner target)
{
    for (const Ref<TweenTrack>& track : TracksOf(target))
        track->paused = false;
}

} // namespace Engine::Tweens
