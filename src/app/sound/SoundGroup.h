#pragma once

namespace Verant::Pomlet {

/// The kinds of sound, each with sources of its own.
enum class SoundGroup { Bgm, Jingle, Voice, SystemSe, CharacterSe, LoopSe, EnvironmentalBgm };

/// Whether a sound starts over at its end.
enum class Playback { Once, Loop };

} // namespace Verant::Pomlet
