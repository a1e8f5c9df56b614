/*
 * Steers tween tracks through weak handles. The constructor gives the track to the clock, which
 * holds it while it plays; the setters lock the handle, change the track if it still exists, and
 * return a copy of the handle for chaining. Adding a tween to a sequence marks its track as
 * nested, so the clock lets go of it and the sequence moves it from then on.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/TweenClock.h"
#include "engine/animation/TweenTrack.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Global.h"

namespace Engine {

Tween::Tween(Ref<TweenTrack> started) : track(started)
{
    Global<TweenClock>().Add(std::move(started));
}

Tween Tween::Easing(Ease ease) const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->ease = ease;
    return *this;
}

Tween Tween::Delayed(float seconds) const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::Repeat(int passes) const
{
    // Zero becomes one, as ShowPass takes `passes - 1` for the last pass and would otherwise land
    // on -1.
    if (const Ref<TweenTrack> held = track.Lock())
        held->passes = passes == 0 ? 1 : passes;
    return *this;
}

// Two passes of a one-second tween take two seconds and end where it started; three end at the far
// value.
Tween Tween::Yoyo(int passes) const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->yoyo = true;
    return Repeat(passes);
}

Tween Tween::Relative() const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->relative = true;
    return *this;
}

Tween Tween::InRealTime() const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->realTime = true;
    return *this;
}

Tween Tween::BoundTo(Owner owner) const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->label.emplace(TweenTargetOf(owner));
    return *this;
}

bool Tween::IsActive() const
{
    const Ref<TweenTrack> held = track.Lock();
    // A track can outlive its end until the clock's next sweep, so a successful lock is not
    // enough.
    return held && !held->HasEnded();
}

bool Tween::IsPlaying() const
{
    const Ref<TweenTrack> held = track.Lock();
    return held && !held->HasEnded() && !held->paused;
}

float Tween::Duration() const
{
    const Ref<TweenTrack> held = track.Lock();
    return held ? held->Duration() : 0;
}

void Tween::Pause() const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->paused = true;
}

void Tween::Resume() const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->paused = false;
}

void Tween::Kill() const
{
    // Held, since a callback may drop this very handle.
    if (const Ref<TweenTrack> held = track.Lock())
        held->End();
}

void Tween::Complete() const
{
    if (const Ref<TweenTrack> held = track.Lock())
        held->Complete();
}

Task<> Tween::Ended() const
{
    // Listen drops listeners of an ended track, so a wait set up now would never finish.
    if (!IsActive())
        return {};
    const TaskCompletionSource<> ended;
    OnEnd(track, [ended] { ended.SetResult(); });
    return ended.GetTask();
}

Tween Tween::Listen(Moment moment, Callback<> listener) const
{
    if (const Ref<TweenTrack> held = track.Lock(); held && !held->HasEnded()) {
        // Must keep the order of the Moment enumerators, which index it.
        const std::array lists{&held->onStart, &held->onUpdate, &held->onComplete, &held->onEnd};
        lists[static_cast<std::size_t>(moment)]->push_back(std::move(listener));
    }
    return *this;
}

Sequence Sequence::Append(const Tween& tween) const
{
    if (const Ref<SequenceTrack> sequence = track.Lock().As<SequenceTrack>())
        sequence->Append(tween.track);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const
{
    if (const Ref<SequenceTrack> sequence = track.Lock().As<SequenceTrack>())
        sequence->Join(tween.track);
    return *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const
{
    // A one-second tween inserted at 1.5 into a sequence of length 2 stretches it to 2.5, where
    // the next Append starts.
    if (const Ref<SequenceTrack> sequence = track.Lock().As<SequenceTrack>())
        sequence->Insert(std::max(time, 0.0f), tween.track);
    return *this;
}

Sequence Sequence::Wait(float seconds) const
{
    if (const Ref<SequenceTrack> sequence = track.Lock().As<SequenceTrack>())
        sequence->Wait(seconds);
    return *this;
}

Tween Sequence::Instant()
{
    // With no writer and no length, it starts and completes in the same move, which leaves just
    // its callbacks to run.
    return Tween(Make<ValueTrack>(nullptr, 0.0f));
}

} // namespace Engine
