#pragma once

#include "engine/animation/Ease.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"

#include <functional>

namespace Engine {

class TweenTrack;

namespace Detail {
using TweenWriter = std::function<void(float progress, bool relative)>;
}

/// A handle to a change over time, made by the functions of Tweens.h. The tween plays by itself from the next tween
/// phase, whether or not the handle is kept, and ends with its target. The handle does not keep it alive: a tween that
/// has ended goes, with its callbacks and whatever its writer holds, however long a handle to it is kept, and the
/// handle then reads as empty. Controlling an empty or ended handle is harmless. `co_await tween` goes on when it
/// completes or is killed.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    /// Starts playing `started`.
    explicit Tween(Ref<TweenTrack> started);

    Tween Easing(Ease ease) const;
    /// Waits before it starts, once, however often it repeats.
    Tween Delayed(float seconds) const;
    /// Plays this many times in all, each time from the start.
    Tween Repeat(int passes = Forever) const;
    /// Plays there and back; each way counts as a pass.
    Tween Yoyo(int passes = Forever) const;
    /// Takes its end value as an offset from wherever it starts.
    Tween Relative() const;
    /// Ignores the time scale.
    Tween InRealTime() const;
    /// Gives it a second target: it ends with that one too, and is found by it in `Tweens::Kill` and the like.
    Tween BoundTo(Owner owner) const;

    /// Runs after the delay, before the start value is read.
    Tween OnStart(Owner owner, auto function) const { return Listen(Moment::Start, {owner, std::move(function)}); }
    Tween OnUpdate(Owner owner, auto function) const { return Listen(Moment::Update, {owner, std::move(function)}); }
    /// Runs when it reaches its end, and not when it is killed.
    Tween OnComplete(Owner owner, auto function) const
    {
        return Listen(Moment::Complete, {owner, std::move(function)});
    }
    /// Runs when it is over for any reason.
    Tween OnEnd(Owner owner, auto function) const { return Listen(Moment::End, {owner, std::move(function)}); }

    /// True until it completes or is killed, also while it is paused or delayed.
    bool IsActive() const;
    bool IsPlaying() const;
    /// Its whole length in seconds, with the delay and the repeats.
    float Duration() const;

    void Pause() const;
    void Resume() const;
    /// Stops where it is, without completing.
    void Kill() const;
    /// Jumps to the end and runs the callbacks on the way. An endless tween is killed instead.
    void Complete() const;

    /// Completes when the tween is over for any reason.
    Task<> Ended() const;
    Task<> operator co_await() const { return Ended(); }

private:
    friend class Sequence;
    enum class Moment { Start, Update, Complete, End };

    Tween Listen(Moment moment, Callback<> listener) const;

    Weak<TweenTrack> track;
};

/// Tweens and callbacks laid out in time and played as one; made by `Tweens::NewSequence`. An empty one completes in
/// the next tween phase. Set a tween's delay and repeats before adding it.
class Sequence : public Tween {
public:
    using Tween::Tween;

    /// Adds a tween after everything so far.
    Sequence Append(const Tween& tween) const;
    /// Adds a tween that starts together with the one last appended.
    Sequence Join(const Tween& tween) const;
    /// Adds a tween that starts `time` seconds into the sequence.
    Sequence Insert(float time, const Tween& tween) const;
    /// Adds a pause after everything so far.
    Sequence Wait(float seconds) const;
    /// Adds a call after everything so far.
    Sequence Call(Owner owner, auto function) const { return Append(Instant().OnComplete(owner, std::move(function))); }
    Sequence CallAt(float time, Owner owner, auto function) const
    {
        return Insert(time, Instant().OnComplete(owner, std::move(function)));
    }

private:
    static Tween Instant();
};

} // namespace Engine
