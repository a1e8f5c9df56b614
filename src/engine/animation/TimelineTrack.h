#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class Timeline;

/// Why the playhead left a clip.
enum class ClipExit {
    Finished,    ///< It played to the clip's end, where it stands now.
    Interrupted, ///< It jumped away or the timeline stopped.
};

/// What a clip does during one run of its timeline. Any hook may move the playhead.
class TimelineBehaviour {
public:
    virtual ~TimelineBehaviour() = default;

    virtual void OnEnter() {}
    /// Called at every step within the clip and once more at its end, with the seconds since its start.
    virtual void OnUpdate(float) {}
    virtual void OnExit(ClipExit) {}
};

/// A named lane of a timeline. Its clips and markers are on its child nodes.
class TimelineTrack final : public Component {
public:
    /// The node that its clips act on; empty when it has none.
    Ref<Node> Binding() const { return binding; }
    void Bind(const Ref<Node>& node) { binding = node; }

    void Describe(Fields& fields) override;

private:
    Weak<Node> binding;
};

/// A stretch of a track, named after its node. The base class only marks the stretch.
class TimelineClip : public Component {
public:
    double Start() const { return start; }
    double Duration() const { return duration; }
    double End() const { return Start() + Duration(); }
    /// The node bound to its track; empty when there is none.
    Ref<Node> Binding() const;

    /// Called each time the timeline starts. The timeline and this clip outlive the behaviour.
    virtual std::unique_ptr<TimelineBehaviour> CreateBehaviour(Timeline& timeline);

    void Describe(Fields& fields) override;

private:
    float start = 0;
    float duration = 1;
};

/// A moment of a track. Playing past it notifies the `TimelineMarkerReceiver`s on the track's bound node, or on the
/// timeline's node when the track has none.
class TimelineMarker : public Component {
public:
    double Moment() const { return time; }

    void Describe(Fields& fields) override;

private:
    float time = 0;
};

/// Implemented by components that want a timeline's markers.
class TimelineMarkerReceiver {
public:
    virtual void OnMarker(const TimelineMarker& marker) = 0;

protected:
    ~TimelineMarkerReceiver() = default;
};

} // namespace Engine
