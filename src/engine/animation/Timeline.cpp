/*
 * Moves one playhead through the clips and markers below a node's tracks and calls their hooks on
 * the way. Play builds the entries, Step cuts the elapsed time into hops that end at clip
 * boundaries, and Travel makes each hop: markers first, then exits, then entries and updates.
 * Hooks may jump or stop in the middle of this, so SetPlayhead raises jumpCount, and a loop that
 * sees the number change gives up its stale pass. Stop drops the entries, so the next Play builds
 * new behaviours.
 */
#include "engine/animation/Timeline.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

namespace {

/// Bounds the work of one step, should clips send the playhead round in a circle that takes no time.
constexpr int MaxHops = 64;

template<typename T>
std::vector<Ref<T>> AllOn(const std::vector<Ref<TimelineTrack>>& tracks)
{
    std::vector<Ref<T>> all;
    for (const Ref<TimelineTrack>& track : tracks)
        std::ranges::move(track->GetNode().GetAllInChildren<T>(Search::IncludeInactive), std::back_inserter(all));
    return all;
}

} // namespace

REGISTER_COMPONENT(Timeline);

Timeline::Timeline() = default;

Timeline::~Timeline() = default;

void Timeline::Describe(Fields& fields)
{
    FIELDS(autoPlay, loop, speed);
}

void Timeline::Play()
{
    if (!isBuilt)
        Build();
    isPlaying = true;
}

void Timeline::Stop()
{
    isPlaying = false;
    isBuilt = false;
    // The list is emptied before the hooks run, so an exit hook that calls Stop again finds
    // nothing left to leave.
    for (const Ref<Entry>& entry : std::exchange(entries, {})) {
        if (std::exchange(entry->isEntered, false))
            entry->behaviour->OnExit(ClipExit::Interrupted);
    }
    SetPlayhead(0);
}

void Timeline::SetPlayhead(double seconds)
{
    playhead = std::max(seconds, 0.0);
    ++jumpCount;
}

double Timeline::Duration() const
{
    double duration = 0;
    for (const Ref<TimelineClip>& clip : AllOn<TimelineClip>(Tracks()))
        duration = std::max(duration, clip->End());
    for (const Ref<TimelineMarker>& marker : AllOn<TimelineMarker>(Tracks()))
        duration = std::max(duration, marker->Moment());
    return duration;
}

void Timeline::Step(float seconds)
{
    if (!isPlaying)
        return;
    const Ref<Timeline> held = this;
    // Catches up with jumps made since the last step and enters clips that already lie under the
    // playhead. With a speed of zero or less, the step ends here.
    FollowPlayhead(ClipExit::Interrupted);

    // From boundary to boundary, so that no clip is stepped over and a jump loses no time.
    double remaining = seconds * speed;
    for (int hop = 0; hop < MaxHops && remaining > 0 && isPlaying; ++hop) {
        const double to = std::min(playhead + remaining, NextBoundary());
        // Worked out before Travel, which moves the playhead. From 0.4 with 0.3 to go and a clip
        // starting at 0.5, the first hop ends at 0.5 and leaves 0.2, and the second ends at 0.7.
        // The last hop sets exactly 0, so no rounding remainder causes another.
        remaining = to == playhead + remaining ? 0 : remaining - (to - playhead);
        Travel(to);
    }
}

std::vector<Ref<TimelineTrack>> Timeline::Tracks() const
{
    std::vector<Ref<TimelineTrack>> tracks;
    for (const Ref<Node>& child : GetNode().Children()) {
        if (Ref<TimelineTrack> track = child->Get<TimelineTrack>())
            tracks.push_back(std::move(track));
    }
    return tracks;
}

Ref<TimelineTrack> Timeline::FindTrack(std::string_view name) const
{
    const std::vector<Ref<TimelineTrack>> tracks = Tracks();
    const auto found = std::ranges::find(tracks, name, [](const Ref<TimelineTrack>& track) { return track->Name(); });
    return found == tracks.end() ? nullptr : *found;
}

void Timeline::OnEnable()
{
    frames = FrameLoop::On(Phase::Animators).Connect(this, &Timeline::OnFrame);
    if (autoPlay)
        Play();
}

void Timeline::OnDisable()
{
    frames.Dispose();
    Stop();
}

void Timeline::OnFrame()
{
    Step(Time::Delta());
}

