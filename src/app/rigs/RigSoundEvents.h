#pragma once

#include "app/Prelude.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

/// Plays the `PlaySE` events of a clip through outputs that all instances share, set once at start.
class AnimationSoundEvent final : public Component, public ClipEventReceiver {
public:
    using PlaySe = Callback<void(const std::string&)>;
    using PlayVoiceOf = Callback<void(const std::string& creatureId, const std::string&)>;

    static void SetPlayer(PlaySe playSe, PlayVoiceOf playVoice);
    static void PlayVoice(const std::string& creatureId, const std::string& text);

    void OnClipEvent(const ClipEvent& event) override;
};

/// Part of a worn item's tree whose own clip raises `PlaySE`; the item's `ItemSoundController` listens.
class TimelineSoundEvent final : public Component, public ClipEventReceiver {
public:
    void Setup(Callback<void(const std::string&)> output) { playSe = std::move(output); }
    void OnClipEvent(const ClipEvent& event) override;

private:
    Callback<void(const std::string&)> playSe;
};

/// The sound of one worn item: an event of the item's clip plays "<item id>_<event text>", stopping the one before.
/// Idle when the item has no `TimelineSoundEvent`.
class ItemSoundController final : public Object {
public:
    using SoundCallback = Callback<void(const std::string&)>;

    ItemSoundController(SoundCallback playSound, SoundCallback stopSound, std::string itemId, Node& item);

    void PlaySound(const std::string& eventText);
    void StopSound();
    const std::optional<std::string>& Playing() const { return playingSoundAssetName; }

private:
    std::optional<std::string> playingSoundAssetName;
    SoundCallback playSound;
    SoundCallback stopSound;
    std::string itemId;
};

} // namespace Verant::Pomlet
