/*
 * Binds nodes to the tracks of the timeline on its own node and can hold that timeline at one
 * moment. PlayPause works out the moment, and each Update puts the playhead back on it.
 */
#include "app/core/timeline/TimelineService.h"

#include "engine/animation/Timeline.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TimelineService);

Ref<Timeline> TimelineService::Director() const
{
    return Get<Timeline>();
}

void TimelineService::Bind(std::string_view trackName, const Ref<Node>& node)
{
    const Ref<TimelineTrack> track = RequireDirector()->FindTrack(trackName);
    if (!track)
        throw EmptyHandleError("not found timeline track => {0}", trackName);
    track->Bind(node);
}

void TimelineService::PlayPause(float normalizedTime)
{
    const Ref<Timeline> director = RequireDirector();
    director->Play();
    // A negative share only starts the timeline and works out no moment to hold.
    if (normalizedTime < 0)
        return;

    // A clip no longer covers the moment of its end, so the last pose is the one just before.
    const double duration = director->Duration();
    // With a duration of 10, a share of 0.5 gives 5, and 1 gives the double just below 10.
    pauseTime = std::min(duration * normalizedTime, std::nextafter(duration, 0.0));
    director->SetSpeed(0);
    director->SetPlayhead(*pauseTime);
}

void TimelineService::Update()
{
    if (pauseTime)
        RequireDirector()->SetPlayhead(*pauseTime);
}

Ref<Timeline> TimelineService::RequireDirector() const
{
    const Ref<Timeline> director = Director();
    if (!director)
        throw EmptyHandleError("not found timeline");
    return director;
}

} // namespace Verant::Pomlet
