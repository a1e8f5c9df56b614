/*
 * Keeps a level and a mute count for each kind of sound and writes the result to the mixer in
 * decibels. Each change goes through ChangeVolumeInternal, so a level set during muting is stored
 * and heard once the count is back at zero.
 */
#include "app/sound/Volume.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

namespace {

struct Fader {
    const char* parameter;
    /// The quietest that it gets without being off, in decibels.
    float floor;
};

// In the order of Volume::Type.
constexpr Fader Faders[] = {
    {"MasterVolume", -20},           {"BgmVolume", -20},      {"VoiceVolume", -30},
    {"JingleVolume", -30},           {"SystemSeVolume", -30}, {"CharacterSeVolume", -30},
    {"EnvironmentalBgmVolume", -20},
};

std::size_t IndexOf(Volume::Type type)
{
    return static_cast<std::size_t>(type);
}

} // namespace

Volume::Volume(Ref<AudioMixer> mixer, const VolumeLevels& levels) : mixer(std::move(mixer))
{
    ChangeVolume(Type::Master, levels.master);
    ChangeVolume(Type::Bgm, levels.bgm);
    ChangeVolume(Type::Voice, levels.voice);
    ChangeVolume(Type::Jingle, levels.jingle);
    ChangeVolume(Type::SystemSe, levels.se);
    // One setting, `se`, drives both effect groups.
    ChangeVolume(Type::CharacterSe, levels.se);
    ChangeVolume(Type::Environment, levels.environment);
}

float Volume::Level(Type type) const
{
    return currentMute.at(IndexOf(type)) > 0 ? 0 : currentVolume.at(IndexOf(type));
}

float Volume::SetLevel(Type type) const
{
    return currentVolume.at(IndexOf(type));
}

void Volume::ChangeVolume(Type type, float level)
{
    currentVolume.at(IndexOf(type)) = level;
    ChangeVolumeInternal(type);
}

void Volume::SetMute(bool mute, const std::vector<Type>& types)
{
    // Mutes add up: after two, one unmuting leaves the sound silent.
    for (const Type type : types) {
        // An unmuting too many must not cancel the next screen's muting.
        int& count = currentMute.at(IndexOf(type));
        count = std::max(count + (mute ? 1 : -1), 0);
        ChangeVolumeInternal(type);
    }
}

void Volume::ChangeVolumeInternal(Type type)
{
    const float level = Level(type);
    const Fader& fader = Faders[IndexOf(type)];
    // Level 0.5 gives about -6 decibels; 0.01 would give -40, but the master stops at its floor of
    // -20. Zero needs its own branch, since clamping its logarithm would leave it audible at the
    // floor.
    mixer->SetDecibels(fader.parameter, level > 0 ? std::clamp(20 * std::log10(level), fader.floor, 0.0F)
                                                  : AudioMixerGroup::SilentDecibels);
}

} // namespace Verant::Pomlet
