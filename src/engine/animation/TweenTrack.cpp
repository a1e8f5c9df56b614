#include "engine/animation/TweenTrack.h"

#include "engine/core/Error.h"
#include "engine/core/Global.h"

#include <algorithm>

namespace Engine {

float TweenTrack::Duration() const
{
    return IsEndless() ? std::numeric_limits<float>::infinity() : delay + PassLength() * static_cast<float>(passes);
}

void TweenTrack::MoveTo(double time, Notices notices)
{
    if (HasLostTarget())
        End();
    playhead = time;
    const bool isAtEnd = time >= Duration();
    if (ended || (isAtEnd && reachedEnd) || (time < delay && !started))
        return;

    const bool isStarting = !std::exchange(started, time >= delay);
    if (isStarting)
        Notify(onStart, notices);
    ShowPass(time - delay, isAtEnd, notices);
    Notify(onUpdate, notices);
    reachedEnd = isAtEnd;
    if (!isAtEnd || ended)
        return;

    if (nested) {
        Notify(onComplete, notices);
        return;
    }
    // The completion callbacks already see the tween as over, and run before those who wait for its end.
    onEnd.insert(onEnd.begin(), onComplete.begin(), onComplete.end());
    End();
}

void TweenTrack::Complete()
{
    if (std::isinf(Duration()))
        End();
    else
        MoveTo(Duration(), Notices::Given);
}

void TweenTrack::End()
{
    ended = true;
    onStart.clear();
    onUpdate.clear();
    onComplete.clear();
    for (const Callback<>& listener : std::exchange(onEnd, {})) {
        if (!IsResetting())
            Guarded([&] { listener(); });
    }
}

bool TweenTrack::Concerns(const Object& candidate) const
{
    return (target && *target == &candidate) || (label && *label == &candidate);
}

bool TweenTrack::HasLostTarget() const
{
    return (target && !*target) || (label && !*label);
}

void TweenTrack::ShowPass(double time, bool isAtEnd, Notices notices)
{
    const float length = PassLength();
    std::int64_t pass = length > 0 ? TruncateToInt<std::int64_t>(std::max(time, 0.0) / length) : 0;
    if (!IsEndless() && (isAtEnd || pass >= passes))
        pass = passes - 1;

    while (currentPass < pass && !ended) {
        Show(TimeInPass(currentPass++, length), notices);
        if (!yoyo && !ended)
            Rewind();
    }
    currentPass = pass;
    if (ended)
        return;

    const double elapsed = pass > 0 ? time - static_cast<double>(pass) * length : time;
    Show(time < 0 ? BeforeStart : TimeInPass(pass, isAtEnd ? length : static_cast<float>(elapsed)), notices);
}

float TweenTrack::TimeInPass(std::int64_t pass, float elapsed) const
{
    return yoyo && pass % 2 == 1 ? PassLength() - elapsed : elapsed;
}

void TweenTrack::Notify(const std::vector<Callback<>>& listeners, Notices notices)
{
    // By index and by copy, since a listener may end the track and so empty the list.
    for (std::size_t index = 0; notices == Notices::Given && index < listeners.size(); ++index)
        Guarded([listener = listeners[index]] { listener(); });
}

void ValueTrack::Show(float time, Notices)
{
    // A start callback may have destroyed the target.
    if (!write || HasLostTarget())
        return;
    const Ref<const Object> held = target ? target->Lock() : nullptr;
    const float progress = time >= length ? 1 : time <= 0 ? 0 : time / length;
    write(Eased(ease, progress), relative);
}

void SequenceTrack::Insert(float start, Ref<TweenTrack> track)
{
    if (!track || track->HasEnded())
        return;
    track->nested = true;
    length = std::max(length, start + track->Duration());
    entries.insert(std::ranges::upper_bound(entries, start, {}, &Entry::start), {start, std::move(track)});
}

void SequenceTrack::Append(Ref<TweenTrack> track)
{
    lastAppendedStart = length;
    Insert(length, std::move(track));
}

void SequenceTrack::Wait(float seconds)
{
    lastAppendedStart = length;
    length += std::max(seconds, 0.0f);
}

void SequenceTrack::End()
{
    const std::vector<Entry> parts = std::exchange(entries, {});
    TweenTrack::End();
    for (const Entry& entry : parts)
        entry.track->End();
}

bool SequenceTrack::Concerns(const Object& candidate) const
{
    return TweenTrack::Concerns(candidate) ||
           std::ranges::any_of(entries, [&](const Entry& entry) { return entry.track->Concerns(candidate); });
}

bool SequenceTrack::HasLostTarget() const
{
    // A finite sequence runs on to its callbacks, but an endless one would outlive what it moves for ever.
    const auto isLost = [](const Entry& entry) { return entry.track->HasLostTarget(); };
    return TweenTrack::HasLostTarget() || (std::isinf(Duration()) && std::ranges::any_of(entries, isLost));
}

void SequenceTrack::Show(float time, Notices notices)
{
    if (ease != Ease::Linear && time > 0 && time < length)
        time = std::max(0.0f, Eased(ease, time / length) * length);

    // Going back, later entries are undone first, so that the earliest has the last word on a shared value.
    const bool isGoingBack = time < std::exchange(shownTime, time);
    for (std::size_t step = 0; step < entries.size(); ++step) {
        if (isGoingBack)
            MoveEntry(entries[entries.size() - 1 - step], time, Notices::Withheld);
        else
            MoveEntry(entries[step], time, notices);
    }
}

void SequenceTrack::Rewind()
{
    Show(BeforeStart, Notices::Withheld);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a callback it reaches may move the entries, as its header says.
void SequenceTrack::MoveEntry(Entry entry, float time, Notices notices)
{
    // Compared as the length was summed, so that rounding cannot leave the last entry short of its end.
    const float duration = entry.track->Duration();
    entry.track->MoveTo(time >= entry.start + duration ? duration : time - entry.start, notices);
}

} // namespace Engine
