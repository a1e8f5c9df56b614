#pragma once

#include "engine/animation/AnimatedValue.h"
#include "engine/animation/AnimationClip.h"

#include <deque>
#include <list>

namespace Engine {

/// Writes clips onto the nodes below a root. Each clip's nodes and fields are looked up once, for as long as someone
/// else holds the clip, and each value's rest pose is what it was before the first clip touched it.
class Pose {
public:
    /// Which values go back to rest when the clip that moved them gives way to one that does not.
    enum class Restore { Offsets, Everything };

    /// Takes up `clip` (none for an empty pose) on `root`, blending from the values as they are now.
    void Begin(const Ref<AnimationClip>& clip, Node& root, Restore restore);
    /// Shows the clip at `time`; a `weight` below 1 leaves part of the pose that `Begin` found.
    void Show(float time, float weight = 1);

private:
    struct Slot {
        float Rest();
        void Write(float target, float weight);

        std::unique_ptr<AnimatedValue> value;
        /// Whether others place this value too, so that what they write becomes the rest pose.
        bool isShared = false;
        float rest = 0;
        float lastShown = 0;
        float blendFrom = 0;
    };

    struct Binding {
        const ClipCurve& curve;
        int axis;
        Slot* slot;
    };

    /// A clip's lookups. The pose does not keep the clip: a rig that plays a clip once in a while would otherwise keep
    /// every clip it ever played, and a copy more each time a cache let one go and loaded it anew.
    struct BoundClip {
        Weak<AnimationClip> clip;
        Weak<Node> root;
        std::vector<Binding> bindings;
    };

    const BoundClip& Bind(const Ref<AnimationClip>& clip, Node& root);
    Slot& SlotFor(std::unique_ptr<AnimatedValue> value, bool isShared);
    /// What the binding writes where its curve gives `sample`.
    static float Target(const Binding& binding, float sample);

    std::deque<Slot> slots;
    std::list<BoundClip> boundClips;
    const BoundClip* current = nullptr;
    /// Keeps the curves that the current lookups read.
    Ref<AnimationClip> currentClip;
    /// How many calls of `Show` are under way, in which the lookups of clips let go of stay where they are.
    int showing = 0;
    std::vector<Slot*> returning;
};

/// The node that a clip or a state means by `name`: a path below `root`, else the first node of that name that no
/// other animator owns. Empty is the root itself.
Ref<Node> FindAnimatedNode(Node& root, std::string_view name);

} // namespace Engine
