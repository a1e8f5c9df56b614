/*
 * Loads clips on request and cross-fades them through two animator states in turn. Play takes a
 * new request number and starts Execute, which loads the clip, gives up if the number is out of
 * date, changes the clip and listens for the loop end to replay or finish. PlayPause changes in
 * one last clip, sets the pause flag that blocks later changes, winds to the wanted share and
 * stops the animator.
 */
#include "app/rigs/pomlet/ClipSlots.h"

#include "app/rigs/DurizodaStateMachine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Verant::Pomlet {

namespace {

constexpr float WindStepSeconds = 0.016f;
/// Far more steps than any clip needs: a guard against an animator that never gets there.
constexpr int MostWindSteps = 100000;

} // namespace

ClipSlots::ClipSlots(Node& root, const Ref<Node>& bone, Settings slotSettings, ClipLoader loader)
    : settings(std::move(slotSettings)), rootBone(bone), loadClipAsync(std::move(loader))
{
    // Without an animator both links stay empty, and a later Play ends in its finish callback
    // alone.
    if (const Ref<Animator> found = root.GetInChildren<Animator>(Search::IncludeInactive)) {
        animator = found;
        stateBehaviour = DurizodaStateMachine::Of(*found);
    }
}

float ClipSlots::TwoFrameSec()
{
    // At a target of 60 frames per second this is 2 / 60, about 0.033.
    static const float seconds = 2.0f / static_cast<float>(Time::TargetFrameRate());
    return seconds;
}

void ClipSlots::PlayPath(const std::string& path, float blendTime, bool loop, Finished onFinish)
{
    if (path.empty()) {
        // The flag is set before the callback, because the callback may call Play, which clears
        // it. The current clip and a load under way are left alone.
        requestedClipMissing = true;
        onFinish();
    } else {
        Play(path, blendTime, loop, std::move(onFinish));
    }
}

void ClipSlots::SeekIfPlaying(std::string_view clipName, float time)
{
    const Ref<Animator> playing = animator.Lock();
    // The clip plays in one of the two slots; the one playing is moved.
    if (const Ref<AnimationClip> clip = playing ? playing->CurrentClip() : nullptr; clip && clip->Name() == clipName)
        playing->Seek(time);
}

bool ClipSlots::IsEnd() const
{
    const Ref<DurizodaStateMachine> behaviour = stateBehaviour.Lock();
    // The limit is a share of the clip: at 60 frames per second it is about 0.967, which a 3 s
    // clip passes some 0.1 s before its end.
    return requestedClipMissing || (behaviour && behaviour->NormalizedTime() > 1 - TwoFrameSec());
}

void ClipSlots::SetEnabled(bool enabled)
{
    if (const Ref<Animator> playing = animator.Lock())
        playing->SetEnabled(enabled);
}

void ClipSlots::SetSpeed(float speed)
{
    if (const Ref<Animator> playing = animator.Lock())
        playing->SetSpeed(speed);
}

float ClipSlots::Speed() const
{
    const Ref<Animator> playing = animator.Lock();
    return playing ? playing->Speed() : 0;
}

Ref<Animator> ClipSlots::GetAnimator() const
{
    return animator.Lock();
}

Ref<DurizodaStateMachine> ClipSlots::StateBehaviour() const
{
    return stateBehaviour.Lock();
}

void ClipSlots::SetFrameBone(const Ref<Node>& bone)
{
    frameBone = bone;
    if (!bone)
        return;
    // ChangeClip puts the bone back to these values before each new clip, so what one clip did to
    // it does not carry over. Call this while the bone is in its rest pose.
    frameBoneDefaultPosition = bone->PreciseLocalPosition();
    frameBoneDefaultRotation = bone->LocalRotation();
    frameBoneDefaultScale = bone->LocalScale();
}

Task<> ClipSlots::Preload(std::vector<std::string> paths) const
{
    std::vector<Task<>> loads;
    loads.reserve(paths.size());
    for (std::string& path : paths)
        loads.push_back(IgnoreResult(Load(std::move(path))));
    co_await WhenAll(std::move(loads));
}

Task<Ref<AnimationClip>> ClipSlots::Load(std::string path) const
{
    if (!loadClipAsync)
        co_return nullptr;
    co_return co_await loadClipAsync(std::move(path));
}

void ClipSlots::Play(std::string path, float blendTime, bool loop, Finished onFinish)
{
    // The old clip stays on screen while the new one loads; dropping its subscription first keeps
    // its loop end from replaying it or calling the old callback meanwhile.
    animDisposer = {};
    requestedClipMissing = false;
    Execute(std::move(path), blendTime, loop, std::move(onFinish), ++loadRequest).Forget();
}

