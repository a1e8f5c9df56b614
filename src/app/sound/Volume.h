#pragma once

#include "app/Prelude.h"

#include <array>
#include <vector>

namespace Engine {
class AudioMixer;
}

namespace Verant::Pomlet {

/// Levels from 0 to 1. `se` serves both system and character sounds.
struct VolumeLevels {
    float master = 1;
    float bgm = 1;
    float voice = 1;
    float jingle = 1;
    float se = 1;
    float environment = 1;
};

/// The level of each kind of sound, kept in step with the mixer.
class Volume {
public:
    enum class Type { Master, Bgm, Voice, Jingle, SystemSe, CharacterSe, Environment };

    Volume(Ref<AudioMixer> mixer, const VolumeLevels& levels);

    /// 0 while the type is muted.
    float Level(Type type) const;
    /// The level last set, heard or muted.
    float SetLevel(Type type) const;
    void ChangeVolume(Type type, float level);

    /// Mutings nest: a type is heard again when each has been undone.
    void SetMute(bool mute, const std::vector<Type>& types);

private:
    static constexpr std::size_t TypeCount = static_cast<std::size_t>(Type::Environment) + 1;

    void ChangeVolumeInternal(Type type);

    Ref<AudioMixer> mixer;
    std::array<float, TypeCount> currentVolume = {};
    std::array<int, TypeCount> currentMute = {};
};

} // namespace Verant::Pomlet
