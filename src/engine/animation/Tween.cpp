#include "engine/animation/Tween.h"

#include "engine/animation/TweenClock.h"
#include "engine/animation/TweenTrack.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Global.h"

namespace Engine {

Tween::Tween(Ref<TweenTrack> started) : track(std::move(started))
{
    Global<TweenClock>().Add(track);
}

Tween Tween::Easing(Ease ease) const
{
    if (track)
        track->ease = ease;
    return *this;
}

Tween Tween::Delayed(float seconds) const
{
    if (track)
        track->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::Repeat(int passes) const
{
    if (track)
        track->passes = passes == 0 ? 1 : passes;
    return *this;
}

Tween Tween::Yoyo(int passes) const
{
    if (track)
        track->yoyo = true;
    return Repeat(passes);
}

Tween Tween::Relative() const
{
    if (track)
        track->relative = true;
    return *this;
}

Tween Tween::InRealTime() const
{
    if (track)
        track->realTime = true;
    return *this;
}

Tween Tween::BoundTo(Owner owner) const
{
    if (track)
        track->label.emplace(TweenTargetOf(owner));
    return *this;
}

bool Tween::IsActive() const
{
    return track && !track->HasEnded();
}

bool Tween::IsPlaying() const
{
    return IsActive() && !track->paused;
}

float Tween::Duration() const
{
    return track ? track->Duration() : 0;
}

void Tween::Pause() const
{
    if (track)
        track->paused = true;
}

void Tween::Resume() const
{
    if (track)
        track->paused = false;
}

void Tween::Kill() const
{
    // Held, since a callback may drop this very handle.
    if (const Ref<TweenTrack> held = track)
        held->End();
}

void Tween::Complete() const
{
    if (const Ref<TweenTrack> held = track)
        held->Complete();
}

Task<> Tween::Ended() const
{
    if (!IsActive())
        return {};
    const TaskCompletionSource<> ended;
    OnEnd(track, [ended] { ended.SetResult(); });
    return ended.GetTask();
}

Tween Tween::Listen(Moment moment, Callback<> listener) const
{
    if (IsActive()) {
        const std::array lists{&track->onStart, &track->onUpdate, &track->onComplete, &track->onEnd};
        lists[static_cast<std::size_t>(moment)]->push_back(std::move(listener));
    }
    return *this;
}

Sequence Sequence::Append(const Tween& tween) const
{
    track.As<SequenceTrack>()->Append(tween.track);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const
{
    track.As<SequenceTrack>()->Join(tween.track);
    return *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const
{
    track.As<SequenceTrack>()->Insert(std::max(time, 0.0f), tween.track);
    return *this;
}

Sequence Sequence::Wait(float seconds) const
{
    track.As<SequenceTrack>()->Wait(seconds);
    return *this;
}

Tween Sequence::Instant()
{
    return Tween(Make<ValueTrack>(nullptr, 0.0f));
}

} // namespace Engine
