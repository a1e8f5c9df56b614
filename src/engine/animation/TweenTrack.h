#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace Engine {

/// The state behind a `Tween` handle: a stretch of time, perhaps repeated, with a playhead that can move either way.
class TweenTrack : public Object {
public:
    /// Whether a move of the playhead is playback, which runs callbacks, or only puts values back.
    enum class Notices { Given, Withheld };

    float Duration() const;
    bool IsEndless() const { return passes < 0; }
    bool HasReachedEnd() const { return reachedEnd; }
    bool HasEnded() const { return ended; }

    /// Moves the playhead to `time`, which counts from before the delay.
    void MoveTo(double time, Notices notices);
    /// Jumps to the end and runs the callbacks on the way. An endless track just ends.
    void Complete();
    void Advance(float seconds) { MoveTo(playhead + seconds, Notices::Given); }
    /// Stops for good and lets go of every callback.
    virtual void End();

    /// True when `candidate` is the target or the label of this track or of one inside it.
    virtual bool Concerns(const Object& candidate) const;
    /// True once the object that the track belongs to is destroyed.
    virtual bool HasLostTarget() const;

    Ease ease = Ease::Linear;
    float delay = 0;
    /// Negative repeats without end.
    int passes = 1;
    bool yoyo = false;
    bool relative = false;
    bool realTime = false;
    bool paused = false;
    /// A nested track is moved by its sequence, not by the clock.
    bool nested = false;
    std::optional<Weak<const Object>> target;
    std::optional<Weak<const Object>> label;
    std::vector<Callback<>> onStart;
    std::vector<Callback<>> onUpdate;
    std::vector<Callback<>> onComplete;
    std::vector<Callback<>> onEnd;

protected:
    static constexpr float BeforeStart = -1;

    virtual float PassLength() const = 0;
    /// Shows the moment `time` of one pass, which may be `BeforeStart`.
    virtual void Show(float time, Notices notices) = 0;
    /// Prepares another pass that starts from the beginning.
    virtual void Rewind() {}

private:
    void ShowPass(double time, bool isAtEnd, Notices notices);
    float TimeInPass(std::int64_t pass, float elapsed) const;
    void Notify(const std::vector<Callback<>>& listeners, Notices notices);

    double playhead = 0;
    std::int64_t currentPass = 0;
    bool started = false;
    bool reachedEnd = false;
    bool ended = false;
};

/// Hands its eased progress to a function that writes a value.
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(Detail::TweenWriter writer, float seconds) : write(std::move(writer)), length(std::max(seconds, 0.0f)) {}

private:
    float PassLength() const override { return length; }
    void Show(float time, Notices) override;

    Detail::TweenWriter write;
    float length;
};

/// Plays other tracks, each from its own moment.
class SequenceTrack final : public TweenTrack {
public:
    void Insert(float start, Ref<TweenTrack> track);
    void Append(Ref<TweenTrack> track);
    void Join(Ref<TweenTrack> track) { Insert(lastAppendedStart, std::move(track)); }
    void Wait(float seconds);

    void End() override;
    bool Concerns(const Object& candidate) const override;
    bool HasLostTarget() const override;

private:
    struct Entry {
        float start;
        Ref<TweenTrack> track;
    };

    float PassLength() const override { return length; }
    void Show(float time, Notices notices) override;
    void Rewind() override;
    /// Takes the entry by value: a callback that it reaches may append to the sequence, which moves `entries`.
    void MoveEntry(Entry entry, float time, Notices notices);

    /// In the order of their starts.
    std::vector<Entry> entries;
    float length = 0;
    float lastAppendedStart = 0;
    float shownTime = BeforeStart;
};

} // namespace Engine
