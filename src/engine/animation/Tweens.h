#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

/// A node, given as itself or as one of its components, by reference, pointer, `Ref` or `Weak`.
class NodeArgument {
public:
    NodeArgument(Node& given) : node(given) {}
    NodeArgument(const Component& component) : node(component.GetNode()) {}
    template<typename Handle>
        requires requires(const Handle& handle) { *handle; }
    NodeArgument(const Handle& handle) : NodeArgument(*handle)
    {}

    const Ref<Node> node;
};

/// Makes and finds tweens: `Tweens::Scale(button, 1.2f, 0.15f, Ease::OutBack).Yoyo(2);`.
///
/// A tween reads its start value when it first plays, and ends when its target is destroyed. The target of a move,
/// turn or change of size is the node; that of a fade or a tint is the component that it writes to.
namespace Tweens {

Sequence NewSequence();
/// Calls `write` with the eased progress at every step. The ground that all the others stand on.
Tween Drive(Owner target, float seconds, Ease ease, Detail::TweenWriter write);

/// Tweens a number, vector or colour from what `read` gives at the start, handing each value to `write`.
template<typename T>
Tween Property(Owner target, auto read, auto write, T to, float seconds, Ease ease = DefaultEase)
{
    return Drive(target, seconds, ease,
                 [read = std::move(read), write = std::move(write), to,
                  from = std::optional<T>()](float progress, bool relative) mutable {
                     if (!from)
                         from = read();
                     const T end = relative ? *from + to : to;
                     if constexpr (std::is_integral_v<T>)
                         write(TruncateToInt<T>(
                             RoundHalfToEven(Lerp(static_cast<double>(*from), static_cast<double>(end), progress))));
                     else
                         write(progress == 1 ? end : Lerp(*from, end, progress));
                 });
}

/// Hands `write` each value between two numbers, vectors or colours. Whole numbers are rounded.
template<typename T>
Tween Value(Owner target, T from, std::type_identity_t<T> to, float seconds, auto write, Ease ease = DefaultEase)
{
    return Property(target, [from] { return from; }, std::move(write), to, seconds, ease);
}

// Nodes. What an overload does not name stays free to change, so a `Vec2` keeps z.

Tween Move(NodeArgument target, Vec3 world, float seconds, Ease ease = DefaultEase);
Tween Move(NodeArgument target, Vec2 world, float seconds, Ease ease = DefaultEase);
Tween MoveX(NodeArgument target, float worldX, float seconds, Ease ease = DefaultEase);
Tween MoveY(NodeArgument target, float worldY, float seconds, Ease ease = DefaultEase);
Tween MoveLocal(NodeArgument target, Vec3 local, float seconds, Ease ease = DefaultEase);
Tween MoveLocal(NodeArgument target, Vec2 local, float seconds, Ease ease = DefaultEase);
Tween MoveLocalX(NodeArgument target, float x, float seconds, Ease ease = DefaultEase);
Tween MoveLocalY(NodeArgument target, float y, float seconds, Ease ease = DefaultEase);
Tween Scale(NodeArgument target, Vec3 scale, float seconds, Ease ease = DefaultEase);
Tween Scale(NodeArgument target, Vec2 scale, float seconds, Ease ease = DefaultEase);
Tween Scale(NodeArgument target, float scale, float seconds, Ease ease = DefaultEase);
Tween ScaleX(NodeArgument target, float x, float seconds, Ease ease = DefaultEase);
Tween ScaleY(NodeArgument target, float y, float seconds, Ease ease = DefaultEase);
/// Turns to a local angle in degrees, the short way round. A relative turn goes as far as it says.
Tween Rotate(NodeArgument target, float z, float seconds, Ease ease = DefaultEase);
Tween Rotate(NodeArgument target, Vec3 euler, float seconds, Ease ease = DefaultEase);
/// Pushes the scale by `punch` and lets it swing back, about `vibrato` times a second. `elasticity`, from 0 to 1, is
/// how far it swings to the other side.
Tween PunchScale(NodeArgument target, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

// Rectangles.

/// Moves to an anchored position.
Tween Slide(NodeArgument target, Vec2 position, float seconds, Ease ease = DefaultEase);
Tween SlideX(NodeArgument target, float x, float seconds, Ease ease = DefaultEase);
Tween SlideY(NodeArgument target, float y, float seconds, Ease ease = DefaultEase);
/// Moves to an anchored position in `jumps` arcs of `height`.
Tween Jump(NodeArgument target, Vec2 position, float height, int jumps, float seconds, Ease ease = DefaultEase);
/// Changes the size delta, which is the size unless it stretches between its anchors.
Tween Resize(NodeArgument target, Vec2 sizeDelta, float seconds, Ease ease = DefaultEase);
Tween ResizeWidth(NodeArgument target, float width, float seconds, Ease ease = DefaultEase);
Tween ResizeHeight(NodeArgument target, float height, float seconds, Ease ease = DefaultEase);

// Colours.

/// Fades an interface node with all below it, through its `CanvasGroup`, which is added if it has none.
Tween FadeGroup(NodeArgument target, float alpha, float seconds, Ease ease = DefaultEase);

/// Tints anything that has `GetColor` and `SetColor`, such as a graphic or a sprite renderer.
template<typename Handle>
Tween Tint(const Handle& target, Color color, float seconds, Ease ease = DefaultEase)
{
    const Ref held(&*target);
    return Property(
        held, [held] { return held->GetColor(); }, [held](Color value) { held->SetColor(value); }, color, seconds,
        ease);
}

/// Fades a canvas group, or anything that can be tinted.
template<typename Handle>
Tween Fade(const Handle& target, float alpha, float seconds, Ease ease = DefaultEase)
{
    const Ref held(&*target);
    if constexpr (requires { held->GetColor(); }) {
        return Property(
            held, [held] { return held->GetColor().a; },
            [held](float value) { held->SetColor(held->GetColor().WithAlpha(value)); }, alpha, seconds, ease);
    } else {
        return Property(
            held, [held] { return held->Alpha(); }, [held](float value) { held->SetAlpha(value); }, alpha, seconds,
            ease);
    }
}

// By target. A rectangle stands for its node. A tween inside a sequence stands for the whole sequence.

/// Whether the target has a tween that has not ended.
bool IsTweening(Owner target);
void Kill(Owner target);
void Complete(Owner target);
void Pause(Owner target);
void Resume(Owner target);

} // namespace Tweens

} // namespace Engine