Task<> ClipSlots::Execute(std::string path, float blendTime, bool loop, Finished onFinish, std::uint64_t request)
{
    Ref<AnimationClip> clip;
    // A failed load is logged and leaves clip null, so it takes the same way out as a missing
    // clip. If A is request 1 and B becomes request 2 before A has loaded, A stops after its load
    // without calling its callback.
    try {
        clip = co_await Load(path);
    } catch (const std::exception& error) {
        Log::Warning("The clip {0} did not load: {1}", path, error.what());
    }
    // A newer request replaces this one, and nothing plays once the bones are gone.
    if (request != loadRequest || !rootBone)
        co_return;
    const Ref<Animator> playing = animator.Lock();
    const Ref<DurizodaStateMachine> behaviour = stateBehaviour.Lock();
    if (!clip || clip->Length() <= 0 || !playing || !behaviour) {
        requestedClipMissing = true;
        onFinish();
        co_return;
    }
    // The animator may have been stopped through SetEnabled.
    playing->SetEnabled(true);
    ChangeClip(clip, blendTime);
    // A looping play does not call its callback at the loop end: it runs Execute again under a new
    // request number, with an empty callback and the loop blend.
    animDisposer = behaviour->OnLoopEndObservable().Subscribe(this, [this, path, loop, onFinish](const Unit&) {
        if (!rootBone)
            return;
        // Both may replace this very subscription, so they work on copies.
        if (loop) {
            Execute(path, settings.loopBlendSeconds, true, {}, ++loadRequest).Forget();
        } else {
            // A copy: the call may hand the slots a new callback in its place.
            const Finished finish = onFinish; // NOLINT(performance-unnecessary-copy-initialization)
            finish();
        }
    });
}

void ClipSlots::ChangeClip(const Ref<AnimationClip>& clip, float blendTime)
{
    const Ref<Animator> playing = animator.Lock();
    if (pause || !playing)
        return;
    if (const Ref<Node> frame = frameBone.Lock()) {
        frame->SetPreciseLocalPosition(frameBoneDefaultPosition);
        frame->SetLocalRotation(frameBoneDefaultRotation);
        frame->SetLocalScale(frameBoneDefaultScale);
    }
    // nextStateNo starts at 1, so clips go to slots 1, 0, 1 and so on. The playing slot keeps its
    // clip, which the cross-fade still needs.
    const auto slot = static_cast<std::size_t>(nextStateNo);
    playing->OverrideClip(settings.clipNames[slot], clip);
    playing->Step(0);
    playing->CrossFade(settings.stateNames[slot], settings.fixedBlendTime >= 0 ? settings.fixedBlendTime : blendTime);
    nextStateNo = 1 - nextStateNo;
}

Task<> ClipSlots::PlayPause(std::string path, float normalizedTime)
{
    // Whatever was loading is dropped, also when there is no pose to hold.
    ++loadRequest;
    if (path.empty())
        co_return;
    // If nothing loads, pause stays false and later plays still work.
    const Ref<AnimationClip> clip = co_await Load(std::move(path));
    if (!clip || clip->Length() <= 0)
        co_return;
    if (const Ref<Animator> playing = animator.Lock())
        playing->SetEnabled(true);
    co_await PlayPause(clip, normalizedTime);
}

Task<> ClipSlots::PlayPause(Ref<AnimationClip> clip, float normalizedTime)
{
    // The change must come before the flag, since ChangeClip does nothing while paused. The stored
    // share is used again for objects spawned later.
    ChangeClip(clip, 0);
    pause = true;
    normalizeTime = normalizedTime;
    const Ref<Animator> playing = animator.Lock();
    if (!playing)
        co_return;
    playing->Step(0);
    co_await NextFrame();
    if (!playing)
        co_return;
    // Winding comes before the speed is set to 0, so it runs at the speed the animator had.
    Wind(*playing, normalizedTime, stateBehaviour.Get());
    playing->SetSpeed(0);
}

void ClipSlots::Wind(Animator& animator, float target, const DurizodaStateMachine* behaviour)
{
    const auto reached = [&] { return behaviour ? behaviour->NormalizedTime() : animator.NormalizedTime(); };
    float before = reached();
    // Winding only goes forward and may overshoot by less than a step. For 0.5 of a 2 s clip at
    // speed 1 it takes 63 steps of 0.016 s and stops at 0.504. A wrap back to the start also ends
    // it, as the value then drops.
    for (int step = 0; step < MostWindSteps && before < target; ++step) {
        animator.Step(WindStepSeconds);
        const float after = reached();
        if (after <= before)
            break; // It does not advance, so it would never get there.
        before = after;
    }
}

void ClipSlots::WindToPose(const Ref<Node>& object)
{
    if (!pause || !object)
        return;
    if (const Ref<Animator> spawned = object->Get<Animator>())
        WindLater(spawned).Forget();
}

Task<> ClipSlots::WindLater(Ref<Animator> spawned)
{
    co_await NextFrame();
    if (!spawned)
        co_return;
    // No behaviour is passed, so the spawned animator's own normalised time is measured.
    Wind(*spawned, normalizeTime);
    spawned->SetSpeed(0);
}

void ClipSlots::Dispose()
{
    animDisposer = {};
    // A new number makes an Execute that is still loading stop before it touches the animator.
    ++loadRequest;
}

} // namespace Verant::Pomlet
