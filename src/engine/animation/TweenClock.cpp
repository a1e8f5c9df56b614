/*
 * Advances the outermost tweens once in each tween phase and holds the references that keep them
 * alive. The sweep at the end of a phase drops a track that has ended or become part of a
 * sequence, which then holds and moves it.
 */
#include "engine/animation/TweenClock.h"

#include "engine/animation/TweenTrack.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

bool IsOnTheClock(const TweenTrack& track)
{
    return !track.nested && !track.HasEnded();
}

} // namespace

TweenClock::TweenClock()
{
    FrameLoop::On(Phase::Tweens).Connect(this, &TweenClock::Advance);
}

std::vector<Ref<TweenTrack>> TweenClock::TracksOf(const Object* target) const
{
    std::vector<Ref<TweenTrack>> found;
    for (const Ref<TweenTrack>& track : tracks) {
        if (target && IsOnTheClock(*track) && track->Concerns(*target))
            found.push_back(track);
    }
    return found;
}

void TweenClock::Shutdown()
{
    // The list is emptied first, since end callbacks may add tweens while the loop runs.
    for (const Ref<TweenTrack>& track : std::exchange(tracks, {}))
        track->End();
}

void TweenClock::Advance()
{
    // Tweens that callbacks start on the way wait for the next frame.
    for (std::size_t index = 0, count = tracks.size(); index < count; ++index) {
        // Held by a copy, as a callback may start a tween and make the vector move its elements.
        const Ref<TweenTrack> track = tracks[index];
        if (!IsOnTheClock(*track))
            continue;
        try {
            if (track->HasLostTarget())
                track->End();
            else if (!track->paused)
                track->Advance(track->realTime ? Time::RealDelta() : Time::Delta());
        } catch (...) {
            // Ending the track that threw keeps it from failing again next frame, and the loop
            // goes on to the others.
            ReportError(std::current_exception());
            track->End();
        }
    }
    std::erase_if(tracks, [](const Ref<TweenTrack>& track) { return !IsOnTheClock(*track); });
}

const Object* TweenTargetOf(Owner owner)
{
    // Filing a rectangle under its node lets a search by that node find its tweens.
    const auto* rectangle = dynamic_cast<const RectTransform*>(owner.Get());
    return rectangle ? &rectangle->GetNode() : owner.Get();
}

} // namespace Engine
