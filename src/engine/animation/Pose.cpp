/*
 * Writes a clip's curves to values of nodes, blending from what those values were when the clip
 * began, and brings values that the clip no longer drives back to rest. Begin chooses the clip and
 * notes the starting values; Show then writes one moment of it and may be repeated. Clips share
 * one slot for each value, so its rest outlives a change of clip. Bindings and `current` point at
 * slots and bound clips, which must therefore stay in place when more are added.
 */
#include "engine/animation/Pose.h"

#include "engine/animation/Animator.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

using Kind = AnimatedValue::Kind;

Ref<Node> FindByName(const Node& parent, std::string_view name)
{
    // Searches depth first. A child with an animator can itself be found, but nothing below it.
    for (const Ref<Node>& child : parent.Children()) {
        if (!child)
            continue;
        if (child->Name() == name)
            return child;
        // A rider has bones of the same names as its mount.
        if (Ref<Node> found = child->Get<Animator>() ? nullptr : FindByName(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

Ref<Node> FindAnimatedNode(Node& root, std::string_view name)
{
    if (name.empty())
        return root;
    // A match by path wins over one by bare name deeper down.
    const Ref<Node> atPath = root.Find(name);
    return atPath ? atPath : FindByName(root, name);
}

void Pose::Begin(const Ref<AnimationClip>& clip, Node& root, Restore restore)
{
    if (current) {
        for (const Binding& binding : current->bindings) {
            // Values of other curves stay where the old clip left them.
            if (binding.curve.isRelative || restore == Restore::Everything)
                returning.push_back(binding.slot);
        }
    }

    current = clip ? &Bind(clip, root) : nullptr;
    currentClip = clip;
    if (current) {
        for (const Binding& binding : current->bindings) {
            // A slot that the new clip drives must not also return to rest, or Show would write it
            // twice with different targets.
            std::erase(returning, binding.slot);
            // Reads the value as it stands, so a blend that is cut short goes on from there
            // without a jump.
            binding.slot->blendFrom = binding.slot->value->Read();
        }
    }
    for (Slot* slot : returning)
        slot->blendFrom = slot->value->Read();
}

void Pose::Show(float time, float weight)
{
    // Showing or hiding a node runs its components' hooks, and those may begin another clip.
    const BoundClip* shown = current;
    // While this is above 0, Bind drops no bound clips; a hook that begins another clip would
    // otherwise free the one being shown here.
    ++showing;
    const ScopeGuard shownAll([this] { --showing; });
    // Each turn checks `current` again, because a Begin from within a write changes `returning` as
    // well.
    for (std::size_t index = 0; index < returning.size() && current == shown; ++index)
        returning[index]->Write(returning[index]->Rest(), weight);
    // At full weight these values have arrived. After a change of clip the list belongs to the new
    // one and must be kept.
    if (weight >= 1 && current == shown)
        returning.clear();

    // The axes of a curve are bound one after another, and are written from one sample of it.
    const ClipCurve* sampledCurve = nullptr;
    bool isSampleStepped = false;
    Vec4 sample{};
    for (std::size_t index = 0; shown && current == shown && index < shown->bindings.size(); ++index) {
        const Binding& binding = shown->bindings[index];
        const bool isStepped = binding.slot->value->kind == Kind::Stepped;
        if (&binding.curve != sampledCurve || isStepped != isSampleStepped) {
            sampledCurve = &binding.curve;
            isSampleStepped = isStepped;
            sample = isStepped ? binding.curve.curve.SteppedAt(time) : binding.curve.curve.At(time);
        }
        binding.slot->Write(Target(binding, sample[binding.axis]), weight);
    }
}

const Pose::BoundClip& Pose::Bind(const Ref<AnimationClip>& clip, Node& root)
{
    if (showing == 0)
        std::erase_if(boundClips, [this](const BoundClip& bound) {
            // The current clip is spared because `current` still points at it.
            return &bound != current && (!bound.clip.Get() || !bound.root.Get());
        });
    for (const BoundClip& bound : boundClips) {
        if (bound.clip == clip && bound.root == &root)
            return bound;
    }

    std::vector<Binding> bindings;
    for (const ClipCurve& curve : clip->Curves()) {
        const Ref<Node> node = FindAnimatedNode(root, curve.node);
        // A curve whose node is not found is left out, and the rest of the clip still plays.
        if (!node)
            continue;
        const bool isShared = node == &root || node->Get<RectTransform>();
        int axis = 0;
        for (auto& value : AnimatedValue::Find(*node, curve.property, curve.curve.Width()))
            bindings.push_back({curve, axis++, &SlotFor(std::move(value), isShared)});
    }
    return boundClips.emplace_back(BoundClip{clip, root, std::move(bindings)});
}

Pose::Slot& Pose::SlotFor(std::unique_ptr<AnimatedValue> value, bool isShared)
{
    for (Slot& slot : slots) {
        // Finding the old slot keeps its rest; reading it anew would take an animated value for
        // the resting one.
        if (slot.value->identity == value->identity)
            return slot;
    }
    const float rest = value->Read();
    return slots.emplace_back(Slot{std::move(value), isShared, rest, rest});
}

float Pose::Target(const Binding& binding, float sample)
{
    const Kind kind = binding.slot->value->kind;
    // Asked for even when the curve is absolute: Rest notices a change from outside, which the
    // coming write would cover up.
    const float rest = binding.slot->Rest();
    if (!binding.curve.isRelative)
        return sample;
    // With a rest of 10, a sample of 1.5 gives 15 for a factor and 11.5 for other kinds.
    return kind == Kind::Factor ? rest * sample : rest + sample;
}

float Pose::Slot::Rest()
{
    // A shared value that differs from what was last shown was set by someone else and becomes the
    // new rest. If 12 was shown and it now reads 50, the rest is 50.
    if (isShared && value->Read() != lastShown)
        rest = lastShown = value->Read();
    return rest;
}

void Pose::Slot::Write(float target, float weight)
{
    // Stepped values have no in-between and take their target at once, even early in a blend.
    if (weight < 1 && value->kind != Kind::Stepped) {
        const float way = target - blendFrom;
        // Angles turn the shorter way: from 350 to 10 the way is 20, not -340, so half weight
        // gives 360.
        target = blendFrom + (value->kind == Kind::Angle ? std::remainder(way, 360.0f) : way) * weight;
    }
    // Writing can run hooks, so an unchanged value is left alone.
    if (value->Read() != target)
        value->Write(target);
    if (isShared)
        lastShown = value->Read();
}

} // namespace Engine
