#pragma once

#include "engine/animation/TimelineTrack.h"
#include "engine/core/Signal.h"

#include <memory>

namespace Engine {

/// Plays the tracks on its child nodes side by side under one playhead, which clips and code may move at any time.
///
///     <Timeline>
///       <TimelineTrack name="door" binding="#door">
///         <TimelineAnimation start="0.5" duration="1" clip="Clips/Shake"/>
///       </TimelineTrack>
///     </Timeline>
class Timeline final : public Component {
public:
    Timeline();
    ~Timeline() override;

    /// Starts from the playhead, or goes on after a pause.
    void Play();
    void Pause() { isPlaying = false; }
    /// Interrupts the clips and puts the playhead back to 0.
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    double Playhead() const { return playhead; }
    /// Jumps, passing no markers. The clips follow at once when one of them called, else with the next step.
    void SetPlayhead(double seconds);
    /// The end of the last clip or marker.
    double Duration() const;
    void SetSpeed(float value) { speed = value; }
    /// Advances a playing timeline by `seconds`. The frame loop calls this.
    void Step(float seconds);

    std::vector<Ref<TimelineTrack>> Tracks() const;
    /// The first track with this name; empty when there is none.
    Ref<TimelineTrack> FindTrack(std::string_view name) const;

    void Describe(Fields& fields) override;

    /// The playhead has reached the end of a timeline that does not loop.
    Signal<> finished;

private:
    struct Entry : Object {
        Ref<TimelineClip> clip;
        std::unique_ptr<TimelineBehaviour> behaviour;
        bool isEntered = false;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame();

    void Build();
    void Travel(double to);
    double NextBoundary() const;
    void FollowPlayhead(ClipExit exit);
    bool UpdateClips(ClipExit exit);
    void PassMarkers(double from, double to);
    void ReachEnd();

    bool autoPlay = true;
    bool loop = false;
    float speed = 1;

    std::vector<Ref<Entry>> entries;
    std::vector<Ref<TimelineMarker>> markers;
    ScopedSubscription frames;
    double playhead = 0;
    double builtDuration = 0;
    std::uint64_t jumpCount = 0;
    bool isBuilt = false;
    bool isPlaying = false;
};

} // namespace Engine
