/*
 * Gives clips their effect on the node bound to their track: one kind poses it from an animation
 * clip, another switches it on and off. The timeline asks each clip for a behaviour when it builds
 * a run, and these behaviours look the node up at each use, so a track bound elsewhere in mid-run
 * takes effect. What has to outlast a run, such as the pose, sits in the clip component.
 */
#include "engine/animation/TimelineTrack.h"

#include "engine/animation/Pose.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {

/// Plays an animation clip on its track's node.
class TimelineAnimation final : public TimelineClip {
public:
    std::unique_ptr<TimelineBehaviour> CreateBehaviour(Timeline&) override { return std::make_unique<Player>(*this); }

    void Describe(Fields& fields) override
    {
        TimelineClip::Describe(fields);
        FIELDS(clip);
    }

private:
    struct Player final : TimelineBehaviour {
        explicit Player(TimelineAnimation& played) : owner(played) {}

        void OnUpdate(float seconds) override
        {
            const Ref<Node> node = owner.Binding();
            if (!node)
                return;
            // True on the first update of a run and when the track has been bound to another node.
            // A looping timeline keeps its behaviours, so a new round goes on without another
            // Begin.
            if (std::exchange(posed, node) != node)
                owner.pose.Begin(owner.clip, *node, Pose::Restore::Offsets);
            owner.pose.Show(owner.clip->TimeAt(seconds));
        }

        TimelineAnimation& owner;
        Weak<Node> posed;
    };

    Ref<AnimationClip> clip;
    /// Outlasts a run, so that the next one starts from the same rest pose.
    Pose pose;
};

/// Shows its track's node while the playhead is within it, and hides it on leaving.
class TimelineActivation final : public TimelineClip {
public:
    std::unique_ptr<TimelineBehaviour> CreateBehaviour(Timeline&) override { return std::make_unique<Switch>(*this); }

private:
    struct Switch final : TimelineBehaviour {
        explicit Switch(const TimelineClip& played) : owner(played) {}

        void OnEnter() override { Show(true); }
        // Hides the node on a stop as well. Two clips back to back on one node leave it visible,
        // since the timeline runs exits before entries.
        void OnExit(ClipExit) override { Show(false); }

        void Show(bool visible) const
        {
            if (const Ref<Node> node = owner.Binding())
                node->SetActive(visible);
        }

        const TimelineClip& owner;
    };
};

} // namespace

REGISTER_COMPONENT(TimelineTrack);
REGISTER_COMPONENT(TimelineClip);
REGISTER_COMPONENT(TimelineAnimation);
REGISTER_COMPONENT(TimelineActivation);
REGISTER_COMPONENT(TimelineMarker);

void TimelineTrack::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(binding);
}

Ref<Node> TimelineClip::Binding() const
{
    const Ref<TimelineTrack> track = GetNode().GetInParents<TimelineTrack>();
    return track ? track->Binding() : nullptr;
}

std::unique_ptr<TimelineBehaviour> TimelineClip::CreateBehaviour(Timeline&)
{
    // Its hooks do nothing, which lets the timeline call them without testing for null.
    return std::make_unique<TimelineBehaviour>();
}

void TimelineClip::Describe(Fields& fields)
{
    FIELDS(start, duration);
}

void TimelineMarker::Describe(Fields& fields)
{
    FIELDS(time);
}

} // namespace Engine