void Timeline::Build()
{
    for (const Ref<TimelineClip>& clip : AllOn<TimelineClip>(Tracks())) {
        const Ref<Entry> entry = entries.emplace_back(Make<Entry>());
        entry->clip = clip;
        entry->behaviour = clip->CreateBehaviour(*this);
    }
    markers = AllOn<TimelineMarker>(Tracks());
    // PassMarkers walks this list front to back, so sorting makes the markers of one hop fire in
    // time order, and those of the same moment in track order.
    std::ranges::stable_sort(markers, {}, [](const Ref<TimelineMarker>& marker) { return marker->Moment(); });
    builtDuration = Duration();
    isBuilt = true;
}

void Timeline::Travel(double to)
{
    const std::uint64_t jumpsBefore = jumpCount;
    // The playhead already stands at `to` when receivers run, so a jump of theirs is not
    // overwritten. After such a jump, clips are left as interrupted.
    PassMarkers(std::exchange(playhead, to), to);
    FollowPlayhead(jumpsBefore == jumpCount ? ClipExit::Finished : ClipExit::Interrupted);
    if (isPlaying && playhead >= builtDuration)
        ReachEnd();
}

double Timeline::NextBoundary() const
{
    // A playhead beyond the end is its own boundary: the hop has no length, and Travel goes on to
    // ReachEnd.
    double next = std::max(builtDuration, playhead);
    for (const Ref<Entry>& entry : entries) {
        for (const double boundary : {entry->clip->Start(), entry->clip->End()}) {
            if (boundary > playhead)
                next = std::min(next, boundary);
        }
    }
    return next;
}

void Timeline::FollowPlayhead(ClipExit exit)
{
    for (int hop = 0; hop < MaxHops && !UpdateClips(exit); ++hop)
        exit = ClipExit::Interrupted;
}

/// Tells whether it got through without a clip moving the playhead.
bool Timeline::UpdateClips(ClipExit exit)
{
    const std::uint64_t jumpsBefore = jumpCount;
    const auto covers = [this](const Entry& entry) {
        // Half open, so where one clip ends at 1.5 and another starts there, the first is left and
        // the second entered.
        return entry.clip->Start() <= playhead && playhead < entry.clip->End();
    };

    // Exits come first: one that jumps back keeps the clips that follow it from starting.
    for (std::size_t index = 0; index < entries.size() && jumpsBefore == jumpCount; ++index) {
        // Held by a copy, since a hook may call Stop, which empties the list and would destroy the
        // behaviour while it runs.
        const Ref<Entry> entry = entries[index];
        if (covers(*entry) || !std::exchange(entry->isEntered, false))
            continue;
        // Regular updates stay short of the end, as `covers` excludes it; this one gives the clip
        // its full length.
        if (exit == ClipExit::Finished)
            entry->behaviour->OnUpdate(static_cast<float>(entry->clip->Duration()));
        entry->behaviour->OnExit(exit);
    }
    for (std::size_t index = 0; index < entries.size() && jumpsBefore == jumpCount; ++index) {
        const Ref<Entry> entry = entries[index];
        if (covers(*entry) && !std::exchange(entry->isEntered, true))
            entry->behaviour->OnEnter();
        if (covers(*entry) && jumpsBefore == jumpCount)
            entry->behaviour->OnUpdate(static_cast<float>(playhead - entry->clip->Start()));
    }
    return jumpsBefore == jumpCount;
}

void Timeline::PassMarkers(double from, double to)
{
    const std::uint64_t jumpsBefore = jumpCount;
    for (std::size_t index = 0; index < markers.size() && jumpsBefore == jumpCount; ++index) {
        const Ref<TimelineMarker> marker = markers[index];
        // Takes `from` but not `to`, so a marker at 0.5 fires once when one hop ends there and the
        // next begins there. The end of the timeline has no next hop, so there `to` counts too.
        if (!marker || marker->Moment() < from || (marker->Moment() >= to && to < builtDuration))
            continue;
        const Ref<Node> bound = marker->GetNode().GetInParents<TimelineTrack>()->Binding();
        for (const Ref<Component>& component : std::vector((bound ? *bound : GetNode()).Components())) {
            if (const auto receiver = component.As<TimelineMarkerReceiver>())
                Guarded([&] { receiver->OnMarker(*marker); });
        }
    }
}

void Timeline::ReachEnd()
{
    if (loop && builtDuration > 0) {
        // Step spends the time left over: with a length of 2, going 0.3 on from 1.9 ends near 0.2.
        SetPlayhead(0);
        FollowPlayhead(ClipExit::Interrupted);
        return;
    }
    // Stopped before the signal, so a listener that calls Play starts a new run from 0.
    Stop();
    finished.EmitGuarded();
}

} // namespace Engine
