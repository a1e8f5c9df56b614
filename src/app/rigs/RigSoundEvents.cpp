/*
 * Passes "PlaySE" clip events on to sound callbacks. AnimationSoundEvent components share one
 * global player, which SetPlayer must fill before anything is heard, while each TimelineSoundEvent
 * has a callback of its own. ItemSoundController hooks into the latter to keep at most one sound
 * per item playing.
 */
#include "app/rigs/RigSoundEvents.h"

#include "engine/core/Global.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AnimationSoundEvent);
REGISTER_COMPONENT(TimelineSoundEvent);

namespace {

struct SharedSoundPlayer {
    AnimationSoundEvent::PlaySe playSe;
    AnimationSoundEvent::PlayVoiceOf playVoice;
};

} // namespace

void AnimationSoundEvent::SetPlayer(PlaySe playSe, PlayVoiceOf playVoice)
{
    // Replaces both callbacks for all AnimationSoundEvent components at once.
    Global<SharedSoundPlayer>() = {std::move(playSe), std::move(playVoice)};
}

void AnimationSoundEvent::PlayVoice(const std::string& creatureId, const std::string& text)
{
    const auto& player = Global<SharedSoundPlayer>();
    if (!text.empty() && player.playVoice)
        player.playVoice(creatureId, text);
}

void AnimationSoundEvent::OnClipEvent(const ClipEvent& event)
{
    const auto& player = Global<SharedSoundPlayer>();
    if (event.name == "PlaySE" && !event.argument.empty() && player.playSe)
        player.playSe(event.argument);
}

void TimelineSoundEvent::OnClipEvent(const ClipEvent& event)
{
    if (event.name == "PlaySE" && !event.argument.empty() && playSe)
        playSe(event.argument);
}

ItemSoundController::ItemSoundController(SoundCallback play, SoundCallback stop, std::string id, Node& item)
{
    const Ref<TimelineSoundEvent> source = item.GetInChildren<TimelineSoundEvent>(Search::ActiveOnly);
    // Without an active source the callbacks stay empty and no event arrives, so StopSound returns
    // at its first check. With a source, both callbacks must be set, since they are called
    // unchecked.
    if (!source)
        return;
    source->Setup({this, [this](const std::string& text) { PlaySound(text); }});
    playSound = std::move(play);
    stopSound = std::move(stop);
    itemId = std::move(id);
}

void ItemSoundController::PlaySound(const std::string& eventText)
{
    // The previous sound is stopped even if the same one is about to start again, so a repeat
    // begins afresh.
    if (playingSoundAssetName)
        stopSound(*playingSoundAssetName);
    // Item "12" with event text "open" plays "12_open".
    playingSoundAssetName = itemId + "_" + eventText;
    playSound(*playingSoundAssetName);
}

void ItemSoundController::StopSound()
{
    if (!playingSoundAssetName)
        return;
    // The name is cleared before the callback runs, so a second call has nothing left to stop.
    stopSound(*std::exchange(playingSoundAssetName, std::nullopt));
}

} // namespace Verant::Pomlet
